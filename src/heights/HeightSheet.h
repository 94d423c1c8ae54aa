#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "errors/LineRefusal.h"

namespace vemra {

class FileSystem;

namespace heights {

// One leg of the sheet of height differences "Thprv.txt": the height
// difference measured at `from` towards `to` and, when the leg was measured
// both ways, the one measured at `to` towards `from` (for a good leg
// back ~ -forward). Metres. `line` is the 1-based line of the sheet.
struct HeightLeg {
    std::string from;
    std::string to;
    double forward = 0.0;
    std::optional<double> back;
    std::size_t line = 0;
};

// The legs of the sheet in the order of its lines, and each leg's place
// among them under its two names as the sheet gives them.
struct HeightSheet {
    std::vector<HeightLeg> legs;
    std::map<std::pair<std::string, std::string>, std::size_t> index;
};

// A leg of the sheet looked up in either direction, as seen from `from`
// towards `to`: the forward and back values of the leg turned round when the
// sheet gives it as TO FROM (the forward of TO->FROM is -h of FROM->TO and
// its back is +h of FROM->TO, so both keep their meaning seen from `from`).
struct DirectedLeg {
    double forward = 0.0;
    std::optional<double> back;
    std::size_t line = 0;
};
std::optional<DirectedLeg> FindLeg(const HeightSheet& sheet, std::string_view from,
                                   std::string_view to);

// The sheet's lines as the input readers give them (UTF-8, without their
// line ends; ReadInputText): one leg a line, "FROM TO h_forward [h_back]",
// the words separated by any run of blanks or tabs; blank lines are passed
// over. A name has at most 8 bytes, as the stations of a sheet; the numbers
// follow the number syntax of the data files. Legs of several traverses may
// stand in any order. Throws LineRefused at the first line that has fewer
// than three or more than four words, a name of more than 8 bytes, a leg
// from a point to itself, a word where a number belongs, or a leg given
// before (in either direction).
HeightSheet ParseHeightSheet(const std::vector<std::string>& lines);

// "Thprv.txt" of the working folder read for the code page `codePage` (the
// same encodings as the catalog and the sheet: UTF-8 with or without its
// mark, the code page, UTF-16): the sheet, or the refusal as the user reads
// it, the file and its line in front. A failure to read the file is the
// input/output error (RunTimeError).
std::variant<HeightSheet, std::string> ReadHeightSheet(FileSystem& files,
                                                       std::string_view codePage);

// The check of the sheet against the traverses computed (the station names
// of each, in order): the first leg whose end is a station of none of them,
// as a refusal at its line, or nothing. Legs between stations of the
// traverses that are no leg of any (a check sight across) are kept.
std::optional<LineRefusal> CheckSheetStations(
    const HeightSheet& sheet, const std::vector<std::vector<std::string>>& traverses);

}  // namespace heights
}  // namespace vemra
