#pragma once

#include <string>
#include <string_view>

#include "textio/TextFile.h"

namespace vemra {

// An angle line of the sheet: the point's name and the angle measured at it.
struct SheetAngle {
    std::string name;
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
};

// Writes the lines of a sheet in the normalised layout (SheetFormat.h) field
// by field, each with its CR LF. The one writer of that layout: the sheet
// normalisation and the import of total-station readings both use it.
class NormalisedSheetLines {
  public:
    explicit NormalisedSheetLines(TextFile& file) : file_(file) {}

    // The first and the last line: the name in 8 columns.
    void AddName(std::string_view name);
    // Whole degrees, minutes and seconds: a fraction is rounded by the
    // number rule and never carried, so 59.6 seconds are written 60. The
    // closing-angle line gives its degrees 5 columns instead of 4.
    void AddAngle(const SheetAngle& angle, bool closing = false);
    // The length in 27 columns with 3 decimals.
    void AddLength(double length);

  private:
    TextFile& file_;
};

}  // namespace vemra
