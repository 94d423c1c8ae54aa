#pragma once

namespace vemra {

// The mean radius of the Earth, metres, and the coefficient of terrestrial
// refraction taken when the user gives none.
inline constexpr double kEarthRadius = 6371000.0;
inline constexpr double kDefaultRefraction = 0.14;

// The joint correction for the Earth's curvature and refraction over a sight
// of horizontal length `horizontalDistance` (metres): (1 - k) d^2 / 2R. It
// raises the far point: the height difference measured is too small by it.
double CurvatureAndRefraction(double horizontalDistance, double refraction);

// A sight reduced to the horizontal and the height difference from the
// station's mark to the target's mark.
struct ReducedSight {
    double horizontal = 0.0;  // d, metres
    double height = 0.0;      // h = d cot z + i - v + (1 - k) d^2 / 2R, metres
    double correction = 0.0;  // the curvature and refraction part of h
};

// From the zenith angle z (decimal degrees, face I: 0 to 180) and the slope
// distance S: d = S sin z, h = S cos z + i - v + (1 - k) d^2 / 2R.
ReducedSight ReduceSlopeSight(double zenith, double slopeDistance, double instrumentHeight,
                              double targetHeight, double refraction);

// The same from the horizontal distance d: h = d cot z + i - v + (1 - k) d^2 / 2R.
// A sight at z = 0 or 180 has no horizontal distance to give h from: h is 0.
ReducedSight ReduceHorizontalSight(double zenith, double horizontalDistance,
                                   double instrumentHeight, double targetHeight, double refraction);

// The zenith angle of a vertical angle (elevation above the horizon): 90 - a.
double ZenithOfVerticalAngle(double verticalAngle);

}  // namespace vemra
