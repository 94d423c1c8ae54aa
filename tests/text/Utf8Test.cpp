#include <gtest/gtest.h>

#include <string>

#include "text/Utf8.h"

namespace vemra {
namespace {

struct CharacterCase {
    const char* title;
    std::string text;
    std::size_t bytes;  // of the character at the start; 0 for ill-formed
};

TEST(Utf8CharacterBytes, TellsWellFormedCharactersFromStrayBytes) {
    const CharacterCase cases[] = {
        {"ASCII letter", "T1", 1},
        {"control byte", "\x1a", 1},
        {"Cyrillic letter", "Пункт", 2},
        {"byte-order mark", "\xEF\xBB\xBF", 3},
        {"four-byte character", "\xF0\x9F\x98\x80", 4},
        {"Windows-1251 П, then у", "\xCF\xF3", 0},
        {"lead byte at the end", "\xD0", 0},
        {"continuation byte alone", "\x9F", 0},
        {"overlong two-byte form of /", "\xC0\xAF", 0},
        {"overlong three-byte form", "\xE0\x80\xAF", 0},
        {"surrogate", "\xED\xA0\x80", 0},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"three-byte form cut short", "\xE2\x82", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8CharacterBytes(c.text, 0), c.bytes) << c.title;
    }
}

TEST(IsWellFormedUtf8, HoldsForWholeTextsOnly) {
    EXPECT_TRUE(IsWellFormedUtf8(""));
    EXPECT_TRUE(IsWellFormedUtf8("пп1111  56 25 48"));
    EXPECT_FALSE(
        IsWellFormedUtf8("\xEF\xEF"
                         "1111"));                           // Windows-1251 пп
    EXPECT_FALSE(IsWellFormedUtf8("Пун\xD0"));               // a letter cut in half
    EXPECT_FALSE(IsWellFormedUtf8("Пункт \xCF\xF3 Пункт"));  // stray bytes among letters
}

}  // namespace
}  // namespace vemra
