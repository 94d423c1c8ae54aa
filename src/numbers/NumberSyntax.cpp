#include "numbers/NumberSyntax.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <system_error>

#include "numbers/LongDoubleDigits.h"

namespace vemra {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t position) {
    while (position < text.size() && IsDigit(text[position])) {
        ++position;
    }
    return position;
}

std::size_t SkipSign(std::string_view text, std::size_t position) {
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        ++position;
    }
    return position;
}

// Whether a matching token's magnitude is at least 1, read from its digits
// and exponent alone; used to tell overflow from underflow. The token holds
// a non-zero digit.
bool MagnitudeAtLeastOne(std::string_view token) {
    constexpr long kExponentCap = 1'000'000;  // far beyond every floating type
    std::size_t position = SkipSign(token, 0);
    const std::size_t integerEnd = SkipDigits(token, position);
    long leadingPlace = 0;  // decimal place of the first non-zero digit
    bool found = false;
    for (std::size_t i = position; i < integerEnd && !found; ++i) {
        if (token[i] != '0') {
            leadingPlace = static_cast<long>(integerEnd - i) - 1;
            found = true;
        }
    }
    position = integerEnd;
    if (position < token.size() && token[position] == '.') {
        const std::size_t fractionEnd = SkipDigits(token, position + 1);
        for (std::size_t i = position + 1; i < fractionEnd && !found; ++i) {
            if (token[i] != '0') {
                leadingPlace =
                    -static_cast<long>(std::min<std::size_t>(i - position, kExponentCap));
                found = true;
            }
        }
        position = fractionEnd;
    }
    long exponent = 0;
    if (position < token.size()) {  // "E" or "e"
        ++position;
        const bool negative = token[position] == '-';
        position = SkipSign(token, position);
        for (; position < token.size(); ++position) {
            exponent = std::min(exponent * 10 + (token[position] - '0'), kExponentCap);
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    return leadingPlace + exponent >= 0;
}

// The correctly rounded value of digits that matched the number syntax.
template <typename Float>
std::errc ConvertDigits(std::string_view digits, Float& value) {
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return end != digits.data() + digits.size() && error == std::errc{}
               ? std::errc::invalid_argument
               : error;
}

// A long double's digits go through the platform's own conversion.
template <>
std::errc ConvertDigits(std::string_view digits, long double& value) {
    return ConvertLongDoubleDigits(digits, value);
}

template <typename Float>
std::optional<Float> ParseWithSyntax(std::string_view token) {
    if (!MatchesNumberSyntax(token)) {
        return std::nullopt;
    }
    // from_chars takes a "-" but not a "+".
    std::string_view digits = token;
    if (digits.front() == '+') {
        digits.remove_prefix(1);
    }
    Float value = 0;
    const std::errc error = ConvertDigits(digits, value);
    if (error == std::errc::result_out_of_range) {
        if (MagnitudeAtLeastOne(token)) {
            return std::nullopt;
        }
        return std::copysign(Float{0}, token.front() == '-' ? Float{-1} : Float{1});
    }
    if (error != std::errc{}) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

bool MatchesNumberSyntax(std::string_view token) {
    std::size_t position = SkipSign(token, 0);
    const std::size_t integerEnd = SkipDigits(token, position);
    std::size_t digitCount = integerEnd - position;
    position = integerEnd;
    if (position < token.size() && token[position] == '.') {
        const std::size_t fractionEnd = SkipDigits(token, position + 1);
        digitCount += fractionEnd - position - 1;
        position = fractionEnd;
    }
    if (digitCount == 0) {
        return false;
    }
    if (position < token.size() && (token[position] == 'E' || token[position] == 'e')) {
        const std::size_t exponentStart = SkipSign(token, position + 1);
        position = SkipDigits(token, exponentStart);
        if (position == exponentStart) {
            return false;
        }
    }
    return position == token.size();
}

namespace {

// The powers of ten that are exact doubles.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A plain decimal, an optional sign and at most 19 digits with an optional
// point, the form of nearly every number of the data files, whose digits
// make an integer m below 2^53 and which has at most 22 decimals: m and
// 10^decimals are both exact doubles, so their quotient, rounded once, is
// the nearest double, as the general conversion would give. False for any
// other token, which then takes that conversion. (A plain result rather
// than an optional one: this is the innermost step of every read.)
bool PlainDecimal(std::string_view token, double& value) {
    constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
    constexpr std::size_t kMaxDigits = 19;
    std::size_t position = 0;
    bool negative = false;
    if (position < token.size() && (token[position] == '+' || token[position] == '-')) {
        negative = token[position] == '-';
        ++position;
    }
    std::uint64_t digits = 0;
    std::size_t digitCount = 0;
    std::size_t decimals = 0;
    bool point = false;
    for (; position < token.size(); ++position) {
        const char c = token[position];
        if (IsDigit(c)) {
            if (++digitCount > kMaxDigits) {
                return false;
            }
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            decimals += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digitCount == 0 || digits > kExactLimit || decimals >= std::size(kExactPowersOfTen)) {
        return false;
    }
    // A whole number needs no division.
    const double magnitude = decimals == 0
                                 ? static_cast<double>(digits)
                                 : static_cast<double>(digits) / kExactPowersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view token) {
    double value = 0;
    if (ParseNumberInto(token, value)) {
        return value;
    }
    return std::nullopt;
}

bool ParseNumberInto(std::string_view token, double& value) {
    if (PlainDecimal(token, value)) {
        return true;
    }
    const std::optional<double> general = ParseWithSyntax<double>(token);
    if (general) {
        value = *general;
    }
    return general.has_value();
}

std::optional<long double> ParseNumberExtended(std::string_view token) {
    return ParseWithSyntax<long double>(token);
}

}  // namespace vemra
