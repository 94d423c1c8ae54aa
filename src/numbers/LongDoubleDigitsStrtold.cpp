#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "numbers/LongDoubleDigits.h"

namespace vemra {

// mingw-w64's from_chars reads a long double only to double precision; its
// strtold rounds correctly. The C library wants its locale's decimal point.
std::errc ConvertLongDoubleDigits(std::string_view digits, long double& value) {
    std::string text(digits);
    const char point = *std::localeconv()->decimal_point;
    std::replace(text.begin(), text.end(), '.', point);
    char* end = nullptr;
    errno = 0;
    value = std::strtold(text.c_str(), &end);
    if (end != text.c_str() + text.size()) {
        return std::errc::invalid_argument;
    }
    return errno == ERANGE && (std::isinf(value) || value == 0) ? std::errc::result_out_of_range
                                                                : std::errc{};
}

}  // namespace vemra
