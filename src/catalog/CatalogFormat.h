#pragma once

#include <string_view>

#include "textio/WorkingFiles.h"

namespace vemra {

class TextFile;
struct ControlPoint;

// Header line of the normalised catalog: these blanks, then the number of
// records in as many digits as it needs.
inline constexpr std::string_view kHeaderIndent = "     ";
// Header line of a catalog that the add command creates for its first
// point; the next normalisation replaces it.
inline constexpr std::string_view kNewCatalogHeader = "   1";

// Every record starts with the point name right-aligned in the 8-byte name
// field; X, Y and H follow with 3 decimals.
inline constexpr int kNameWidth = 8;
inline constexpr int kCoordinateDecimals = 3;

// Normalised layout: X in 11 columns, Y in 12, H in 10 (not one common
// width). A number keeps a blank on its left, and so stays a word of its own
// for the next normalisation, while X has at most 6 digits before the point,
// Y 7 and H 5 (one less when negative); a longer one widens its field.
inline constexpr int kNormalisedXWidth = 11;
inline constexpr int kNormalisedYWidth = 12;
inline constexpr int kNormalisedHWidth = 10;

// Entry layout, in which the add and delete commands write records (and the
// compute writes the coordinate file): X and Y in 14 columns, H in 10. The
// normalisation accepts it and brings it into the normalised layout.
inline constexpr int kEntryXWidth = 14;
inline constexpr int kEntryYWidth = 14;
inline constexpr int kEntryHWidth = 10;

// The header line of the normalised layout: kHeaderIndent, the count, CR LF.
void WriteCatalogHeader(TextFile& catalog, long long recordCount);
// One record in the normalised layout, ended with CR LF.
void WriteNormalisedRecord(TextFile& catalog, const ControlPoint& point);
// One record in the entry layout, ended with CR LF.
void WriteEntryRecord(TextFile& catalog, const ControlPoint& point);

}  // namespace vemra
