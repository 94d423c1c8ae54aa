#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "catalog/ControlPoint.h"
#include "geometry/MeasuredTraverse.h"

namespace vemra {

class FileSystem;
class Window;

namespace tsys {

// A system of traverses meeting at junction points.
struct TraverseSystem {
    // In the order of "Thsys.txt", each as its sheet gives it, in the sheet's
    // order (the first and the last station are the traverse's ends: control
    // points or junction points), with the sheet's file name as "Thsys.txt"
    // names it; names trimmed of blanks.
    std::vector<MeasuredTraverse> traverses;
    // The catalog points the system names, each from the first catalog
    // record of its name, in the order of their first appearance.
    std::vector<ControlPoint> control;
    // Stations shared by two or more sheets that are not in the catalog.
    std::vector<std::string> junctions;
    // Every point not in the catalog (junctions included), by first appearance.
    std::vector<std::string> newPoints;
    // The positions in `control` and the junctions by name, for ControlOf and
    // IsJunction (SystemReading.h): made by the reading (IndexNames; run it
    // again after changing `control` or `junctions` in place); a system built
    // otherwise, or grown or shrunk since, is searched name by name.
    std::unordered_map<std::string, std::size_t> controlIndex;
    std::unordered_set<std::string> junctionIndex;
};

// Reads "Thsys.txt" and each sheet it names, by the sheet normalisation's
// own reading but in memory (the sheets are never rewritten), and searches
// the catalog. Shows a refusal and returns nothing for a system that cannot
// be computed (the refusal names the sheet and the line where it can).
std::optional<TraverseSystem> ReadTraverseSystem(Window& window, FileSystem& files);

}  // namespace tsys
}  // namespace vemra
