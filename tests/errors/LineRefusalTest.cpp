#include <gtest/gtest.h>

#include <string>

#include "errors/LineRefusal.h"

namespace vemra {
namespace {

TEST(LineRefusal, TheFileAndTheLineAreSaidOnceInFront) {
    struct Case {
        const char* where;
        LineRefusal refusal;
        const char* shown;
    };
    const Case cases[] = {
        {"Файл f.gsi", {148, "данные — не число"}, "Файл f.gsi, строка 148: данные — не число"},
        {"Файл f.gsi", {0, "формат не распознан"}, "Файл f.gsi: формат не распознан"},
        {"Thsys.txt", {1, "нет файла"}, "Thsys.txt, строка 1: нет файла"},
        {"лист \"t.txt\"",
         {18446744073709551615u, "x"},
         "лист \"t.txt\", строка 18446744073709551615: x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Located(c.where, c.refusal), c.shown);
    }
}

TEST(LineRefusal, AnExceptionCarriesTheLineApartFromTheText) {
    const LineRefused refused(7, "слово обрезано");
    EXPECT_EQ(refused.line(), 7u);
    EXPECT_STREQ(refused.what(), "слово обрезано");
    EXPECT_EQ(refused.Refusal().line, 7u);
    EXPECT_EQ(refused.Refusal().what, "слово обрезано");
}

}  // namespace
}  // namespace vemra
