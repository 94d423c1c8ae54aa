#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "heights/HeightLine.h"
#include "heights/JunctionHeights.h"

namespace vemra {

class FileSystem;

namespace heights {

// What a command that computes a traverse or a system does about heights,
// in one call: when the working folder holds "Thprv.txt", it is read (for
// the code page `codePage`), checked against the traverses computed, the
// lines' heights are computed and "Thlst_vys.txt" is written through a safe
// rewrite. Without "Thprv.txt" nothing is read or written and the new
// points keep the height they had.
struct StationHeights {
    bool sheetFound = false;
    // The heights of the new points (and of a system's junctions), by name:
    // empty when there is no sheet or when `message` refuses.
    std::map<std::string, double, std::less<>> heights;
    std::vector<HeightLine> lines;
    std::vector<JunctionHeight> junctions;
    // Empty when the heights were computed; otherwise the Russian text to
    // show (the sheet refused at its line, a leg missing from it, a
    // junction no known height ties). The plan coordinates are never
    // affected by it.
    std::string message;
};

// One traverse between its two control points of known height.
StationHeights ComputeTraverseHeights(FileSystem& files, std::string_view codePage,
                                      const HeightLineInput& line, HeightMethod method,
                                      const HeightTolerances& tolerances);

// A system of traverses: its lines and the catalog's known heights.
StationHeights ComputeSystemStationHeights(FileSystem& files, std::string_view codePage,
                                           const std::vector<SystemLineInput>& lines,
                                           const KnownHeights& known, HeightMethod method,
                                           const HeightTolerances& tolerances);

}  // namespace heights
}  // namespace vemra
