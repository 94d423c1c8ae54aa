#pragma once

#include <cstddef>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "adjust/LeastSquares.h"
#include "adjust/NormalEquations.h"

namespace vemra::adjust {

inline constexpr double kRadiansPerSecond = std::numbers::pi / (180.0 * 3600.0);

// The points along the traverse: control point 1, control point 2, the new
// points, control point 3, control point 4. Only the new points move; their
// X and Y are the unknowns 2 (j - 1) and 2 (j - 1) + 1 of point j.
class TraverseGeometry {
  public:
    TraverseGeometry(const TraverseObservations& traverse, std::vector<GridPoint> newPoints)
        : traverse_(traverse), newPoints_(std::move(newPoints)) {}

    std::size_t NewPointCount() const { return newPoints_.size(); }
    std::vector<GridPoint>& NewPoints() { return newPoints_; }
    const std::vector<GridPoint>& NewPoints() const { return newPoints_; }

    // Point j along the traverse, j = -1 (control point 1) to N + 2 (4).
    GridPoint At(std::ptrdiff_t j) const;
    // The first unknown (X; Y follows) of point j; none for a control point.
    std::optional<int> Unknown(std::ptrdiff_t j) const;

  private:
    const TraverseObservations& traverse_;
    std::vector<GridPoint> newPoints_;
};

// One linearised observation: its derivatives by the X and Y of up to three
// points, and the measured minus the computed value (radians or metres).
struct Linearised {
    std::ptrdiff_t points[3] = {0, 0, 0};
    double dx[3] = {0, 0, 0};
    double dy[3] = {0, 0, 0};
    int count = 0;
    double misclosure = 0.0;
    double sigma = 1.0;
};

inline GridPoint TraverseGeometry::At(std::ptrdiff_t j) const {
    const auto n = static_cast<std::ptrdiff_t>(newPoints_.size());
    if (j == -1)
        return traverse_.first;
    if (j == 0)
        return traverse_.second;
    if (j == n + 1)
        return traverse_.third;
    if (j == n + 2)
        return traverse_.fourth;
    return newPoints_[static_cast<std::size_t>(j - 1)];
}

inline std::optional<int> TraverseGeometry::Unknown(std::ptrdiff_t j) const {
    if (j < 1 || j > static_cast<std::ptrdiff_t>(newPoints_.size())) {
        return std::nullopt;
    }
    return static_cast<int>(2 * (j - 1));
}

// Every observation of the traverse linearised at the geometry's points:
// the left angles by station, then the lengths by leg. Into `rows`, whose
// memory serves every iteration.
void Linearise(const TraverseGeometry& g, const TraverseObservations& traverse,
               const AprioriAccuracy& accuracy, std::vector<Linearised>& rows);

// The observation equation of `row` in the unknowns: the derivatives by the
// new points' coordinates (a control point's drop out) and the misclosure,
// divided by the a priori standard deviation.
ObservationEquation WeightedEquation(const TraverseGeometry& g, const Linearised& row);

}  // namespace vemra::adjust
