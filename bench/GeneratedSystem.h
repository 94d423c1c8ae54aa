#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/Traverse.h"
#include "system/TraverseSystem.h"

namespace vemra::bench {

// A system of traverses generated from known coordinates, for the
// measurements of the rigorous adjustment: nodes on a jittered grid of
// `rows` x `columns` (2 km apart), every fourth row's every fourth node a
// control point with an orientation point 500 m off, the others junctions;
// a traverse along every grid edge, every vertical one and one diagonal per
// cell, bowed sideways, with about `newPoints` new points in all (junctions
// included). A traverse ends at a control point oriented on its orientation
// point, at a junction oriented on the neighbouring station of another
// traverse there. The angles and lengths are computed from the true points
// and disturbed by normal noise of `sigmaAngle` seconds and `sigmaLengthMm`
// + `sigmaPpm` x length.
struct SystemPlan {
    int rows = 17;
    int columns = 20;
    int newPoints = 20000;
    double sigmaAngle = 10.0;
    double sigmaLengthMm = 5.0;
    double sigmaPpm = 100.0;
    std::uint32_t seed = 1;
};

struct GeneratedSystem {
    tsys::TraverseSystem system;
    std::vector<std::string> names;  // every point: control, then new
    std::vector<GridPoint> truth;    // in the order of names
};

GeneratedSystem GenerateSystem(const SystemPlan& plan);

}  // namespace vemra::bench
