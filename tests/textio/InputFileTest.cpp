#include <gtest/gtest.h>

#include <exception>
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

// The data end at the first Ctrl-Z. Old editors wrote one, or a run of
// them, at the end of a file: that is accepted. Anything else after it would
// be lost by a rewrite, so the file is refused, naming the Ctrl-Z's line.
struct CtrlZCase {
    const char* title;
    std::string bytes;
    Kind kind;
    int line;  // of the refusal
};

class CtrlZVerdict : public test::WorkingFolderTest {};

TEST_F(CtrlZVerdict, DataAfterACtrlZAreRefusedNamingItsLine) {
    const std::string utf16Sheet(
        "\xFF\xFEp\0p\0\r\0\n\0\x1A\0T\0"
        "1\0",
        16);
    const CtrlZCase cases[] = {
        {"a Ctrl-Z at the end", "pp2222\r\npp4444\r\n\x1A", Kind::Utf8, 0},
        {"a run of them, blanks and line ends", "pp2222\r\n\x1A\x1A \t\r\n\x1A\n", Kind::Utf8, 0},
        {"a Ctrl-Z ending the last line", "pp2222\r\npp4444\x1A", Kind::Utf8, 0},
        {"a line after it", "pp2222\r\n125.122\r\n\x1A\r\nT1 232 31 48\r\n", Kind::Refuse, 3},
        {"the rest of its line",
         "pp2222\r\npp11\x1A"
         "11 56 25 48\r\n",
         Kind::Refuse, 2},
        {"after a mark and LF line ends", "\xEF\xBB\xBFpp2222\n\n\x1A\x1Ax", Kind::Refuse, 3},
        {"in the code page", "\xEF\xEF\r\n\x1A\xEF", Kind::Refuse, 2},
        {"in UTF-16", utf16Sheet, Kind::Refuse, 2},
        {"in UTF-16, a unit that is not well-formed", std::string("\xFF\xFEp\0\x1A\0\x00\xD8", 8),
         Kind::Refuse, 1},
    };
    for (const CtrlZCase& c : cases) {
        SCOPED_TRACE(c.title);
        folder_.WriteBytes("Thdat.txt", c.bytes);
        const InputVerdict verdict = JudgeInputFile(files_, "Thdat.txt", "CP1251");
        if (c.kind == Kind::Refuse) {
            EXPECT_EQ(verdict.kind, Kind::Refuse);
            EXPECT_EQ(verdict.message,
                      "Файл Thdat.txt, строка " + std::to_string(c.line) +
                          ": после символа конца файла (Ctrl-Z) в нём есть ещё данные, а "
                          "программа читает файл только до этого символа, поэтому они были бы "
                          "потеряны. Файл не изменён. Удалите этот символ в текстовом редакторе "
                          "и повторите команду.");
        } else {
            EXPECT_NE(verdict.kind, Kind::Refuse) << verdict.message;
        }
    }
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

// A UTF-16 file is read as its text in UTF-8, whatever the buffer: a unit,
// a surrogate pair and the mark may be cut by any refill. A unit that is not
// well-formed fails the read at the end of the data before it, not after.
TEST_F(ByteOrderMarkTest, AUtf16FileIsReadAsItsTextInUtf8) {
    struct Case {
        const char* title;
        std::string bytes;
        Lines lines;  // or, empty, the read error
    };
    const Case cases[] = {
        {"little-endian",
         std::string("\xFF\xFE\x3F\x04\x3F\x04\x32\x00\r\x00\n\x00\x22\x04\x31\x00", 16),
         {"пп2", "Т1"}},
        {"big-endian, CR and LF",
         std::string("\xFE\xFF\x00\x61\x00\r\x00\x62\x00\n", 10),
         {"a", "b"}},
        // U+041A, U+040D and U+040A have the bytes of Ctrl-Z, CR and LF.
        {"letters with the bytes of the stops",
         std::string("\xFF\xFE\x1A\x04\x0D\x04\x0A\x04", 8),
         {"\xD0\x9A\xD0\x8D\xD0\x8A"}},
        {"a surrogate pair",
         std::string("\xFF\xFE\x3D\xD8\x00\xDE\x21\x00", 8),
         {"\xF0\x9F\x98\x80!"}},
        {"the data end at U+001A", std::string("\xFF\xFE\x61\x00\x1A\x00\x00\xD8\x00", 9), {"a"}},
        {"a second mark is text",
         std::string("\xFF\xFE\xFF\xFE\x61\x00", 6),
         {"\xEF\xBB\xBF"
          "a"}},
        {"an odd last byte", std::string("\xFF\xFE\x61\x00\x62", 5), {}},
        {"a low surrogate alone", std::string("\xFE\xFF\xDC\x00", 4), {}},
    };
    for (const auto& c : cases) {
        folder_.WriteBytes("f.txt", c.bytes);
        for (std::size_t buffer : {1, 2, 3, 5, 4096}) {
            TextFile file(files_, "f.txt", buffer);
            file.OpenForReadingUtf16(c.bytes[0] == '\xFF' ? Utf16Order::LittleEndian
                                                          : Utf16Order::BigEndian);
            Lines lines;
            try {
                file.SkipByteOrderMark();
                while (!file.EndOfData()) {
                    lines.push_back(file.ReadLine());
                    file.NextLine();
                }
            } catch (const std::exception& error) {
                EXPECT_STREQ(error.what(), "Invalid input") << c.title;
                lines.clear();
            }
            file.Close();
            EXPECT_EQ(lines, c.lines) << c.title << ", buffer " << buffer;
        }
    }
}

}  // namespace
}  // namespace vemra
