#pragma once

#include <array>
#include <optional>
#include <vector>

#include "catalog/ControlPoint.h"
#include "compute/CoordinateFile.h"
#include "geometry/MeasuredTraverse.h"

namespace vemra {

class FileSystem;
class Window;

// The last completed computation as its files give it back, for the
// commands that work on its result (the exports, the rigorous adjustment).
struct LastComputation {
    // Control points 1 to 4 by the sheet's names, each from the first
    // catalog record of its name, as the computation searched the catalog.
    std::array<ControlPoint, 4> control;
    // The new points in traverse order, from control point 2 towards
    // control point 3, with the X, Y and H of "Vemra.txt". The name field is the
    // sheet's as read (8 bytes, untrimmed); trimmed, it is the coordinate
    // file's.
    std::vector<coordinates::NewPointRecord> newPoints;
    // The sheet as the computation read it: the names of control points 1
    // to 4 trimmed, those of the new points in their 8-byte fields as read;
    // the angles at control point 2, at each new point and at control point
    // 3 (N + 2), and the length of each leg (N + 1), metres.
    MeasuredTraverse traverse;
};

// Reads the last computation from the files it left rather than from the
// window, so that its users work the same in the window and in the console:
// the new points, their adjusted X, Y and H from "Vemra.txt"; the names of the
// control points and the observations from the sheet "Thdat.txt", which the
// computation left normalised, read in the order the computation reads it;
// the control points' X, Y, H from the catalog "Obcat.txt". The names of the
// new points in the sheet must be those of "Vemra.txt", in order: a sheet
// changed since the computation is refused rather than mixed with old
// coordinates.
//
// Shows a refusal and returns nothing when a file is missing ("Vemra.txt",
// then the catalog, then the sheet), when the sheet does not match
// "Vemra.txt" (found at the first new point that differs, before its angle
// is read) or when a control point is not in the catalog (1 to 4 in turn). A
// record that cannot be read is the read error (RunTimeError), as everywhere.
std::optional<LastComputation> ReadLastComputation(Window& window, FileSystem& files);

}  // namespace vemra
