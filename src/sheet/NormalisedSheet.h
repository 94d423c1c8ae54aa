#pragma once

#include <string>
#include <string_view>

#include "geometry/MeasuredTraverse.h"
#include "textio/TextFile.h"

namespace vemra {

// Where the positional reading of a sheet puts its fields, in the order of
// the normalised sheet's lines: a name, then pairs of an angle and a length,
// then the closing angle and the last name. An angle line is a station: the
// point's name (at most 8 bytes, empty when the line held only the angle)
// and the angle measured at it, as typed.
class SheetFieldSink {
  public:
    virtual ~SheetFieldSink() = default;
    virtual void AddName(std::string_view name) = 0;
    virtual void AddAngle(const SheetStation& station, bool closing) = 0;
    virtual void AddLength(double length) = 0;
};

// Writes the lines of a sheet in the normalised layout (SheetFormat.h) field
// by field, each with its CR LF. The one writer of that layout: the sheet
// normalisation and the import of total-station readings both use it.
class NormalisedSheetLines : public SheetFieldSink {
  public:
    explicit NormalisedSheetLines(TextFile& file) : file_(file) {}

    // The first and the last line: the name in 8 columns.
    void AddName(std::string_view name) override;
    // Whole degrees, minutes and seconds: a fraction is rounded by the
    // number rule and never carried, so 59.6 seconds are written 60. The
    // closing-angle line gives its degrees 5 columns instead of 4.
    void AddAngle(const SheetStation& station, bool closing) override;
    // The length in 27 columns with 3 decimals.
    void AddLength(double length) override;

  private:
    TextFile& file_;
};

}  // namespace vemra
