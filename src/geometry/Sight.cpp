#include "geometry/Sight.h"

#include <cmath>
#include <numbers>

namespace vemra {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

}  // namespace

double CurvatureAndRefraction(double horizontalDistance, double refraction) {
    return (1.0 - refraction) * horizontalDistance * horizontalDistance / (2.0 * kEarthRadius);
}

ReducedSight ReduceSlopeSight(double zenith, double slopeDistance, double instrumentHeight,
                              double targetHeight, double refraction) {
    const double z = zenith * kRadiansPerDegree;
    ReducedSight sight;
    sight.horizontal = slopeDistance * std::sin(z);
    sight.correction = CurvatureAndRefraction(sight.horizontal, refraction);
    sight.height = slopeDistance * std::cos(z) + instrumentHeight - targetHeight + sight.correction;
    return sight;
}

ReducedSight ReduceHorizontalSight(double zenith, double horizontalDistance,
                                   double instrumentHeight, double targetHeight,
                                   double refraction) {
    const double z = zenith * kRadiansPerDegree;
    ReducedSight sight;
    sight.horizontal = horizontalDistance;
    sight.correction = CurvatureAndRefraction(horizontalDistance, refraction);
    const double sine = std::sin(z);
    const double rise = sine == 0.0 ? 0.0 : horizontalDistance * std::cos(z) / sine;
    sight.height = rise + instrumentHeight - targetHeight + sight.correction;
    return sight;
}

double ZenithOfVerticalAngle(double verticalAngle) {
    return 90.0 - verticalAngle;
}

}  // namespace vemra
