#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/WrapLine.h"

namespace vemra {
namespace {

TEST(WrapLineTest, BreaksAfterTheLastBlankThatFits) {
    struct Case {
        const char16_t* line;
        std::size_t columns;
        std::vector<std::u16string> rows;
    };
    const Case cases[] = {
        {u"", 5, {u""}},
        {u"abcde", 5, {u"abcde"}},
        {u"ab cd ef", 5, {u"ab cd", u"ef"}},
        {u"abcde fg", 5, {u"abcde", u"fg"}},
        {u"abcdefghij", 4, {u"abcd", u"efgh", u"ij"}},
        {u"Углы должны быть обработаны", 12, {u"Углы должны", u"быть", u"обработаны"}},
        {u"a  b", 2, {u"a ", u"b"}},
        // A blank at the row's end is eaten; one that starts a row is kept.
        {u"abc  def", 3, {u"abc", u" de", u"f"}},
        {u"x", 1, {u"x"}},
    };
    for (const Case& c : cases) {
        const std::u16string line = c.line;
        std::vector<std::u16string> rows;
        for (const RowSpan span : WrapLine(line, c.columns)) {
            EXPECT_LE(span.count, c.columns);
            rows.push_back(line.substr(span.start, span.count));
        }
        EXPECT_EQ(rows, c.rows) << c.columns;
        // The wide form breaks the same way.
        const std::wstring wide(line.begin(), line.end());
        const std::vector<RowSpan> wideRows = WrapLine(wide, c.columns);
        ASSERT_EQ(wideRows.size(), rows.size());
    }
}

TEST(WrapLineTest, Utf16LengthCountsCharactersFromTheBytes) {
    EXPECT_EQ(Utf16Length(""), 0u);
    EXPECT_EQ(Utf16Length("T1 232"), 6u);
    EXPECT_EQ(Utf16Length("Всего"), 5u);
    EXPECT_EQ(Utf16Length("\xF0\x9D\x84\x9E"), 2u);  // above U+FFFF: a surrogate pair
}

TEST(WrapLineTest, FitsColumnsCountsCharactersNotBytes) {
    EXPECT_TRUE(FitsColumns("", 0));
    EXPECT_TRUE(FitsColumns("T1 232", 6));
    EXPECT_FALSE(FitsColumns("T1 232", 5));
    // Ten bytes, five letters.
    EXPECT_TRUE(FitsColumns("Всего", 5));
    EXPECT_FALSE(FitsColumns("Всего", 4));
    EXPECT_TRUE(FitsColumns("\xF0\x9D\x84\x9E", 2));
    EXPECT_FALSE(FitsColumns("\xF0\x9D\x84\x9E", 1));
}

}  // namespace
}  // namespace vemra
