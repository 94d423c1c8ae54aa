#include "adjust/TraverseLinearisation.h"

#include <cmath>

namespace vemra::adjust {
namespace {

double AngleDegrees(const MeasuredAngle& angle) {
    return angle.degrees + angle.minutes / 60.0 + angle.seconds / 3600.0;
}

// Into (-pi, pi]: a left angle and its computed value may differ by a turn.
double Reduced(double radians) {
    radians = std::remainder(radians, 2.0 * std::numbers::pi);
    return radians <= -std::numbers::pi ? radians + 2.0 * std::numbers::pi : radians;
}

// The left angle at station k: the direction to the next point minus the
// direction to the previous one. A direction a -> b, alpha = atan2(dY, dX),
// changes by (-dY, dX) / s^2 per unit move of b, and by the opposite of a.
Linearised AngleAt(const TraverseGeometry& g, std::ptrdiff_t k, double measured, double sigma) {
    const GridPoint back = g.At(k - 1), here = g.At(k), fore = g.At(k + 1);
    const double bx = back.x - here.x, by = back.y - here.y;
    const double fx = fore.x - here.x, fy = fore.y - here.y;
    const double sb = bx * bx + by * by, sf = fx * fx + fy * fy;
    Linearised row;
    row.count = 3;
    row.points[0] = k - 1;
    row.dx[0] = by / sb;
    row.dy[0] = -bx / sb;
    row.points[1] = k;
    row.dx[1] = fy / sf - by / sb;
    row.dy[1] = -fx / sf + bx / sb;
    row.points[2] = k + 1;
    row.dx[2] = -fy / sf;
    row.dy[2] = fx / sf;
    const double computed = std::atan2(fy, fx) - std::atan2(by, bx);
    row.misclosure = Reduced(measured - computed);
    row.sigma = sigma;
    return row;
}

// The length of leg k, from point k to point k + 1.
Linearised LengthOf(const TraverseGeometry& g, std::ptrdiff_t k, double measured, double sigma) {
    const GridPoint from = g.At(k), to = g.At(k + 1);
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double s = std::hypot(dx, dy);
    Linearised row;
    row.count = 2;
    row.points[0] = k;
    row.dx[0] = -dx / s;
    row.dy[0] = -dy / s;
    row.points[1] = k + 1;
    row.dx[1] = dx / s;
    row.dy[1] = dy / s;
    row.misclosure = measured - s;
    row.sigma = sigma;
    return row;
}

double LengthSigma(const AprioriAccuracy& accuracy, double length) {
    return (accuracy.lengthMm + accuracy.lengthPpm * length * 1e-3) * 1e-3;
}

}  // namespace

void Linearise(const TraverseGeometry& g, const TraverseObservations& traverse,
               const AprioriAccuracy& accuracy, std::vector<Linearised>& rows) {
    rows.clear();
    rows.reserve(traverse.angles.size() + traverse.lengths.size());
    const double angleSigma = accuracy.angleSeconds * kRadiansPerSecond;
    for (std::size_t k = 0; k < traverse.angles.size(); ++k) {
        rows.push_back(AngleAt(g, static_cast<std::ptrdiff_t>(k),
                               AngleDegrees(traverse.angles[k]) * std::numbers::pi / 180.0,
                               angleSigma));
    }
    for (std::size_t k = 0; k < traverse.lengths.size(); ++k) {
        rows.push_back(LengthOf(g, static_cast<std::ptrdiff_t>(k), traverse.lengths[k],
                                LengthSigma(accuracy, traverse.lengths[k])));
    }
}

ObservationEquation WeightedEquation(const TraverseGeometry& g, const Linearised& row) {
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
