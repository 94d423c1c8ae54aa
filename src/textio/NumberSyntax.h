#pragma once

#include <optional>
#include <string_view>

namespace vemra {

// The number syntax of the data files: optional sign, digits with an optional
// "." and fraction (at least one digit in all), optional exponent "E"/"e" with
// an optional sign and at least one digit. The whole token must match; "." is
// the only decimal point. The value is the nearest floating-point number.
// Returns nothing when the token does not match.
std::optional<double> ParseNumber(std::string_view token);

// The same syntax, rounded to the extended-precision type.
std::optional<long double> ParseNumberExtended(std::string_view token);

}  // namespace vemra
