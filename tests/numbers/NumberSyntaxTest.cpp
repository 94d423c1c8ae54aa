#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "numbers/NumberSyntax.h"

namespace vemra {
namespace {

struct MatchCase {
    const char* token;
    double value;
};

TEST(ParseNumber, ReadsEveryFormOfTheSyntax) {
    const MatchCase cases[] = {
        {"12", 12.0},
        {"12.5", 12.5},
        {"+7", 7.0},
        {"-3.25", -3.25},
        {"12.", 12.0},
        {".5", 0.5},
        {"-.5E2", -50.0},
        {"1e3", 1000.0},
        {"1E+3", 1000.0},
        {"2.5e-1", 0.25},
        {"0.1", 0.1},
        {"593669.632", 593669.632},
        {"000000000000000000000000000012.5", 12.5},
        {"1e-320", 1e-320},  // subnormal
    };
    for (const auto& c : cases) {
        const auto value = ParseNumber(c.token);
        ASSERT_TRUE(value.has_value()) << c.token;
        EXPECT_EQ(*value, c.value) << c.token;
    }
}

TEST(ParseNumber, KeepsTheSignOfZero) {
    const char* const negative[] = {"-0", "-0.0", "-0e5", "-1e-400"};
    for (const char* token : negative) {
        const auto value = ParseNumber(token);
        ASSERT_TRUE(value.has_value()) << token;
        EXPECT_EQ(*value, 0.0) << token;
        EXPECT_TRUE(std::signbit(*value)) << token;
    }
    const auto positive = ParseNumber("1e-400");
    ASSERT_TRUE(positive.has_value());
    EXPECT_EQ(*positive, 0.0);
    EXPECT_FALSE(std::signbit(*positive));
}

TEST(ParseNumber, RejectsTokensThatDoNotMatch) {
    const char* const tokens[] = {
        "",
        "+",
        "-",
        ".",
        "12,5",
        "1.2.3",
        "1e",
        "1e+",
        "e3",
        "E",
        "0x10",
        "inf",
        "-inf",
        "nan",
        "Infinity",
        " 12",
        "12 ",
        "1-2",
        "++1",
        "+-1",
        "1e3.5",
        "1e3e3",
        "1.e",
        "12a",
        "1e400" /* beyond the largest double */,
        "-1e400",
        "1.7976931348623159e308",
    };
    for (const char* token : tokens) {
        EXPECT_FALSE(ParseNumber(token).has_value()) << '"' << token << '"';
    }
    // Overflow is the value, not the syntax.
    EXPECT_TRUE(MatchesNumberSyntax("1e400"));
    EXPECT_FALSE(MatchesNumberSyntax("1.2.3"));
}

// Plain decimals, the numbers of nearly every record, take a short path; it
// must give the nearest double as the general conversion does, including
// where it stops applying (2^53, 19 digits, 22 decimals).
TEST(ParseNumber, ReadsPlainDecimalsAsTheGeneralConversionDoes) {
    const auto expectNearest = [](const std::string& token) {
        std::string_view digits = token;
        if (digits.front() == '+') {
            digits.remove_prefix(1);
        }
        double nearest = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), nearest);
        ASSERT_EQ(error, std::errc{}) << token;
        ASSERT_EQ(end, digits.data() + digits.size()) << token;
        const auto value = ParseNumber(token);
        ASSERT_TRUE(value.has_value()) << token;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*value), std::bit_cast<std::uint64_t>(nearest))
            << token;
    };
    for (const char* token :
         {"9007199254740992", "9007199254740993", "9007199254740995", "900719925474099.3",
          "1234567890123456789", "12345678901234567890", "0.0000000000000000000001",
          "0.00000000000000000000001", "1.0000000000000000000000", "+593669.632", "-0.000", "+.5",
          "5.", "0000000000000000000000012.5", "0.285", "1.0005"}) {
        expectNearest(token);
    }
    std::mt19937_64 random(53);
    std::uniform_int_distribution<int> digitOf(0, 9);
    std::uniform_int_distribution<int> lengthOf(1, 21);
    for (int i = 0; i < 20000; ++i) {
        const int length = lengthOf(random);
        std::string token = (i % 3 == 0) ? "-" : (i % 3 == 1 ? "+" : "");
        const int point = std::uniform_int_distribution<int>(0, length)(random);
        for (int place = 0; place < length; ++place) {
            if (place == point) {
                token += '.';
            }
            token += static_cast<char>('0' + digitOf(random));
        }
        expectNearest(token);
    }
}

TEST(ParseNumberExtended, RoundsToTheExtendedType) {
    EXPECT_EQ(ParseNumberExtended("0.1"), 0.1L);
    EXPECT_EQ(ParseNumberExtended("+0.005"), 0.005L);
    EXPECT_EQ(ParseNumberExtended("1e400"), 1e400L);
    const auto negativeZero = ParseNumberExtended("-0");
    ASSERT_TRUE(negativeZero.has_value());
    EXPECT_TRUE(std::signbit(*negativeZero));
    EXPECT_EQ(ParseNumberExtended("1e-6000"), 0.0L);
    EXPECT_FALSE(ParseNumberExtended("1e6000").has_value());
    EXPECT_FALSE(ParseNumberExtended("12,5").has_value());
}

}  // namespace
}  // namespace vemra
