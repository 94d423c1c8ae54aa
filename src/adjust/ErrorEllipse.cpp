#include "adjust/ErrorEllipse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vemra::adjust {

PointAccuracy AccuracyOf(double qxx, double qxy, double qyy) {
    PointAccuracy a;
    a.mx = std::sqrt(std::max(qxx, 0.0));
    a.my = std::sqrt(std::max(qyy, 0.0));
    a.position = std::hypot(a.mx, a.my);
    // The eigenvalues as the mean of the variances plus and minus the radius
    // of Mohr's circle.
    const double mean = (qxx + qyy) / 2.0;
    const double radius = std::hypot((qxx - qyy) / 2.0, qxy);
    a.semiMajor = std::sqrt(std::max(mean + radius, 0.0));
    a.semiMinor = std::sqrt(std::max(mean - radius, 0.0));
    // The major axis' direction angle, from X towards Y.
    double bearing = 0.5 * std::atan2(2.0 * qxy, qxx - qyy) * 180.0 / std::numbers::pi;
    if (bearing < 0.0) {
        bearing += 180.0;
    }
    a.majorBearing = bearing >= 180.0 ? bearing - 180.0 : bearing;
    return a;
}

}  // namespace vemra::adjust
