#pragma once

#include <string>
#include <vector>

#include "geometry/Traverse.h"

namespace vemra::adjust {

// A plane network as the rigorous adjustment sees it: points, each fixed
// (a control point) or free (its X and Y are unknowns, the position given
// being the approximate one), and the observations between them. A single
// traverse is a network (`TraverseNetwork`), and so is a system of traverses
// meeting at junction points.
struct NetworkPoint {
    std::string name;  // trimmed, for the listings
    GridPoint position;
    bool fixed = false;
};

// The left angle at `station`: clockwise from the direction to `back` to the
// direction to `forward`, radians.
struct AngleObservation {
    int back = 0;
    int station = 0;
    int forward = 0;
    double radians = 0.0;
};

// The horizontal length between two points, metres.
struct LengthObservation {
    int from = 0;
    int to = 0;
    double metres = 0.0;
};

struct Network {
    std::vector<NetworkPoint> points;
    std::vector<AngleObservation> angles;
    std::vector<LengthObservation> lengths;
};

// The left angle of a sheet (degrees, minutes, seconds) in radians, as every
// adjustment reads it.
double AngleRadians(const DmsAngle& angle);

}  // namespace vemra::adjust
