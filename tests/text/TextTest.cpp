#include <gtest/gtest.h>

#include <climits>

#include "text/Text.h"

namespace vemra {
namespace {

struct TrimCase {
    const char* text;
    const char* trimmed;
};

TEST(Trim, RemovesBlanksAndControlBytesFromBothEnds) {
    const TrimCase cases[] = {
        {"  T1\r\n", "T1"}, {"\t\x01 a b \x1f", "a b"}, {"", ""},
        {" \r\n\t ", ""},   {"Вычислил ", "Вычислил"},  // bytes of 128 and more stay
        {"\x7f", "\x7f"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trim(c.text), c.trimmed) << c.text;
    }
}

struct BoundedCase {
    const char* text;
    int byteCount;
    const char* bounded;
};

TEST(BoundedText, CutsBytesButNeverInsideALetter) {
    const BoundedCase cases[] = {
        {"Helen123456", 8, "Helen123"},
        {"T1", 8, "T1"},
        {"Вычислил", 8, "Вычи"},  // 8 bytes are 4 letters
        {"Вычислил", 7, "Выч"},   // the fourth letter would need bytes 7 and 8
        {"Вычислил", 3, "В"},
        {"1Пункт", 8, "1Пун"},  // the eighth byte falls inside к
        {"\xE2\x82\xAC"
         "12345678",
         8,
         "\xE2\x82\xAC"
         "12345"},  // a three-byte character
        {"ab\xCF\xF3\xED\xEA\xF2\xC0\xC1\xC2", 8,
         "ab\xCF\xF3\xED\xEA\xF2\xC0"},  // stray bytes count one each
        {"abc", 0, ""},
        {"abc", -1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoundedText(c.text, c.byteCount), c.bounded) << c.text << " " << c.byteCount;
    }
}

TEST(CountAsText, PlainDecimal) {
    EXPECT_EQ(CountAsText(0), "0");
    EXPECT_EQ(CountAsText(17), "17");
    EXPECT_EQ(CountAsText(-5), "-5");
    EXPECT_EQ(CountAsText(LLONG_MAX), "9223372036854775807");
    EXPECT_EQ(CountAsText(LLONG_MIN), "-9223372036854775808");
}

}  // namespace
}  // namespace vemra
