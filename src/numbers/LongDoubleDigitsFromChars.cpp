#include <charconv>

#include "numbers/LongDoubleDigits.h"

namespace vemra {

// libstdc++ reads a long double to its full precision.
std::errc ConvertLongDoubleDigits(std::string_view digits, long double& value) {
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return end != digits.data() + digits.size() && error == std::errc{}
               ? std::errc::invalid_argument
               : error;
}

}  // namespace vemra
