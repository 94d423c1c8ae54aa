#pragma once

#include <optional>
#include <string_view>

namespace vemra {

// The number syntax of the data files: optional sign, digits with an optional
// "." and fraction (at least one digit in all), optional exponent "E"/"e" with
// an optional sign and at least one digit. The whole token must match; "." is
// the only decimal point. The value is the nearest floating-point number.
// Returns nothing when the token does not match.
//
// "12." and ".5" match; "12,5", "1.2.3", "", "+", "1e", "e3", "0x10", "inf"
// and "nan" do not. "-0" gives negative zero. A token whose value is beyond
// the largest finite value of the type is taken as no number (infinity would
// only poison the computation); a token too small for the type gives zero of
// its sign (for the extended type this includes the subnormal range).
// Independent of the C and C++ locale.
std::optional<double> ParseNumber(std::string_view token);
// The same for the readers of long files: true with `value` set, or false.
bool ParseNumberInto(std::string_view token, double& value);

// The same syntax, rounded to the extended-precision type.
std::optional<long double> ParseNumberExtended(std::string_view token);

// True when the whole token matches the number syntax above.
bool MatchesNumberSyntax(std::string_view token);

}  // namespace vemra
