#pragma once

#include <cstddef>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "adjust/LeastSquares.h"
#include "adjust/Network.h"
#include "adjust/NormalEquations.h"

namespace vemra::adjust {

inline constexpr double kRadiansPerSecond = std::numbers::pi / (180.0 * 3600.0);

// The points of a network where the adjustment has them: the fixed ones as
// given, the free ones moving with every iteration. The free points, in the
// network's order, own the unknowns 2 u (X) and 2 u + 1 (Y), u counting the
// free points before them.
class NetworkGeometry {
  public:
    explicit NetworkGeometry(const Network& network);

    std::size_t FreePointCount() const { return free_.size(); }
    // The network's index of free point u.
    int FreePoint(std::size_t u) const { return free_[u]; }

    GridPoint At(int point) const { return positions_[static_cast<std::size_t>(point)]; }
    // Moves free point u by (dx, dy).
    void Move(std::size_t u, double dx, double dy) {
        GridPoint& p = positions_[static_cast<std::size_t>(free_[u])];
        p.x += dx;
        p.y += dy;
    }
    // The first unknown (X; Y follows) of a point; none for a fixed point.
    std::optional<int> Unknown(int point) const {
        const int u = unknownOf_[static_cast<std::size_t>(point)];
        return u < 0 ? std::nullopt : std::optional<int>(u);
    }

  private:
    std::vector<GridPoint> positions_;
    std::vector<int> unknownOf_;  // -1 for a fixed point
    std::vector<int> free_;
};

// One linearised observation: its derivatives by the X and Y of up to three
// points, and the measured minus the computed value (radians or metres).
struct Linearised {
    int points[3] = {0, 0, 0};
    double dx[3] = {0, 0, 0};
    double dy[3] = {0, 0, 0};
    int count = 0;
    double misclosure = 0.0;
    double sigma = 1.0;
};

// Every observation of the network linearised at the geometry's points:
// the angles in the network's order, then the lengths. Into `rows`, whose
// memory serves every iteration.
void Linearise(const NetworkGeometry& g, const Network& network, const AprioriAccuracy& accuracy,
               std::vector<Linearised>& rows);

// The observation equation of `row` in the unknowns: the derivatives by the
// free points' coordinates (a fixed point's drop out) and the misclosure,
// divided by the a priori standard deviation.
ObservationEquation WeightedEquation(const NetworkGeometry& g, const Linearised& row);

}  // namespace vemra::adjust
