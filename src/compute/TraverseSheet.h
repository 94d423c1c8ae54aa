#pragma once

#include <string>

#include "geometry/MeasuredTraverse.h"
#include "textio/TextFile.h"

namespace vemra {

class FileSystem;

// The normalised sheet "Thdat.txt" as a pass of the computation reads it,
// once, front to back, in the order of its lines: control point 1, control
// point 2 with its angle, the first leg's length, each new point with its
// angle and its leg's length, control point 3 with the closing angle,
// control point 4. The names of control points are trimmed; a new point
// keeps its 8-byte name field as read, which the listing and the coordinate
// file print as it stands. Each angle is its three numbers as typed (read
// number, nothing rounded, carried or reduced). Read errors throw
// RunTimeError ("Invalid input").
class TraverseSheet {
  public:
    explicit TraverseSheet(FileSystem& files);

    // From the first byte, past a byte-order mark.
    void Open();
    // From the very first byte, for the sheet a completed computation left
    // normalised, which has no mark: one put in front since is read as part
    // of the first name, which then no catalog holds.
    void OpenAsLeft();
    void Close();

    std::string ReadFirstControlName();
    SheetStation ReadStartStation();
    double ReadLegLength();
    SheetStation ReadNewPoint();
    // The same in two steps, for a reader that checks the name first.
    std::string ReadNewPointName();
    DmsAngle ReadStationAngle();
    SheetStation ReadClosingStation();
    std::string ReadLastControlName();

  private:
    TextFile file_;
};

}  // namespace vemra
