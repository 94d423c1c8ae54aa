#include "geometry/Circle.h"

#include <cmath>
#include <numbers>

namespace vemra {
namespace {

// The remainder of a division by the turn is exact and lies within half a
// turn either way; only the lower end is moved to the upper one. Less than
// a turn either way the remainder is the angle itself, or the angle less or
// plus one turn, and that sum is exact too: it is taken without the
// division. A whole turn back stays with the remainder, whose zero keeps the
// angle's sign.
double WithinHalfTurn(double angle, double turn) {
    const double half = turn / 2.0;
    if (angle > -half && angle <= half) {
        return angle;
    }
    if (angle > half && angle < turn) {
        return angle - turn;
    }
    if (angle > -turn && angle <= -half) {
        return angle + turn;
    }
    const double reduced = std::remainder(angle, turn);
    return reduced <= -half ? reduced + turn : reduced;
}

}  // namespace

double CircleReading(double degrees) {
    double reading = std::fmod(degrees, 360.0);
    if (reading < 0.0) {
        reading += 360.0;
    }
    return reading >= 360.0 ? 0.0 : reading;
}

double SignedAngle(double degrees) {
    return WithinHalfTurn(degrees, 360.0);
}

double SignedAngleRadians(double radians) {
    return WithinHalfTurn(radians, 2.0 * std::numbers::pi);
}

double SignedAngleBelowHalfTurn(double degrees) {
    return CircleReading(degrees + 180.0) - 180.0;
}

}  // namespace vemra
