#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "sketch/TraverseSketch.h"

namespace vemra {

class FileSystem;

// The detail points a sketch draws beside the results of `coordinateFile`
// ("Vemra.txt" for the traverse's sketch). "Vemra_pik.txt" belongs to those
// results when both are files and it was modified no earlier than the
// coordinate file: the detail survey was computed from these stations, not
// from results computed again since.
bool DetailPointsBelong(FileSystem& files, std::string_view coordinateFile);

// What the sketch learns of "Vemra_pik.txt".
struct SketchDetail {
    bool present = false;  // the file is there and belongs to the results
    bool readable = false;
    std::vector<SketchPoint> points;  // when readable, in file order
};

// "Vemra_pik.txt" for the sketch of `coordinateFile`'s results: its count
// line, then per point the name field (8 bytes), X and Y; H and the code
// after them are not drawn. A file that cannot be read (a count that is not a
// whole number from 0 to 10^9, a record short of its numbers) is not
// readable and gives no points: the sketch is a view, and draws nothing of
// it.
SketchDetail ReadSketchDetail(FileSystem& files, std::string_view coordinateFile);

}  // namespace vemra
