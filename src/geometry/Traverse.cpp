#include "geometry/Traverse.h"

#include <cmath>
#include <numbers>

namespace vemra {
namespace {

constexpr double kDegreesToRadians = std::numbers::pi / 180.0;
constexpr double kRadiansToDegrees = 180.0 / std::numbers::pi;

}  // namespace

InverseResult InverseProblem(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    InverseResult result;
    result.distance = std::sqrt(dy * dy + dx * dx);
    if (dy == 0.0) {
        result.direction = dx < 0.0 ? 180.0 : 0.0;
    } else if (dx == 0.0) {
        result.direction = dy > 0.0 ? 90.0 : 270.0;
    } else {
        // The arctangent lies between -90 and 90; the quadrant comes from the
        // signs of the increments.
        const double t = std::atan(dy / dx) * kRadiansToDegrees;
        if (dx < 0.0) {
            result.direction = t + 180.0;
        } else if (dy < 0.0) {
            result.direction = t + 360.0;
        } else {
            result.direction = t;
        }
    }
    result.directionDms = SplitDms(result.direction);
    return result;
}

double NextDirection(double backDirection, const DmsAngle& angle) {
    if (backDirection > 360.0) {
        backDirection -= 360.0;
    }
    // Seconds and minutes first, then degrees with the back direction: this
    // order fixes the last bits of the result, and so the printed seconds.
    double direction =
        (angle.seconds / 60.0 + angle.minutes) / 60.0 + (angle.degrees + backDirection);
    if (direction > 360.0) {
        direction -= 360.0;
    }
    return direction;
}

GridPoint LegEnd(GridPoint from, double direction, double legLength) {
    const double r = direction * kDegreesToRadians;
    return {legLength * std::cos(r) + from.x, legLength * std::sin(r) + from.y};
}

ForwardResult ForwardProblem(double xc, double yc, double backDirection, const DmsAngle& angle,
                             double legLength) {
    ForwardResult result;
    result.direction = NextDirection(backDirection, angle);
    const double r = result.direction * kDegreesToRadians;
    result.dx = legLength * std::cos(r);
    result.dy = legLength * std::sin(r);
    result.next = LegEnd({xc, yc}, result.direction, legLength);
    result.directionDms = SplitDms(result.direction);
    return result;
}

}  // namespace vemra
