#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "heights/HeightAdjustment.h"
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

// The same without writing any listing: for a command that writes the
// lines and junctions into its own file, together with its other files.
StationHeights SystemStationHeights(FileSystem& files, std::string_view codePage,
                                    const std::vector<SystemLineInput>& lines,
                                    const KnownHeights& known, HeightMethod method,
                                    const HeightTolerances& tolerances);

// What the rigorous adjustments do about heights: when "Thprv.txt" exists it
// is read and checked against the lines, and the mean h of every leg of
// every line is adjusted at once by least squares (weights of `method`, the
// a priori sigma0 DefaultSigma0). Each line is then judged as the compute
// judges one (HeightLine: f_h against its tolerance, each leg's forward/back
// difference against its own) between its ends' heights, known or adjusted.
// Nothing is written: the command prints the adjustment in its own listing.
// Without the sheet nothing is read.
struct AdjustedStationHeights {
    bool sheetFound = false;
    std::optional<HeightAdjustment> adjustment;  // when computed
    std::vector<HeightLine> lines;               // each line judged, when computed
    // The heights of the adjusted points by name; empty when not computed.
    std::map<std::string, double, std::less<>> heights;
    // Empty when computed; otherwise the Russian text to show.
    std::string message;
};
AdjustedStationHeights AdjustStationHeights(FileSystem& files, std::string_view codePage,
                                            const std::vector<SystemLineInput>& lines,
                                            const KnownHeights& known, HeightMethod method,
                                            const HeightTolerances& tolerances);

}  // namespace heights
}  // namespace vemra
