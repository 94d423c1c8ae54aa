#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <vector>

#include "errors/RunTimeError.h"
#include "support/FaultyFileSystem.h"
#include "support/RunTimeErrorOf.h"
#include "support/TemporaryFolder.h"
#include "textio/TextFile.h"

namespace vemra {
namespace {

// One reading case: the bytes of a file, the operations run on it in order,
// and what each gave. Operations: 'N' read name (8 bytes), 'L' read line,
// '#' read number, 'n' next line, 'E' end of data, 'W' skip well-formed
// data, 'V' read line as a view. Results: "utf8:1" / "utf8:0", "view:TEXT", "name:TEXT",
// "line:TEXT", "number:VALUE" (shortest decimal form, "-0" for negative
// zero), "next", "eod:0" / "eod:1", or "error:MESSAGE" for a RunTimeError.
struct ReadCase {
    const char* title;
    std::string bytes;
    std::string operations;
    std::vector<std::string> results;
};

std::string Shortest(double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string RunOne(TextFile& file, char operation) {
    try {
        switch (operation) {
            case 'N':
                return "name:" + file.ReadName();
            case 'L':
                return "line:" + file.ReadLine();
            case '#':
                return "number:" + Shortest(file.ReadNumber());
            case 'n':
                file.NextLine();
                return "next";
            case 'E':
                return file.EndOfData() ? "eod:1" : "eod:0";
            case 'W':
                return file.SkipWellFormedData() ? "utf8:1" : "utf8:0";
            case 'V':
                return "view:" + std::string(file.ReadLineView());
        }
    } catch (const RunTimeError& error) {
        return std::string("error:") + error.what();
    }
    return "unknown operation";
}

const std::string kLongNumber = "1" + std::string(254, '0');  // 255 bytes

const ReadCase kReadCases[] = {
    {"name stops before the line end and leaves it",
     "T1\r\nT2\r\n",
     "NLnNE",
     {"name:T1", "line:", "next", "name:T2", "eod:0"}},
    {"name takes 8 bytes, the next read number starts after them",
     "Helen123456 1 2 3\r\n",
     "N####E##",
     {"name:Helen123", "number:456", "number:1", "number:2", "number:3", "eod:0", "number:0",
      "error:Invalid input"}},
    {"blanks are part of the name", "  P 1   x\r\n", "NL", {"name:  P 1   ", "line:x"}},
    {"name at the end of data is empty", "", "NLE", {"name:", "line:", "eod:1"}},
    {"after skipped blanks and line ends with nothing left: 0, then the read error",
     "  12.5\r\n\r\n",
     "###",
     {"number:12.5", "number:0", "error:Invalid input"}},
    {"number with no byte at all", "", "#", {"error:Invalid input"}},
    {"number without a line end after it", "12.5", "##", {"number:12.5", "error:Invalid input"}},
    {"decimal comma", "12,5", "#", {"error:Invalid input"}},
    {"two points", "1.2.3", "#", {"error:Invalid input"}},
    {"exponent", "1e3", "#", {"number:1000"}},
    {"negative zero", "-0", "#", {"number:-0"}},
    {"a point with no fraction, a fraction with no units",
     "12. .5",
     "##",
     {"number:12", "number:0.5"}},
    {"skips tabs and control bytes across lines", "\t\x01\r\n \n\r7", "#", {"number:7"}},
    {"the byte after the token stays unread", "5 abc\r\n", "#L", {"number:5", "line: abc"}},
    {"bytes above 127 belong to the token", "12\xC2\xA0 3", "#", {"error:Invalid input"}},
    {"Ctrl-Z where the token would begin",
     "1\r\n\x1A"
     "2\r\n",
     "#E#",
     {"number:1", "eod:0", "error:Invalid input"}},
    {"Ctrl-Z after skipped blanks", "   \x1A", "#", {"error:Invalid input"}},
    {"Ctrl-Z right after a token", "1\x1A 2", "#E#", {"number:1", "eod:1", "error:Invalid input"}},
    {"a token of 255 bytes", kLongNumber + "\r\n", "#", {"number:1e+254"}},
    {"a token longer than 255 bytes", kLongNumber + "0\r\n", "#", {"error:Invalid input"}},
    {"end of data is false while only empty lines remain",
     "\r\n\r\n",
     "EnEnE",
     {"eod:0", "next", "eod:0", "next", "eod:1"}},
    {"end of data is true before a Ctrl-Z with bytes after it",
     "AB\x1A"
     "CD\r\n",
     "LEnLNE",
     {"line:AB", "eod:1", "next", "line:", "name:", "eod:1"}},
    {"Ctrl-Z in the middle of a name",
     "AB\x1A"
     "CD",
     "N",
     {"name:AB"}},
    {"LF, CR and CR LF each end a line",
     "a\nb\rc\r\nd",
     "LnLnLnLnE",
     {"line:a", "next", "line:b", "next", "line:c", "next", "line:d", "next", "eod:1"}},
    {"LF CR is two line ends",
     "\n\r",
     "LnELnE",
     {"line:", "next", "eod:0", "line:", "next", "eod:1"}},
    {"next line at the end of data does nothing", "x", "nnEL", {"next", "next", "eod:1", "line:"}},
    {"read line takes any length", std::string(5000, 'w') + "\r\nz", "nL", {"next", "line:z"}},
    {"a line as a view: the same lines, line ends and Ctrl-Z as read line",
     "a\r\nbc\nd\r\x1A"
     "e",
     "VnVnVnVE",
     {"view:a", "next", "view:bc", "next", "view:d", "next", "view:", "eod:1"}},
    {"a line as a view of any length",
     std::string(5000, 'w') + "\r\nz",
     "VnV",
     {"view:" + std::string(5000, 'w'), "next", "view:z"}},
    {"well-formed letters of two, three and four bytes up to the end",
     "\xD0\x9F\xD1\x83\xD0\xBD\xD0\xBA\xD1\x82 1\r\n\xE2\x84\x96 \xF0\x9F\x98\x80",
     "WE",
     {"utf8:1", "eod:1"}},
    {"well-formed data end at a Ctrl-Z, whatever follows it",
     std::string(13, 'a') + "\x1A\xFF",
     "WE",
     {"utf8:1", "eod:1"}},
    {"an ill-formed byte stops the skip where it stands",
     std::string(11, 'a') + "\xFF" + "b\r\n",
     "WL",
     {"utf8:0",
      "line:\xFF"
      "b"}},
    {"a letter cut by a line end, then by the end of the file",
     "\xD0\r\n\xD0",
     "WLnWL",
     {"utf8:0", "line:\xD0", "next", "utf8:0", "line:\xD0"}},
    {"a letter cut by a Ctrl-Z", "\xD0\x1A\x80", "WL", {"utf8:0", "line:\xD0"}},
    {"an overlong form and a surrogate are ill-formed",
     "\xC0\xAF \xED\xA0\x80",
     "W#",
     {"utf8:0", "error:Invalid input"}},
};

// Every case runs with buffers of 1, 2, 3 bytes and the default, so that line
// ends, tokens and Ctrl-Z fall across the buffer boundaries.
class TextReaderTest : public test::WorkingFolderTest,
                       public ::testing::WithParamInterface<std::size_t> {};

TEST_P(TextReaderTest, FieldOperationsFollowTheReadingRules) {
    for (const ReadCase& c : kReadCases) {
        folder_.WriteBytes("data.txt", c.bytes);
        TextFile file(files_, "data.txt", GetParam());
        file.OpenForReading();
        std::vector<std::string> results;
        for (const char operation : c.operations) {
            results.push_back(RunOne(file, operation));
        }
        file.Close();
        EXPECT_EQ(results, c.results) << c.title;
    }
}

INSTANTIATE_TEST_SUITE_P(BufferSizes, TextReaderTest,
                         ::testing::Values(std::size_t{1}, std::size_t{2}, std::size_t{3},
                                           TextFile::kDefaultBufferSize));

class TextReaderFileTest : public test::WorkingFolderTest {};

TEST_F(TextReaderFileTest, ReadNameTakesAsManyBytesAsAsked) {
    folder_.WriteBytes("data.txt", "Вычислил\r\n");
    TextFile file(files_, "data.txt");
    file.OpenForReading();
    EXPECT_EQ(file.ReadName(4), "Вы");  // two Cyrillic letters are four bytes
    EXPECT_EQ(file.ReadLine(), "числил");
}

TEST_F(TextReaderFileTest, ReadsANumberAtExtendedPrecision) {
    folder_.WriteBytes("data.txt", " 0.1\r\n  \r\n");
    TextFile file(files_, "data.txt");
    file.OpenForReading();
    EXPECT_EQ(file.ReadNumberExtended(), 0.1L);
    EXPECT_EQ(file.ReadNumberExtended(), 0.0L);
    EXPECT_EQ(test::RunTimeErrorOf([&] { file.ReadNumberExtended(); }), "Invalid input");
}

TEST_F(TextReaderFileTest, AFailedReadOfTheFileIsReportedByTheOperationThatNeededIt) {
    folder_.WriteBytes("data.txt", "ABCDEFGH\r\n");
    test::FaultyFileSystem faulty(files_);
    faulty.FailCall(test::FileCall::Read, 2, EIO);
    TextFile file(faulty, "data.txt", 4);
    file.OpenForReading();
    EXPECT_EQ(test::RunTimeErrorOf([&] { file.ReadLine(); }), "Unknown Run-Time error : 005");
}

}  // namespace
}  // namespace vemra
