#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vemra {

class FileSystem;
class Window;

// A point of the last completed computation, as the exports hand it on.
struct ComputedPoint {
    std::string name;  // trimmed, valid UTF-8
    double x = 0.0;    // grid north, metres
    double y = 0.0;    // grid east, metres
    // The catalog height of a control point; that of a new point from
    // "Vemra.txt" when the computation gave heights, else none (the
    // coordinate file then holds 0 for it).
    std::optional<double> h;
    bool control = false;
};

// The points of the last completed computation and the legs between them.
struct ComputedTraverse {
    std::vector<ComputedPoint> points;
    // Indices into `points` along the traverse: control point 2, the new
    // points, control point 3.
    std::vector<std::size_t> legs;
    // Whether the computation gave the new points heights: "Vemra.txt"
    // holds an H other than 0 (coordinates::HasHeights).
    bool heights = false;
};

// The points of the last completed computation, in traverse order: control
// points 1 and 2, the new points, control points 3 and 4, each control point
// once (a closed traverse names one catalog point twice), their names as
// shown in other programs' files (DisplayName).
//
// They are read by ReadLastComputation (compute/LastComputation.h), from the
// files the computation leaves rather than from the window, so the exports
// work the same in the window and in the console; its refusals (nothing
// computed, a missing file, a sheet changed since, a control point gone from
// the catalog) are shown, and nothing is returned.
std::optional<ComputedTraverse> ReadComputedPoints(Window& window, FileSystem& files);

}  // namespace vemra
