#include <gtest/gtest.h>

#include "text/Words.h"

namespace vemra {
namespace {

struct ReverseCase {
    const char* name;
    const char* text;
    const char* reversed;
};

TEST(ReverseWords, ReversesWordsAndJoinsThemWithSingleBlanks) {
    const ReverseCase cases[] = {
        {"catalog record of the test example", "Helen    588240.000 2254100.000 325.000",
         "325.000 2254100.000 588240.000 Helen"},
        {"one word loses the blanks around it", "   pp2222  ", "pp2222"},
        {"empty text", "", ""},
        {"separators only", " \t\r\n ", ""},
        {"tabs separate words like blanks", "pp\t11\t1.5", "1.5 11 pp"},
        {"control bytes separate words",
         "a\x01"
         "b\x1f"
         "c",
         "c b a"},
        {"a name of two words", "pp 11 1 2 3", "3 2 1 11 pp"},
        {"quotes are ordinary bytes", "\"pp 1\" 1 2 3", "3 2 1 1\" \"pp"},
        {"Cyrillic bytes are word bytes", "Т1 232 31 48", "48 31 232 Т1"},
        {"sheet angle line with irregular blanks", "T7                    100 7 12", "12 7 100 T7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReverseWords(c.text), c.reversed) << c.name;
    }
}

TEST(SplitWords, LeavesNoEmptyWords) {
    const auto words = SplitWords("  a  bb   ccc ");
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0], "a");
    EXPECT_EQ(words[1], "bb");
    EXPECT_EQ(words[2], "ccc");
}

}  // namespace
}  // namespace vemra
