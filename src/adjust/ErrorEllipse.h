#pragma once

namespace vemra::adjust {

// The accuracy of one adjusted point from its 2 x 2 covariance block.
struct PointAccuracy {
    double mx = 0.0;         // metres
    double my = 0.0;         // metres
    double position = 0.0;   // sqrt(mx^2 + my^2), metres
    double semiMajor = 0.0;  // standard error ellipse, metres
    double semiMinor = 0.0;
    double majorBearing = 0.0;  // direction angle of the major semi-axis, degrees in [0, 180)
};

// The standard deviations and the standard error ellipse of a point whose
// coordinates have the variances qxx, qyy (square metres) and the covariance
// qxy. The semi-axes are the square roots of the block's eigenvalues; a
// variance that rounding left slightly negative counts as 0.
PointAccuracy AccuracyOf(double qxx, double qxy, double qyy);

}  // namespace vemra::adjust
