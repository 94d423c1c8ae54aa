#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "detail/DetailSurvey.h"
#include "files/FileSystem.h"

namespace vemra::survey {

// The files of a detail survey, written together (one OutputSet) from
// "Thpik.txt":
//   "Vemra_pik.txt"  every detail point once, in the order of its first shot:
//                    the layout of "Vemra.txt" (a count line, then name 8,
//                    X 14:3, Y 14:3, H 10:3) with the code after one blank;
//                    a point without a height has H 0, as "Vemra.txt" has
//   "Thlst_pik.txt"  the listing: per station its orientation and sights,
//                    then each shot (Hz, z, S, d, h, X, Y, H, marks, code),
//                    a point measured again with its difference from its
//                    first position, and the counts; H blank without height
//   "Vemra_pik.csv"  the points as "Vemra.csv" has them, "Имя;X;Y;H;Код"
//                    (H empty without a height)
//   "Vemra_pik.dxf"  a POINT per point at z = H (0 without a height) on the
//                    layer of its code, its name and height as TEXT on the
//                    layers VEMRA_PIK_NAMES and VEMRA_PIK_HEIGHTS; codes that
//                    differ only in the case of their Latin or Cyrillic
//                    letters share the layer of the first, as DXF takes
//                    layer names without regard to case
inline constexpr std::string_view kDetailCoordinateFile = "Vemra_pik.txt";
inline constexpr std::string_view kDetailListingFile = "Thlst_pik.txt";
inline constexpr std::string_view kDetailCsvFile = "Vemra_pik.csv";
inline constexpr std::string_view kDetailDxfFile = "Vemra_pik.dxf";

inline constexpr std::string_view kDxfUncodedLayer = "VEMRA_PIK";
inline constexpr std::string_view kDxfPointNamesLayer = "VEMRA_PIK_NAMES";
inline constexpr std::string_view kDxfPointHeightsLayer = "VEMRA_PIK_HEIGHTS";

// The layer of a code: the code with every byte DXF forbids in a layer name
// (control bytes, < > / \ " : ; ? * | = ` and a blank at either end) made
// "_", not valid UTF-8 made valid, cut to 255 bytes; kDxfUncodedLayer for no
// code.
std::string DxfLayerOfCode(std::string_view code);

struct DetailCounts {
    std::size_t stations = 0;
    std::size_t sights = 0;
    std::size_t shots = 0;
    std::size_t points = 0;          // written once each
    std::size_t repeats = 0;         // shots of a point measured before
    std::size_t flaggedRepeats = 0;  // over the repeat tolerance
    std::size_t flaggedSights = 0;   // orientation deviations over the tolerance
    std::size_t longShots = 0;       // over the longest sight
    std::size_t withoutHeight = 0;   // points from stations without a height
};

struct DetailOutcome {
    std::optional<std::string> refusal;  // nothing was written
    std::string notice;                  // the book was converted from another encoding
    DetailCounts counts;
};

// The detail survey of the working folder: "Thpik.txt" read twice, first to
// check it and gather the points (the refusals come before anything is
// written), then to write the four files. `known`: the stations and the
// orientation points; `decimalSeparator`: the regional one, for the CSV.
// A failure to read or write throws RunTimeError and leaves every file as
// it was.
DetailOutcome ComputeDetailSurvey(FileSystem& files, std::string_view codePage,
                                  const KnownPoints& known, const DetailOptions& options,
                                  std::string_view decimalSeparator);

}  // namespace vemra::survey
