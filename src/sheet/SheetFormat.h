#pragma once

#include <string_view>

#include "textio/WorkingFiles.h"

namespace vemra {

// Normalised layout: every line ends with CR LF, no blank lines.
//   name line           name in 8 columns, right-aligned
//   angle line          name 8, degrees 4, minutes 3, seconds 3 (whole numbers)
//   closing-angle line  name 8, degrees 5, minutes 3, seconds 3
//   length line         length in 27 columns with 3 decimals
// The positional reader of the compute command relies on these columns.
inline constexpr int kSheetNameWidth = 8;
inline constexpr int kSheetDegreesWidth = 4;
inline constexpr int kSheetClosingDegreesWidth = 5;
inline constexpr int kSheetMinutesWidth = 3;
inline constexpr int kSheetSecondsWidth = 3;
inline constexpr int kSheetAngleDecimals = 0;
inline constexpr int kSheetLengthWidth = 27;
inline constexpr int kSheetLengthDecimals = 3;

// A sheet of N new points has 2N + 5 lines: the name and angle lines of
// control points 1 and 2 and the first leg open it, the closing-angle and
// name lines of control points 3 and 4 close it.
inline constexpr int kSheetFixedLines = 3;       // first name line, closing angle, last name line
inline constexpr int kSheetLinesPerStation = 2;  // an angle line and its length line

// Input layout written by the guided entry: the field texts as typed, the
// angle after two blanks for a control point and one blank for a new point,
// a length after twenty blanks.
inline constexpr std::string_view kEntryControlPointGap = "  ";
inline constexpr std::string_view kEntryNewPointGap = " ";
inline constexpr int kEntryLengthIndent = 20;

}  // namespace vemra
