#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TemporaryFolder.h"
#include "textio/FileLines.h"
#include "textio/InputFile.h"
#include "textio/TextFile.h"

namespace vemra {
namespace {

using Lines = std::vector<std::string>;
using Kind = InputVerdict::Kind;

struct VerdictCase {
    const char* title;
    Lines lines;
    const char* codePage;
    Kind kind;
    const char* message;
};

TEST(JudgeInputLines, ReadsUtf8AsItIsConvertsTheCodePageAndRefusesTheRest) {
    const VerdictCase cases[] = {
        {"ASCII", {"pp2222", "T1 232 31 48"}, "CP1251", Kind::Utf8, ""},
        {"UTF-8 letters", {"пп2222"}, "UTF-8", Kind::Utf8, ""},
        {"Windows-1251 letters",
         {"5",
          "\xEF\xEF"
          "2222"},
         "CP1251",
         Kind::Convert,
         "Файл Thdat.txt был в кодировке Windows-1251 и преобразован в UTF-8"},
        {"code page given by number",
         {"\xD2"
          "1"},
         "1251",
         Kind::Convert,
         "Файл Thdat.txt был в кодировке Windows-1251 и преобразован в UTF-8"},
        {"another code page keeps its name",
         {"\xD2"
          "1"},
         "KOI8-R",
         Kind::Convert,
         "Файл Thdat.txt был в кодировке KOI8-R и преобразован в UTF-8"},
        {"no code page to read it in",
         {"pp2222", "",
          "\xD2"
          "1 232 31 48"},
         "UTF-8",
         Kind::Refuse,
         "Файл Thdat.txt записан не в кодировке UTF-8 (строка 3), а системная кодировка — "
         "UTF-8, поэтому прочитать его нельзя. Файл не изменён. Сохраните его в текстовом "
         "редакторе в кодировке UTF-8 и повторите команду."},
        {"UTF-8 letters and stray bytes",
         {"пп2222", "Т1 1 2 3", "\xCF\xF3\xED\xEA\xF2 1 2 3"},
         "CP1251",
         Kind::Refuse,
         "В файле Thdat.txt есть и буквы в кодировке UTF-8, и байты другой кодировки (строка "
         "3), поэтому прочитать его нельзя. Файл не изменён. Исправьте эту строку или "
         "сохраните весь файл в кодировке UTF-8 и повторите команду."},
        {"a letter cut in half by an old normalisation",
         {" 1Пун\xD0 201  3 36"},
         "CP1251",
         Kind::Refuse,
         "В файле Thdat.txt есть и буквы в кодировке UTF-8, и байты другой кодировки (строка "
         "1), поэтому прочитать его нельзя. Файл не изменён. Исправьте эту строку или "
         "сохраните весь файл в кодировке UTF-8 и повторите команду."},
    };
    for (const auto& c : cases) {
        const InputVerdict verdict = JudgeInputLines("Thdat.txt", c.lines, c.codePage);
        EXPECT_EQ(verdict.kind, c.kind) << c.title;
        EXPECT_EQ(verdict.message, c.message) << c.title;
        EXPECT_EQ(verdict.decoding.Converts(), c.kind == Kind::Convert) << c.title;
    }
}

TEST(InputDecoding, ConvertsFromTheCodePageOrLeavesTheLine) {
    EXPECT_EQ(InputDecoding().Decode("\xEF\xEF"
                                     "2222"),
              "\xEF\xEF"
              "2222");
    EXPECT_EQ(InputDecoding("CP1251").Decode("\xEF\xEF"
                                             "2222"),
              "пп2222");
    EXPECT_EQ(InputDecoding("CP1251").Decode("T1 232"), "T1 232");
}

class ByteOrderMarkTest : public test::WorkingFolderTest {};

// The mark may straddle any buffer boundary; a file that only begins like
// the mark keeps its bytes.
TEST_F(ByteOrderMarkTest, IsPassedOverAtTheStartOnly) {
    struct Case {
        const char* title;
        std::string bytes;
        const char* firstLine;
    };
    const Case cases[] = {
        {"mark, then the first line", "\xEF\xBB\xBFpp2222\r\nx", "pp2222"},
        {"mark alone", "\xEF\xBB\xBF", ""},
        {"no mark", "pp2222\r\n", "pp2222"},
        {"the first two bytes of a mark",
         "\xEF\xBB"
         "pp",
         "\xEF\xBB"
         "pp"},
        {"a second mark is text",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "a",
         "\xEF\xBB\xBF"
         "a"},
        {"shorter than a mark", "\xEF", "\xEF"},
    };
    for (const auto& c : cases) {
        folder_.WriteBytes("f.txt", c.bytes);
        for (std::size_t buffer : {1, 2, 3, 4, 4096}) {
            TextFile file(files_, "f.txt", buffer);
            file.OpenForReading();
            file.SkipByteOrderMark();
            EXPECT_EQ(file.ReadLine(), c.firstLine) << c.title << ", buffer " << buffer;
            file.Close();
        }
    }
}

TEST_F(ByteOrderMarkTest, IsKeptOnceReadingHasBegun) {
    folder_.WriteBytes("f.txt",
                       "\xEF\xBB\xBF"
                       "a");
    TextFile file(files_, "f.txt");
    file.OpenForReading();
    EXPECT_FALSE(file.EndOfData());
    file.SkipByteOrderMark();
    EXPECT_EQ(file.ReadLine(),
              "\xEF\xBB\xBF"
              "a");
    file.Close();
}

TEST_F(ByteOrderMarkTest, LoadLinesKeepsItUnlessToldToSkipIt) {
    folder_.WriteBytes("f.txt",
                       "\xEF\xBB\xBF"
                       "a\r\nb\r\n");
    EXPECT_EQ(LoadLines(files_, "f.txt"), (Lines{"\xEF\xBB\xBF"
                                                 "a",
                                                 "b"}));
    EXPECT_EQ(LoadLines(files_, "f.txt", ByteOrderMark::Skip), (Lines{"a", "b"}));
}

TEST_F(ByteOrderMarkTest, InputLinesAreShownWithoutTheMarkAndInUtf8) {
    struct Case {
        const char* title;
        std::string bytes;
        const char* codePage;
        Lines shown;
    };
    const Case cases[] = {
        {"mark",
         "\xEF\xBB\xBF"
         "пп2222\r\n",
         "CP1251",
         {"пп2222"}},
        {"Windows-1251",
         "\xEF\xEF"
         "2222\r\n\xD2"
         "1\r\n",
         "CP1251",
         {"пп2222", "Т1"}},
        {"Windows-1251 after a mark",
         "\xEF\xBB\xBF\xEF\xEF"
         "2222",
         "CP1251",
         {"пп2222"}},
        {"refused: shown as it stands",
         "\xEF\xEF"
         "2222",
         "UTF-8",
         {"\xEF\xEF"
          "2222"}},
    };
    for (const auto& c : cases) {
        folder_.WriteBytes("Thdat.txt", c.bytes);
        EXPECT_EQ(LoadInputLines(files_, "Thdat.txt", c.codePage), c.shown) << c.title;
        EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), c.bytes) << c.title;
    }
}

}  // namespace
}  // namespace vemra
