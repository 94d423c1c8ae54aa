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
    // The catalog height of a control point; a new point has none (the
    // traverse adjusts X and Y only, and "Vemra.txt" writes 0 for it).
    std::optional<double> h;
    bool control = false;
};

// The points of the last completed computation and the legs between them.
struct ComputedTraverse {
    std::vector<ComputedPoint> points;
    // Indices into `points` along the traverse: control point 2, the new
    // points, control point 3.
    std::vector<std::size_t> legs;
};

// The points of the last completed computation, in traverse order: control
// points 1 and 2, the new points, control points 3 and 4, each control point
// once (a closed traverse names one catalog point twice).
//
// They are read from the files the computation leaves, not from the window,
// so the exports work the same in the window and in the console: the new
// points and their adjusted X, Y from "Vemra.txt"; the names of the control
// points from the sheet "Thdat.txt", which the computation left normalised;
// their X, Y, H from the catalog "Obcat.txt" (the first record of each name,
// as the computation searched it). The names of the new points in the sheet
// must be those of "Vemra.txt", in order: a sheet changed since the
// computation is refused rather than mixed with old coordinates.
//
// Shows a refusal and returns nothing when a file is missing, when the sheet
// does not match "Vemra.txt" or a control point is not in the catalog. A
// record that cannot be read is the read error (RunTimeError), as everywhere.
std::optional<ComputedTraverse> ReadComputedPoints(Window& window, FileSystem& files);

}  // namespace vemra
