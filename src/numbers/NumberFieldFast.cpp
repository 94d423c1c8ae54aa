#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "numbers/NumberFormat.h"
#include "numbers/NumberRule.h"

// The fields of the listings and the normalised files, nearly all of them
// coordinates, lengths and angles of a few decimals, written by the number
// rule in 64- and 128-bit integers straight into the writer's buffer; any
// other value goes to the rule in exact arithmetic (NumberRuleExact.cpp),
// which the fast path gives the same bytes as.

namespace vemra {
namespace {

using number_rule::kMaxDecimals;

// "00" to "99", for writing the digits two at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of `integer` (at least one) written backwards in front
// of `end`; returns where they begin.
char* PutDigits(char* end, std::uint64_t integer) {
    char* first = end;
    while (integer >= 100) {
        first -= 2;
        std::memcpy(first, kDigitPairs + 2 * (integer % 100), 2);
        integer /= 100;
    }
    if (integer >= 10) {
        first -= 2;
        std::memcpy(first, kDigitPairs + 2 * integer, 2);
    } else {
        *--first = static_cast<char>('0' + integer);
    }
    return first;
}

// A field of the fast path: the sign, the integer part and the d decimals
// as integers, rounded by the rule.
struct FastField {
    bool negative = false;
    std::uint64_t integer = 0;
    std::uint64_t decimalDigits = 0;  // below 10^d
    int decimals = 0;
    int integerDigits = 1;  // of `integer`, at least one ("0")

    std::size_t Length() const {
        return (negative ? 1U : 0U) + static_cast<std::size_t>(integerDigits) +
               (decimals > 0 ? 1U + static_cast<std::size_t>(decimals) : 0U);
    }

