#pragma once

#include <string>
#include <string_view>

namespace vemra {

// The number rule of every file the program writes: fixed notation with
// `decimals` digits after the point (0 to 15; no point when 0), rounded as
// the field writer of the original data files rounds (see NumberFormat.cpp).
// The sign follows the sign bit, so -0.0 and -0.0004 at 3 decimals give
// "-0.000".
std::string FormatFixed(double value, int decimals);

// The same rule for a value carried at extended precision (the tolerance
// fields typed by the user).
std::string FormatFixed(long double value, int decimals);

// Blanks in front up to `width` bytes; a text of `width` bytes or more is
// returned whole (the field widens and pushes the rest of the line right).
std::string RightJustify(std::string_view text, int width);

// A number field w:d.
inline std::string NumberField(double value, int width, int decimals) {
    return RightJustify(FormatFixed(value, decimals), width);
}
inline std::string NumberField(long double value, int width, int decimals) {
    return RightJustify(FormatFixed(value, decimals), width);
}

}  // namespace vemra
