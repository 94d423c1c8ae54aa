#pragma once

#include <string_view>
#include <system_error>

namespace vemra {

// The correctly rounded long double of digits that matched the number syntax
// (no "+"), as from_chars reports it: invalid_argument when the digits are not
// all taken, result_out_of_range beyond the type's range. Each platform's C++
// library needs its own way (LongDoubleDigitsFromChars.cpp,
// LongDoubleDigitsStrtold.cpp).
std::errc ConvertLongDoubleDigits(std::string_view digits, long double& value);

}  // namespace vemra