    // The characters written backwards so that they end at `end`, straight
    // where they belong (no copy from a scratch buffer, whose small stores a
    // wide copy would have to wait for); returns where they begin.
    char* WriteBefore(char* end) const {
        char* first = end;
        std::uint64_t rest = decimalDigits;
        int place = 0;
        for (; place + 2 <= decimals; place += 2) {
            first -= 2;
            std::memcpy(first, kDigitPairs + 2 * (rest % 100), 2);
            rest /= 100;
        }
        if (place < decimals) {
            *--first = static_cast<char>('0' + static_cast<int>(rest % 10));
        }
        if (decimals > 0) {
            *--first = '.';
        }
        first = PutDigits(first, integer);
        if (negative) {
            *--first = '-';
        }
        return first;
    }
};

constexpr std::uint64_t kPowersOfTen64[] = {1ULL,
                                            10ULL,
                                            100ULL,
                                            1000ULL,
                                            10000ULL,
                                            100000ULL,
                                            1000000ULL,
                                            10000000ULL,
                                            100000000ULL,
                                            1000000000ULL,
                                            10000000000ULL,
                                            100000000000ULL,
                                            1000000000000ULL,
                                            10000000000000ULL,
                                            100000000000000ULL,
                                            1000000000000000ULL};

// The d decimals of the fraction m / 2^k (k at most 74, the integer part
// taken off) developed and rounded by the rule: floor(f * (1 + 2^-52) * 10^d
// + 1/2), which may be 10^d.
inline std::uint64_t Developed(std::uint64_t fraction, int k, int decimals) {
    __extension__ typedef unsigned __int128 Wide;  // a GCC and Clang type
    const Wide scaled = static_cast<Wide>(fraction) * kPowersOfTen64[decimals];  // below 2^124
    std::uint64_t developed = 0;
    bool roundUp = false;
    if (k < 64 && (scaled >> 64) == 0) {
        // The common case, a few decimals of a value above 2^-11: the
        // product and the shifts stay within 64 bits.
        const auto low = static_cast<std::uint64_t>(scaled);
        developed = low >> k;
        const std::uint64_t remainder = low - (developed << k);
        roundUp = (static_cast<Wide>(remainder) << 52) + low >= (static_cast<Wide>(1) << (k + 51));
    } else {
        const Wide wideDeveloped = scaled >> k;
        const Wide remainder = scaled - (wideDeveloped << k);
        developed = static_cast<std::uint64_t>(wideDeveloped);  // below 10^15
        roundUp = (remainder << 52) + scaled >= (static_cast<Wide>(1) << (k + 51));
    }
    return roundUp ? developed + 1 : developed;
}

// The digits of an integer part below 10^16, at least one ("0").
inline int IntegerDigits(std::uint64_t integer) {
    int digits = 1;
    while (digits < 16 && integer >= kPowersOfTen64[digits]) {
        ++digits;
    }
    return digits;
}

// The same rule in 128-bit integers for a double whose magnitude is below
// 2^53 with a fraction of at most 74 binary places and whose digits stay
// within the 15 significant ones: every coordinate, length and angle of a
// listing. With the magnitude m / 2^k and f the fraction of it, the rule
// develops floor(f * (1 + 2^-52) * 10^d + 1/2) as the d decimals (a result of
// 10^d carries into the integer part); f * 10^d = q + r / 2^k exactly, and
// the 2^-52 part adds at most 0.23 units, so that the floor is q or q + 1.
// Returns false for the other values, which take the exact path.
bool FormatFixedFast(double value, int decimals, FastField& field) {
    const auto& kPowers = kPowersOfTen64;
    const double magnitude = std::fabs(value);
    if (!(magnitude < 9007199254740992.0) || decimals < 0 || decimals > kMaxDecimals) {
        return false;  // 2^53 or more, infinite or not a number
    }
    field.negative = std::signbit(value);
    field.decimals = decimals;
    if (magnitude * static_cast<double>(kPowers[decimals]) < 0.25) {
        // Far below half a unit of the last decimal even after the (1 + e)
        // step: every digit is 0 and only the sign remains.
        field.integer = 0;
        field.decimalDigits = 0;
        field.integerDigits = 1;
        return true;
    }
    // magnitude = m / 2^k, read off the bits: a normal double below 2^53 has
    // the biased exponent at most 1075, so k >= 0 (zero and subnormals took
    // the branch above).
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biasedExponent = static_cast<int>(bits >> 52);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int k = 1075 - biasedExponent;
    if (biasedExponent == 0 || k > 74) {
        return false;
    }
    // m is below 2^53, so for k of 53 or more all of it is fraction.
    std::uint64_t integer = k < 53 ? m >> k : 0;
    const std::uint64_t fraction = k < 53 ? m - (integer << k) : m;
    // More than 15 digits in all: the integer part has 15 - d digits or more.
    constexpr int kDigits = std::numeric_limits<double>::digits10;
    if (integer >= kPowers[kDigits - decimals]) {
        return false;
    }
    std::uint64_t developed = Developed(fraction, k, decimals);
    if (developed == kPowers[decimals]) {
        developed = 0;
        ++integer;
    }
    // At most 15 digits in all, so the integer part has at most 16 - d
    // digits after a carry; the decimals are below 10^15, developed in 64
    // bits rather than by the slow division of the 128-bit type.
    field.integer = integer;
    field.decimalDigits = developed;
    field.integerDigits = IntegerDigits(integer);
    return true;
}

// The characters of a fast field in a buffer of their own.
struct FastDigits {
    char buffer[24];
    const char* first = buffer + sizeof buffer;
    explicit FastDigits(const FastField& field)
        : first(field.WriteBefore(buffer + sizeof buffer)) {}
    std::string_view View() const {
        return {first, static_cast<std::size_t>(buffer + sizeof buffer - first)};
    }
};

}  // namespace

std::string FormatFixed(double value, int decimals) {
    FastField field;
    if (FormatFixedFast(value, decimals, field)) {
        return std::string(FastDigits(field).View());
    }
    return number_rule::FormatExact(value, decimals);
}

std::size_t PutNumberField(char* out, std::size_t room, double value, int width, int decimals) {
    const auto blanksFor = [width](std::size_t length) -> std::size_t {
        return width > 0 && length < static_cast<std::size_t>(width)
                   ? static_cast<std::size_t>(width) - length
                   : 0;
    };
    FastField field;
    if (FormatFixedFast(value, decimals, field)) {
        const std::size_t length = field.Length();
        const std::size_t blanks = blanksFor(length);
        if (blanks + length > room) {
            return 0;
        }
        std::memset(out, ' ', blanks);
        field.WriteBefore(out + blanks + length);
        return blanks + length;
    }
    const std::string text = number_rule::FormatExact(value, decimals);
    const std::size_t blanks = blanksFor(text.size());
    if (blanks + text.size() > room) {
        return 0;
    }
    std::memset(out, ' ', blanks);
    std::memcpy(out + blanks, text.data(), text.size());
    return blanks + text.size();
}

std::string RightJustify(std::string_view text, int width) {
    std::string field;
    if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
        field.assign(static_cast<std::size_t>(width) - text.size(), ' ');
    }
    field += text;
    return field;
}

}  // namespace vemra
