#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/TemporaryFolder.h"
#include "textio/TextFile.h"

namespace vemra {
namespace {

struct WriteCase {
    const char* title;
    std::function<void(TextFile&)> write;
    std::string bytes;
};

const WriteCase kWriteCases[] = {
    {"number field 14:3", [](TextFile& f) { f.WriteNumber(593669.632, 14, 3); }, "    593669.632"},
    {"a number field widens when the number is longer",
     [](TextFile& f) {
         f.WriteNumber(1234567.25, 5, 1);
         f.WriteText("|");
     },
     "1234567.3|"},
    {"negative zero and a negative value that rounds to zero",
     [](TextFile& f) {
         f.WriteNumber(-0.0, 6, 3);
         f.WriteNumber(-0.0004, 8, 3);
     },
     "-0.000  -0.000"},
    {"halves round away from zero",
     [](TextFile& f) {
         f.WriteNumber(0.125, 5, 2);
         f.WriteNumber(0.285, 5, 2);
         f.WriteNumber(2.5, 3, 0);
         f.WriteNumber(-2.5, 3, 0);
     },
     " 0.13 0.29  3 -3"},
    {"a number field of the extended type", [](TextFile& f) { f.WriteNumber(0.1L, 6, 2); },
     "  0.10"},
    {"text field counts bytes: 8 Cyrillic letters are 16 bytes",
     [](TextFile& f) { f.WriteText("Вычислил", 20); }, "    Вычислил"},
    {"text field 0 and a text longer than its field are written whole",
     [](TextFile& f) {
         f.WriteText("abc");
         f.WriteText("abcdef", 3);
     },
     "abcabcdef"},
    {"character field",
     [](TextFile& f) {
         f.WriteChar('x', 3);
         f.WriteChar('y', 1);
         f.WriteChar('z', 0);
     },
     "  xyz"},
    {"integer field",
     [](TextFile& f) {
         f.WriteInteger(-12, 5);
         f.WriteInteger(7);
         f.WriteInteger(123456, 3);
     },
     "  -127123456"},
    {"end line is CR LF",
     [](TextFile& f) {
         f.WriteText("   7");
         f.EndLine();
         f.EndLine();
     },
     "   7\r\n\r\n"},
};

// Every case runs with buffers of 1, 3 bytes and the default: the bytes in
// the file must not depend on where the buffer was written out.
class TextWriterTest : public test::WorkingFolderTest,
                       public ::testing::WithParamInterface<std::size_t> {};

TEST_P(TextWriterTest, FieldOperationsWriteExactBytes) {
    for (const WriteCase& c : kWriteCases) {
        {
            TextFile file(files_, "out.txt", GetParam());
            file.OpenForWriting();
            c.write(file);
            file.Close();
        }
        EXPECT_EQ(folder_.ReadBytes("out.txt"), c.bytes) << c.title;
    }
}

INSTANTIATE_TEST_SUITE_P(BufferSizes, TextWriterTest,
                         ::testing::Values(std::size_t{1}, std::size_t{3},
                                           TextFile::kDefaultBufferSize));

class TextWriterFileTest : public test::WorkingFolderTest {};

TEST_F(TextWriterFileTest, WritingEmptiesAnExistingFile) {
    folder_.WriteBytes("out.txt", "old content\r\n");
    TextFile file(files_, "out.txt");
    file.OpenForWriting();
    file.WriteText("new");
    file.Close();
    EXPECT_EQ(folder_.ReadBytes("out.txt"), "new");
}

TEST_F(TextWriterFileTest, AppendingGoesAfterTheLastByteAndKeepsATrailingCtrlZ) {
    folder_.WriteBytes("Thlst.txt", "A\r\n\x1A");
    TextFile file(files_, "Thlst.txt");
    file.OpenForAppending();
    file.WriteText("B", 2);
    file.EndLine();
    file.Close();
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), "A\r\n\x1A B\r\n");
}

TEST_F(TextWriterFileTest, AFileLargerThanTheBufferIsWrittenWhole) {
    std::string expected;
    {
        TextFile file(files_, "big.txt", 7);
        file.OpenForWriting();
        for (int line = 0; line < 500; ++line) {
            file.WriteInteger(line, 6);
            file.EndLine();
            expected += std::string(line < 10    ? 5
                                    : line < 100 ? 4
                                                 : 3,
                                    ' ') +
                        std::to_string(line) + "\r\n";
        }
        file.Close();
    }
    EXPECT_EQ(folder_.ReadBytes("big.txt"), expected);
}

TEST_F(TextWriterFileTest, AnAbandonedHandleKeepsWhatWasWritten) {
    {
        TextFile file(files_, "Thlst.txt");
        file.OpenForWriting();
        file.WriteText("partial");
        file.EndLine();
        // The command is abandoned here: the handle goes without Close.
    }
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), "partial\r\n");
}

TEST_F(TextWriterFileTest, WhatWasWrittenCanBeReadBack) {
    TextFile file(files_, "Vemra.txt");
    file.OpenForWriting();
    file.WriteText("T1", 8);
    file.WriteNumber(593669.632, 14, 3);
    file.WriteNumber(-2325068.457, 14, 3);
    file.EndLine();
    file.OpenForReading();  // closes the handle first, writing out the buffer
    EXPECT_EQ(file.ReadName(), "      T1");
    EXPECT_EQ(file.ReadNumber(), 593669.632);
    EXPECT_EQ(file.ReadNumber(), -2325068.457);
    file.NextLine();
    EXPECT_TRUE(file.EndOfData());
}

}  // namespace
}  // namespace vemra
