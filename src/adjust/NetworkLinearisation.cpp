#include "adjust/NetworkLinearisation.h"

#include <cmath>

#include "geometry/Circle.h"

namespace vemra::adjust {

double AngleRadians(const DmsAngle& angle) {
    const double degrees = angle.degrees + angle.minutes / 60.0 + angle.seconds / 3600.0;
    return degrees * std::numbers::pi / 180.0;
}

NetworkGeometry::NetworkGeometry(const Network& network) {
    positions_.reserve(network.points.size());
    unknownOf_.reserve(network.points.size());
    for (std::size_t i = 0; i < network.points.size(); ++i) {
        const NetworkPoint& p = network.points[i];
        positions_.push_back(p.position);
        unknownOf_.push_back(p.fixed ? -1 : static_cast<int>(2 * free_.size()));
        if (!p.fixed) {
            free_.push_back(static_cast<int>(i));
        }
    }
}

namespace {

// The left angle at a station: the direction to the forward point minus the
// direction to the back one. A direction a -> b, alpha = atan2(dY, dX),
// changes by (-dY, dX) / s^2 per unit move of b, and by the opposite of a.
Linearised AngleAt(const NetworkGeometry& g, const AngleObservation& angle, double sigma) {
    const GridPoint back = g.At(angle.back), here = g.At(angle.station), fore = g.At(angle.forward);
    const double bx = back.x - here.x, by = back.y - here.y;
    const double fx = fore.x - here.x, fy = fore.y - here.y;
    const double sb = bx * bx + by * by, sf = fx * fx + fy * fy;
    Linearised row;
    row.count = 3;
    row.points[0] = angle.back;
    row.dx[0] = by / sb;
    row.dy[0] = -bx / sb;
    row.points[1] = angle.station;
    row.dx[1] = fy / sf - by / sb;
    row.dy[1] = -fx / sf + bx / sb;
    row.points[2] = angle.forward;
    row.dx[2] = -fy / sf;
    row.dy[2] = fx / sf;
    const double computed = std::atan2(fy, fx) - std::atan2(by, bx);
    row.misclosure = SignedAngleRadians(angle.radians - computed);
    row.sigma = sigma;
    return row;
}

Linearised LengthOf(const NetworkGeometry& g, const LengthObservation& length, double sigma) {
    const GridPoint from = g.At(length.from), to = g.At(length.to);
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double s = std::hypot(dx, dy);
    Linearised row;
    row.count = 2;
    row.points[0] = length.from;
    row.dx[0] = -dx / s;
    row.dy[0] = -dy / s;
    row.points[1] = length.to;
    row.dx[1] = dx / s;
    row.dy[1] = dy / s;
    row.misclosure = length.metres - s;
    row.sigma = sigma;
    return row;
}

double LengthSigma(const AprioriAccuracy& accuracy, double length) {
    return (accuracy.lengthMm + accuracy.lengthPpm * length * 1e-3) * 1e-3;
}

}  // namespace

void Linearise(const NetworkGeometry& g, const Network& network, const AprioriAccuracy& accuracy,
               std::vector<Linearised>& rows) {
    rows.clear();
    rows.reserve(network.angles.size() + network.lengths.size());
    const double angleSigma = accuracy.angleSeconds * kRadiansPerSecond;
    for (const AngleObservation& angle : network.angles) {
        rows.push_back(AngleAt(g, angle, angleSigma));
    }
    for (const LengthObservation& length : network.lengths) {
        rows.push_back(LengthOf(g, length, LengthSigma(accuracy, length.metres)));
    }
}

ObservationEquation WeightedEquation(const NetworkGeometry& g, const Linearised& row) {
    ObservationEquation equation;
    for (int p = 0; p < row.count; ++p) {
        if (const std::optional<int> u = g.Unknown(row.points[p])) {
            equation.unknowns[equation.count] = *u;
            equation.coefficients[equation.count++] = row.dx[p] / row.sigma;
            equation.unknowns[equation.count] = *u + 1;
            equation.coefficients[equation.count++] = row.dy[p] / row.sigma;
        }
    }
    equation.misclosure = row.misclosure / row.sigma;
    return equation;
}

}  // namespace vemra::adjust
