#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/DisplayName.h"

namespace vemra {
namespace {

TEST(DisplayNameTest, KeepsValidUtf8AndReplacesTheRest) {
    struct Case {
        std::string name, shown;
    };
    const std::string replacement = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"T1", "T1"},
        {"Т1", "Т1"},                             // a Cyrillic letter, two bytes
        {"ТТТ\xD0", "ТТТ" + replacement},         // a name field cut inside a letter
        {"a\tb", "a" + replacement + "b"},        // control bytes break XML
        {"\xC0\xAF", replacement + replacement},  // an overlong "/"
        {"\xED\xA0\x80", replacement + replacement + replacement},  // a surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayName(c.name), c.shown) << c.name;
    }
}

TEST(CutToCharactersTest, CountsCharactersNotBytes) {
    struct Case {
        std::string text;
        int characters;
        std::string kept;
    };
    const Case cases[] = {
        {"Helen123456", 8, "Helen123"},
        {"Пункт1234", 8, "Пункт123"},  // 8 letters are 11 bytes here
        {"T1", 8, "T1"},
        {"\xE2\x82\xAC"
         "12345678",
         2,
         "\xE2\x82\xAC"
         "1"},  // a three-byte character is one
        {"abc", 0, ""},
        {"", 8, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutToCharacters(c.text, c.characters), c.kept) << c.text << " " << c.characters;
    }
}

std::string Repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// A message quotes a name or a token whole and a long line only its first
// 60 characters, cut between letters and marked with "…".
TEST(ShownInMessageTest, QuotesAtMostSixtyCharactersBetweenLetters) {
    struct Case {
        const char* title;
        std::string text, shown;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"a name", "pp1111", "pp1111"},
        {"sixty letters", Repeated("п", 60), Repeated("п", 60)},
        {"sixty-one letters", Repeated("п", 61), Repeated("п", 60) + "…"},
        {"a line of 4 MB", Repeated("a", 4 << 20), Repeated("a", 60) + "…"},
        {"letters of four bytes", Repeated("\xF0\x9F\x98\x80", 70),
         Repeated("\xF0\x9F\x98\x80", 60) + "…"},
        // Bytes that start no character are counted by the byte bound.
        {"continuation bytes only", std::string(1000, '\x80'), std::string(240, '\x80') + "…"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownInMessage(c.text), c.shown) << c.title;
    }
}

}  // namespace
}  // namespace vemra
