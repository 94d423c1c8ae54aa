#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fieldbook/FieldBook.h"
#include "rawimport/RawHeights.h"
#include "rawimport/Route.h"
#include "textio/TextFile.h"
#include "textio/WorkingFiles.h"

namespace vemra::rawimport {

// The reduction listing "Thlst_raw.txt": UTF-8, CR LF, fixed columns (widths
// count bytes, as in the computation listing), Russian headings. Sections:
//   - the source: file, format, tolerances;
//   - per setup, per target: each set's face I and face II readings of the
//     horizontal circle and the zenith angle, 2c and MO in seconds with a
//     mark where a tolerance fails; then the target's mean direction, mean
//     zenith angle, slope and horizontal distance; a target or setup the
//     route does not use says so;
//   - per leg: forward, back, mean, the difference as 1 : N and its verdict;
//   - the lines that went into the sheet: stations with their left angles
//     in whole seconds, legs in millimetres; names cut to 8 bytes;
//   - the records not used (with the faces left over beside a used
//     target's pairs);
//   - where any sight of the route has a zenith angle, the height
//     differences of the legs: per leg the sight forward and the sight back,
//     each with its zenith angle, i, v, the correction for the Earth's
//     curvature and refraction and h (or what the sight lacks for it), then
//     |h forward + h back| against its tolerance, and the legs that go into
//     "Thprv.txt", with the verdict of that tolerance;
//   - the warnings of angles read on one face, where there are any; the
//     tolerance verdicts.
// Angles of the readings and means are in degrees, minutes and seconds with
// one decimal, rounded with carry.
inline constexpr std::string_view kRawListingFile = "Thlst_raw.txt";

struct SideShotBook;

struct RawListingInput {
    std::string_view source;  // the raw file as the user named it
    const fieldbook::FieldBook* book = nullptr;
    const std::vector<SetupMeans>* setups = nullptr;
    // None for a file of side shots only: no legs, no sheet lines.
    const RawTraverse* traverse = nullptr;
    Tolerances tolerances;
    // The sheet the lines go into, as the listing names it.
    std::string_view sheet = kSheetFile;
    // The legs' height differences and how they were reduced; nothing, or no
    // zenith angle in them, leaves the section out.
    const std::vector<LegHeights>* heights = nullptr;
    HeightReduction heightReduction{};
    // The side shots written to "Thpik.txt", listed in a section of their
    // own after the verdicts; none, or none written: no section.
    const SideShotBook* sideShots = nullptr;
};

void WriteRawListing(TextFile& file, const RawListingInput& input);

// Every tolerance the route's readings fail, one line each, naming the
// station (and its line) and the target or the leg; empty when all pass.
std::vector<std::string> ToleranceFailures(const RawTraverse& traverse,
                                           const Tolerances& tolerances);

// The route's angles that stand on a target read on one face only, one
// line each, naming the station (and its line), the angle and each such
// target with its face and line; empty when every angle has both faces.
std::vector<std::string> RouteWarnings(const RawTraverse& traverse);

// The names of the sheet: cut to its 8-byte field between whole letters.
std::string SheetName(std::string_view name);

}  // namespace vemra::rawimport
