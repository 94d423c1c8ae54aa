#pragma once

#include <span>
#include <string>
#include <string_view>

#include "exports/ComputedPoints.h"

namespace vemra {

class FileSystem;

// "Vemra.csv": the points of the last computation for a spreadsheet or a GIS.
inline constexpr std::string_view kPointsCsvFile = "Vemra.csv";

// UTF-8 with a byte-order mark (so that a spreadsheet on Windows takes the
// names for UTF-8, not for the ANSI code page), fields separated by ";",
// lines ended by CR LF, a header line "Имя;X;Y;H;Тип", then one line per
// point: name, X, Y and H in metres with 3 decimals and `decimalSeparator`
// (the regional one, so that the spreadsheet reads numbers as numbers), H
// empty for a new point the computation gave no height, and the kind: "исходный" or "новый". A name
// that a spreadsheet would take for a formula (beginning with "=", "+", "-", "@", a tab or a
// carriage return) is written with an apostrophe in front, which keeps it text; a name holding ";",
// a double quote or a line break, or beginning with a blank, is quoted, its quotes doubled.
std::string PointsCsv(std::span<const ComputedPoint> points, std::string_view decimalSeparator);

// The cells of such a file, for the other tables of points: a number with 3
// decimals and the separator; a text (a name, a code) kept text as the names
// are; the separator itself, "." when it is empty or ";".
std::string CsvNumberCell(double value, std::string_view decimalSeparator);
std::string CsvTextCell(std::string_view text);
std::string_view CsvDecimalSeparator(std::string_view decimalSeparator);

// Writes PointsCsv over "Vemra.csv" through a safe rewrite.
void WritePointsCsv(FileSystem& files, std::span<const ComputedPoint> points,
                    std::string_view decimalSeparator);

}  // namespace vemra
