#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rawimport/RawHeights.h"

namespace vemra::rawimport {

// A line of the height sheet "Thprv.txt" as the import writes it, without
// its line end: "FROM TO h_forward h_back", the names of the sheet (cut to
// 8 bytes) each followed by a blank, the height differences in metres to the
// millimetre, right-justified in 11 columns. A leg measured only back is
// written seen from its far end, "TO FROM h_back". Nothing for a leg with
// no height difference either way.
std::optional<std::string> HeightSheetLine(const LegHeights& leg);

// The new bytes of "Thprv.txt": `old` (the file's bytes, nothing when there
// is none) with `lines` (HeightSheetLine) each replacing the line of the same
// leg, in either direction, in its place and with that line's own end; a
// later line of the same leg is dropped. Every other line stays byte for
// byte, a mark of UTF-8 in front included; the legs not in the file follow
// at its end, each ended by CR LF. Of two lines of `lines` for one leg (a
// route that runs a leg twice) the first is taken. A file that is not UTF-8 (a code page,
// UTF-16) is refused, in Russian: its lines cannot be matched, nor new lines
// added to it in one encoding.
std::variant<std::string, std::string> MergeHeightSheet(const std::optional<std::string>& old,
                                                        const std::vector<std::string>& lines);

}  // namespace vemra::rawimport
