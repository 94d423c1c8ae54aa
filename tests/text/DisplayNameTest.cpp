#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace vemra
