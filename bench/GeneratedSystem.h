#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "geometry/Traverse.h"
#include "system/TraverseSystem.h"

namespace vemra::bench {

// A system of traverses generated from known coordinates, for the
// measurements of the rigorous adjustment: nodes on a jittered grid of
// `rows` x `columns` (2 km apart), every fourth row's every fourth node a
// control point with an orientation point 500 m off, and so is a node that
// only two traverses meet (two corners of the grid); the others junctions;
// a traverse along every grid edge, every vertical one and one diagonal per
// cell, bowed sideways, with about `newPoints` new points in all (junctions
// included). A traverse ends at a control point oriented on its orientation
// point, at a junction oriented on the neighbouring station of the next
// traverse there, round the junction's traverses (so no angle is measured
// in two sheets). The angles and lengths are computed from the true points
// and disturbed by normal noise of `sigmaAngle` seconds and `sigmaLengthMm`
// + `sigmaPpm` x length; the angles are then taken to whole seconds and the
// lengths to millimetres, as a sheet holds them.
struct SystemPlan {
    int rows = 17;
    int columns = 20;
    int newPoints = 20000;
    double sigmaAngle = 10.0;
    double sigmaLengthMm = 5.0;
    double sigmaPpm = 100.0;
    std::uint32_t seed = 1;
    // The records of "Obcat.txt" (WriteSystemFiles): the system's control
    // points and, before them, points of other works up to this count.
    int catalogPoints = 5000;
};

struct GeneratedSystem {
    tsys::TraverseSystem system;
    std::vector<std::string> names;  // every point: control, then new
    std::vector<GridPoint> truth;    // in the order of names
};

GeneratedSystem GenerateSystem(const SystemPlan& plan);

// The bench programs' options of the plan: "--rows", "--columns",
// "--points", "--catalog", "--seed" set `plan` from `value`; false for any
// other option.
bool SetPlanOption(SystemPlan& plan, const std::string& option, const std::string& value);

// The system as a surveyor's files in `folder`: "Obcat.txt" in the free
// layout (a count, then "name X Y H" a line: plan.catalogPoints records in
// all, the system's control points last), "Thsys.txt" and one sheet a
// traverse ("S1.txt", ...) in the free layout.
void WriteSystemFiles(const std::filesystem::path& folder, const GeneratedSystem& generated,
                      const SystemPlan& plan);

}  // namespace vemra::bench
