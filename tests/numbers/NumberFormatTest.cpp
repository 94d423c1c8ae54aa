#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>

#include "numbers/NumberFormat.h"

namespace vemra {
namespace {

struct DoubleCase {
    const char* name;
    double value;
    int width;
    int decimals;
    const char* field;
};

// The stored values quoted below are the exact decimal values of the
// nearest doubles; the rounding lift is f * 2^-52.
TEST(NumberField, DoubleFollowsTheNumberRule) {
    const double inf = std::numeric_limits<double>::infinity();
    const DoubleCase cases[] = {
        {"a half rounds up", 0.125, 0, 2, "0.13"},
        {"stored 2.4e-17 below the half, lifted", 0.285, 0, 2, "0.29"},
        {"stored 5.6e-18 below the half, lifted", 0.15, 0, 1, "0.2"},
        {"stored 5.5e-17 below the half, not lifted", 1.0005, 0, 3, "1.000"},
        {"stored 1.1e-16 below the half, not lifted", 1.005, 0, 2, "1.00"},
        {"stored above the half", 0.0005, 0, 3, "0.001"},
        {"no point with 0 decimals", 2.5, 0, 0, "3"},
        {"negative half away from zero", -2.5, 0, 0, "-3"},
        {"below the half", 0.4, 0, 0, "0"},
        {"negative zero keeps its sign", -0.0, 6, 3, "-0.000"},
        {"negative rounding to zero keeps its sign", -0.0004, 6, 3, "-0.000"},
        {"negative rounding to zero in 8:3", -0.0004, 8, 3, "  -0.000"},
        {"negative rounding to zero, no decimals", -0.4, 0, 0, "-0"},
        {"zero", 0.0, 5, 3, "0.000"},
        {"coordinate in 14:3", 593669.632, 14, 3, "    593669.632"},
        {"seven digits widen a 5:1 field", 1234567.84, 5, 1, "1234567.8"},
        {"coordinate rounded up", 6065432.1049, 14, 3, "   6065432.105"},
        {"seconds carry into the integer part", 59.96, 0, 1, "60.0"},
        {"fraction carries", 0.99999, 0, 2, "1.00"},
        {"negative seconds", -24.23, 7, 2, " -24.23"},
        {"small negative degrees", -0.0067306, 0, 7, "-0.0067306"},
        {"fifteen decimals", 0.1, 0, 15, "0.100000000000000"},
        {"leading zeros are not significant", 1e-5, 0, 15, "0.000010000000000"},
        {"15 integer digits: rounded at the units", 123456789012345.67, 0, 2, "123456789012346.00"},
        {"15 integer digits carry to 16", 999999999999999.9, 0, 1, "1000000000000000.0"},
        {"digit limit inside the fraction", 1234567.123456789, 0, 15, "1234567.123456790000000"},
        {"digit limit in the integer part", 1234567890123456789.0, 0, 0, "1234567890123460000"},
        {"10^36 is written with an exponent", 1e36, 0, 3, "1.000E+036"},
        {"exponent form", 1.5e40, 12, 3, "  1.500E+040"},
        {"exponent form, mantissa stored 8.5e-18 below the half", -1.25e50, 0, 1, "-1.3E+050"},
        {"mantissa carries into the exponent", 9.9996e40, 0, 3, "1.000E+041"},
        {"exponent form without decimals", 2e300, 0, 0, "2E+300"},
        {"largest double, 15 significant digits", DBL_MAX, 0, 15, "1.797693134862320E+308"},
        {"plus infinity", inf, 6, 3, "  +Inf"},
        {"minus infinity", -inf, 0, 3, "-Inf"},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 5, 2, "  Nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberField(c.value, c.width, c.decimals), c.field) << c.name;
    }
}

struct ExtendedCase {
    const char* name;
    long double value;
    int decimals;
    const char* text;
};

TEST(FormatFixed, ExtendedUsesItsOwnLiftAndDigitLimit) {
    const ExtendedCase cases[] = {
        {"a half rounds up", 0.125L, 2, "0.13"},
        {"0.285 to extended precision", 0.285L, 2, "0.29"},
        // The double 0.285 lies 2.4e-17 below the half; the extended lift,
        // f * 2^-63, is only 3e-20.
        {"the double 0.285 widened", static_cast<long double>(0.285), 2, "0.28"},
        {"negative zero", -0.0L, 3, "-0.000"},
        {"18 significant digits", 1234567.123456789L, 15, "1234567.123456789000000"},
        {"18 integer digits: rounded at the units", 123456789012345678.9L, 1,
         "123456789012345679.0"},
        {"digit limit in the integer part", 1234567890123456789012.0L, 0, "1234567890123456790000"},
        {"four-digit exponent", 1e4000L, 2, "1.00E+4000"},
        {"minus infinity", -std::numeric_limits<long double>::infinity(), 3, "-Inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.name;
    }
    EXPECT_EQ(NumberField(0.125L, 8, 3), "   0.125");
}

TEST(FormatFixed, DecimalsOutsideTheRangeAreClamped) {
    EXPECT_EQ(FormatFixed(2.5, -1), "3");
    EXPECT_EQ(FormatFixed(0.5, 20), "0.500000000000000");
}

struct JustifyCase {
    const char* text;
    int width;
    const char* field;
};

TEST(RightJustify, CountsBytesAndWidensWhenTooLong) {
    const JustifyCase cases[] = {
        {"abc", 5, "  abc"}, {"abc", 3, "abc"}, {"abcdef", 3, "abcdef"},          {"abc", 0, "abc"},
        {"abc", -2, "abc"},  {"", 2, "  "},     {"Вычислил", 20, "    Вычислил"},  // 16 bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RightJustify(c.text, c.width), c.field) << c.text << " in " << c.width;
    }
}

}  // namespace
}  // namespace vemra
