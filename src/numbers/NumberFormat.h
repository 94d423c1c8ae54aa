#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vemra {

// The number rule of every file the program writes: fixed notation with
// `decimals` digits after the point (0 to 15; no point when 0), rounded as
// the field writer of the original data files rounds (see NumberRuleExact.cpp;
// the fields of ordinary values take the fast path of NumberFieldFast.cpp).
// The sign follows the sign bit, so -0.0 and -0.0004 at 3 decimals give
// "-0.000".
//
// Rounding: the fraction f of the magnitude is taken as f * (1 + e), e being
// the spacing of the type at 1 (2^-52 for double, 2^-63 for the 80-bit
// extended type); when that reaches half a unit of the last digit, the half
// is added and may carry into the integer part. Halves therefore go away
// from zero, and so does a value stored a hair below a half (0.285 at 2
// decimals gives "0.29"), while 1.0005, stored further below, gives "1.000"
// at 3 decimals.
//
// Limits:
// - Significant digits: at most 15 for double, 18 for the extended type
//   (digits10 of the type). When the integer part and the decimals would
//   need more, the rounding above happens at the last developed digit
//   instead of at the last decimal, and every later position, integer or
//   decimal, is written "0": 1234567.123456789 at 15 decimals gives
//   "1234567.123456790000000", 1234567890123456789 at 0 decimals gives
//   "1234567890123460000". A magnitude below 1 never reaches the limit.
// - A magnitude of 10^36 or more is written in exponent form: one digit, the
//   point and `decimals` digits of the mantissa (rounded and limited as
//   above), then "E+" and the decimal exponent in at least three digits:
//   1.5e40 at 3 decimals gives "1.500E+040", -2e300 at 0 gives "-2E+300".
// - +infinity gives "+Inf", -infinity "-Inf", not-a-number "Nan".
// - `decimals` outside 0..15 is taken as the nearest of 0 and 15.
// The result does not depend on the C or C++ locale.
std::string FormatFixed(double value, int decimals);

// The same rule for a value carried at extended precision (the tolerance
// fields typed by the user).
std::string FormatFixed(long double value, int decimals);

// Blanks in front up to `width` bytes; a text of `width` bytes or more is
// returned whole (the field widens and pushes the rest of the line right).
std::string RightJustify(std::string_view text, int width);

// A number field w:d, as NumberField gives it, written to `out` when it
// takes at most `room` bytes, without a string of its own for an ordinary
// value (the field writer's hot path): returns its length, or 0 (nothing
// written) when it does not fit.
std::size_t PutNumberField(char* out, std::size_t room, double value, int width, int decimals);

// A number field w:d.
inline std::string NumberField(double value, int width, int decimals) {
    return RightJustify(FormatFixed(value, decimals), width);
}
inline std::string NumberField(long double value, int width, int decimals) {
    return RightJustify(FormatFixed(value, decimals), width);
}

namespace detail {
// The number rule in exact arithmetic for every double, without the fast
// path that FormatFixed takes for ordinary values; the tests compare the two.
std::string FormatFixedExact(double value, int decimals);
}  // namespace detail

}  // namespace vemra
