#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "adjust/LeastSquares.h"

// A traverse the tests of the band and the sparse adjustments share.
namespace vemra::adjust::test {

// A bent traverse of ten new points between two oriented control points:
// control point 1, control point 2, the new points, control point 3,
// control point 4.
inline std::vector<GridPoint> BentTraverse() {
    constexpr double kPi = std::numbers::pi;
    std::vector<GridPoint> path{{1200.0, -300.0}, {1000.0, 0.0}};
    double direction = 100.0 * kPi / 180.0;
    for (int k = 0; k < 11; ++k) {
        const double length = 80.0 + 15.0 * (k % 4);
        path.push_back({path.back().x + length * std::cos(direction),
                        path.back().y + length * std::sin(direction)});
        direction += (k % 3 == 0 ? 25.0 : -12.0) * kPi / 180.0;
    }
    path.push_back({path.back().x - 150.0, path.back().y + 400.0});
    return path;
}

}  // namespace vemra::adjust::test
