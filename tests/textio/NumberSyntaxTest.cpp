#include <gtest/gtest.h>

#include <cmath>

#include "textio/NumberSyntax.h"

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
