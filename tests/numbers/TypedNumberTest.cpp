#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "errors/RunTimeError.h"
#include "numbers/TypedNumber.h"

namespace vemra {
namespace {

const NumberSeparators kPoint{".", ","};
const NumberSeparators kRussian{",", "\u00a0"};  // no-break space, two bytes

struct ConvertCase {
    const char* text;
    NumberSeparators separators;
    long double value;
};

TEST(NumberFromEdit, ConvertsWithTheRegionalSeparators) {
    const ConvertCase cases[] = {
        {" 20 ", kPoint, 20.0L},     {"0.10", kPoint, 0.1L},   {"0,10", kRussian, 0.1L},
        {"\t7.5\r\n", kPoint, 7.5L}, {"1e3", kPoint, 1000.0L}, {"-2,5e-1", kRussian, -0.25L},
        {"1,5", {",", ","}, 1.5L},  // thousands equal to the decimal separator
        {"7.5", {"", ""}, 7.5L},    // an empty decimal separator is "."
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFromEdit(c.text, c.separators), c.value) << c.text;
    }
    EXPECT_TRUE(std::signbit(NumberFromEdit("-0", kPoint)));
}

struct FailureCase {
    const char* text;
    NumberSeparators separators;
    const char* message;
};

TEST(NumberFromEdit, FailsWithTheConversionError) {
    const FailureCase cases[] = {
        {"0.10", kRussian, "\"0.10\" is an invalid float"},
        {"0,10", kPoint, "\"0,10\" is an invalid float"},
        {"1\u00a0000", kRussian, "\"1\u00a0000\" is an invalid float"},
        {"1,000", kPoint, "\"1,000\" is an invalid float"},
        {"1,2,3", kRussian, "\"1,2,3\" is an invalid float"},
        {"", kPoint, "\"\" is an invalid float"},
        {"  ", kPoint, "\"  \" is an invalid float"},
        {"abc", kPoint, "\"abc\" is an invalid float"},
        {"1 5", kPoint, "\"1 5\" is an invalid float"},
        {"1e5000", kPoint, "\"1e5000\" is an invalid float"},
    };
    for (const auto& c : cases) {
        try {
            NumberFromEdit(c.text, c.separators);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const RunTimeError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(SeparatorsFromLocale, TheCLocaleHasAPointAndNoThousandsSeparator) {
    std::setlocale(LC_NUMERIC, "C");  // the state every program starts in
    const NumberSeparators separators = SeparatorsFromLocale();
    EXPECT_EQ(separators.decimal, ".");
    EXPECT_EQ(separators.thousands, "");
}

}  // namespace
}  // namespace vemra
