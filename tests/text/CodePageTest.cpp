#include <gtest/gtest.h>

#include <string>

#include "errors/RunTimeError.h"
#include "numbers/NumberFormat.h"
#include "text/CodePage.h"

namespace vemra {
namespace {

// "Вычислил" in Windows-1251: В C2, ы FB, ч F7, и E8, с F1, л EB, и E8, л EB.
constexpr const char* kComputed = "Вычислил";
constexpr const char* kComputed1251 = "\xC2\xFB\xF7\xE8\xF1\xEB\xE8\xEB";

struct ToCase {
    const char* utf8;
    const char* codePage;
    const char* bytes;
};

TEST(ToCodePage, EncodesInTheGivenCodePage) {
    const ToCase cases[] = {
        {kComputed, "CP1251", kComputed1251},
        {kComputed, "1251", kComputed1251},
        {kComputed, "cp1251", kComputed1251},
        {kComputed, "WINDOWS-1251", kComputed1251},
        {"Ёё № 5", "CP1251", "\xA8\xB8 \xB9 5"},
        {"café", "1252", "caf\xE9"},
        // Characters Windows-1251 lacks become its default character.
        {"Ω", "CP1251", "?"},
        {"a中b", "CP1251", "a?b"},
        {"x😀y", "CP1251", "x?y"},
        // Invalid UTF-8: a stray byte, a lead byte without its continuation,
        // a sequence cut off at the end.
        {"a\xFF"
         "b",
         "CP1251", "a?b"},
        {"\xD0"
         "A",
         "CP1251", "?A"},
        {"a\xE4\xB8", "CP1251", "a?"},
        // Unchanged: nothing of 128 or more, or a UTF-8 code page.
        {"T1 12.5", "CP1251", "T1 12.5"},
        {kComputed, "UTF-8", kComputed},
        {kComputed, "utf8", kComputed},
        {kComputed, "65001", kComputed},
        {"a\xFF", "UTF-8", "a\xFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToCodePage(c.utf8, c.codePage), c.bytes) << c.utf8 << " to " << c.codePage;
    }
}

TEST(FromCodePage, DecodesTheCodePage) {
    EXPECT_EQ(FromCodePage(kComputed1251, "CP1251"), kComputed);
    EXPECT_EQ(FromCodePage("\xA8\xB8 \xB9 5", "1251"), "Ёё № 5");
    EXPECT_EQ(FromCodePage("T1 12.5", "CP1251"), "T1 12.5");
    EXPECT_EQ(FromCodePage("a\x98"
                           "b",
                           "CP1251"),
              "a?b");  // 0x98 is not defined in 1251
    EXPECT_EQ(FromCodePage(kComputed, "65001"), kComputed);
}

TEST(CodePage, CyrillicRoundTripsThrough1251) {
    const std::string alphabet =
        "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    const std::string encoded = ToCodePage(alphabet, "CP1251");
    EXPECT_EQ(encoded.size(), 66U);
    EXPECT_EQ(FromCodePage(encoded, "CP1251"), alphabet);
}

TEST(CodePage, FieldWidthsCountTheConvertedBytes) {
    EXPECT_EQ(RightJustify(kComputed, 20), std::string(4, ' ') + kComputed);
    EXPECT_EQ(RightJustify(ToCodePage(kComputed, "CP1251"), 20),
              std::string(12, ' ') + kComputed1251);
}

TEST(CodePage, UnknownCodePageIsAnError) {
    for (const char* text : {kComputed, "plain"}) {
        try {
            ToCodePage(text, "NO-SUCH-PAGE");
            ADD_FAILURE() << "no error for " << text;
        } catch (const RunTimeError& error) {
            EXPECT_STREQ(error.what(), "Unknown code page \"NO-SUCH-PAGE\"");
        }
    }
    try {
        FromCodePage(kComputed1251, "99999");
        ADD_FAILURE() << "no error for code page 99999";
    } catch (const RunTimeError& error) {
        EXPECT_STREQ(error.what(), "Unknown code page \"99999\"");
    }
}

#ifndef _WIN32  // Windows has no C locale code set: the ANSI code page is GetACP()
TEST(SystemCodePage, TheCLocaleCountsAsUtf8) {
    // The test program never calls setlocale, so it runs in the "C" locale,
    // whose plain ASCII set is taken as UTF-8: the report is not converted.
    EXPECT_EQ(SystemCodePage(), "UTF-8");
}
#endif

}  // namespace
}  // namespace vemra
