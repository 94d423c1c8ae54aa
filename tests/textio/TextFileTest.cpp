#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/FaultyFileSystem.h"
#include "support/RunTimeErrorOf.h"
#include "support/TemporaryFolder.h"
#include "textio/TextFile.h"

namespace vemra {
namespace {

using test::FileCall;
using test::RunTimeErrorOf;

class TextFileTest : public test::WorkingFolderTest {
  protected:
    void SetUp() override {
        folder_.WriteBytes("Obcat.txt", "     1\r\n");
        std::filesystem::create_directory(folder_.Path() / "folder");
    }
};

struct StateCase {
    const char* title;
    std::function<void(TextFile&)> action;
    const char* message;
};

// Operations on a handle named "Obcat.txt" (which exists) in the wrong state
// or on a file that cannot be used.
const StateCase kStateCases[] = {
    {"close of a handle never opened", [](TextFile& f) { f.Close(); }, "File not open"},
    {"close of a closed handle",
     [](TextFile& f) {
         f.OpenForReading();
         f.Close();
         f.Close();
     },
     "File not open"},
    {"write on a closed handle", [](TextFile& f) { f.WriteText("x"); }, "File not open"},
    {"end line on a closed handle", [](TextFile& f) { f.EndLine(); }, "File not open"},
    {"read on a closed handle", [](TextFile& f) { f.ReadLine(); }, "File not open"},
    {"end of data on a closed handle", [](TextFile& f) { f.EndOfData(); }, "File not open"},
    {"write on a handle open for reading",
     [](TextFile& f) {
         f.OpenForReading();
         f.WriteNumber(1.0, 8, 3);
     },
     "File not open for output"},
    {"end line on a handle open for reading",
     [](TextFile& f) {
         f.OpenForReading();
         f.EndLine();
     },
     "File not open for output"},
    {"read on a handle open for appending",
     [](TextFile& f) {
         f.OpenForAppending();
         f.ReadNumber();
     },
     "Unknown Run-Time error : 104"},
    {"next line on a handle open for writing",
     [](TextFile& f) {
         f.OpenForWriting();
         f.NextLine();
     },
     "Unknown Run-Time error : 104"},
};

TEST_F(TextFileTest, OperationsInTheWrongStateFail) {
    for (const StateCase& c : kStateCases) {
        TextFile file(files_, "Obcat.txt");
        EXPECT_EQ(RunTimeErrorOf([&] { c.action(file); }), c.message) << c.title;
    }
}

struct OpenCase {
    const char* title;
    const char* name;
    void (TextFile::*open)();
    const char* message;
};

const OpenCase kOpenCases[] = {
    {"reading a missing file", "Thdat.txt", &TextFile::OpenForReading, "File not found"},
    {"appending to a missing file", "Thdat.txt", &TextFile::OpenForAppending, "File not found"},
    {"reading a folder", "folder", &TextFile::OpenForReading, "Access denied"},
    {"writing a folder", "folder", &TextFile::OpenForWriting, "Access denied"},
    {"appending to a folder", "folder", &TextFile::OpenForAppending, "Access denied"},
    {"reading in a missing folder", "nowhere/Thdat.txt", &TextFile::OpenForReading,
     "Invalid filename"},
    {"writing in a missing folder", "nowhere/Thdat.txt", &TextFile::OpenForWriting,
     "Invalid filename"},
    {"writing under a file", "Obcat.txt/Thdat.txt", &TextFile::OpenForWriting, "Invalid filename"},
    {"an empty name", "", &TextFile::OpenForWriting, "Invalid filename"},
    {"reading an existing file", "Obcat.txt", &TextFile::OpenForReading, test::kNoError},
    {"appending to an existing file", "Obcat.txt", &TextFile::OpenForAppending, test::kNoError},
    {"writing a new file", "Thlst.txt", &TextFile::OpenForWriting, test::kNoError},
};

TEST_F(TextFileTest, OpeningReportsWhyAFileCannotBeUsed) {
    for (const OpenCase& c : kOpenCases) {
        TextFile file(files_, c.name);
        EXPECT_EQ(RunTimeErrorOf([&] { (file.*c.open)(); }), c.message) << c.title;
        EXPECT_EQ(file.IsOpen(), c.message == test::kNoError) << c.title;
    }
}

TEST_F(TextFileTest, ANameWithANulByteIsInvalid) {
    TextFile file(files_, std::string("Obcat.txt\0x", 11));
    EXPECT_EQ(RunTimeErrorOf([&] { file.OpenForReading(); }), "Invalid filename");
}

TEST_F(TextFileTest, StatesFollowTheOpenOperations) {
    TextFile file(files_, "Thlst.txt");
    EXPECT_EQ(file.GetState(), TextFile::State::Closed);
    file.OpenForWriting();
    EXPECT_EQ(file.GetState(), TextFile::State::Writing);
    file.Close();
    file.OpenForAppending();
    EXPECT_EQ(file.GetState(), TextFile::State::Appending);
    file.OpenForReading();
    EXPECT_EQ(file.GetState(), TextFile::State::Reading);
    file.Close();
    EXPECT_EQ(file.GetState(), TextFile::State::Closed);
}

TEST_F(TextFileTest, AFileHeldByAnotherProgramIsAccessDenied) {
    test::FaultyFileSystem faulty(files_);
    faulty.FailCall(FileCall::Open, 1, EACCES);
    TextFile file(faulty, "Obcat.txt");
    EXPECT_EQ(RunTimeErrorOf([&] { file.OpenForWriting(); }), "Access denied");
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), "     1\r\n");
}

TEST_F(TextFileTest, DeleteRemovesTheFileOnlyFromAClosedHandle) {
    TextFile file(files_, "Obcat.txt");
    file.OpenForReading();
    file.Delete();
    EXPECT_TRUE(folder_.Contains("Obcat.txt"));
    file.Close();
    file.Delete();
    EXPECT_FALSE(folder_.Contains("Obcat.txt"));
    EXPECT_EQ(RunTimeErrorOf([&] { file.Delete(); }), "File not found");
}

TEST_F(TextFileTest, DeleteOfAFolderIsAccessDenied) {
    TextFile file(files_, "folder");
    EXPECT_EQ(RunTimeErrorOf([&] { file.Delete(); }), "Access denied");
}

TEST_F(TextFileTest, AFullDiskIsReportedByTheWriteThatFilledTheBuffer) {
    test::FaultyFileSystem faulty(files_);
    faulty.FailCall(FileCall::Write, 2, ENOSPC);
    TextFile file(faulty, "Thlst.txt", 4);
    file.OpenForWriting();
    EXPECT_EQ(RunTimeErrorOf([&] { file.WriteText("abcd"); }), test::kNoError);
    EXPECT_EQ(RunTimeErrorOf([&] { file.WriteText("ef"); }), test::kNoError);
    EXPECT_EQ(RunTimeErrorOf([&] { file.WriteText("gh"); }), "Disk Full");
    file.Close();
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), "abcd");
}

TEST_F(TextFileTest, AShortWriteIsADiskFullReportedByTheCloseThatWroteItOut) {
    test::FaultyFileSystem faulty(files_);
    faulty.ShortWrite(1, 3);
    TextFile file(faulty, "Thlst.txt");
    file.OpenForWriting();
    file.WriteText("abcdef");
    EXPECT_EQ(RunTimeErrorOf([&] { file.Close(); }), "Disk Full");
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(faulty.Count(FileCall::Close), 1);
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), "abc");
}

TEST_F(TextFileTest, AFailedCloseIsReportedAndTheHandleIsClosed) {
    test::FaultyFileSystem faulty(files_);
    faulty.FailCall(FileCall::Close, 1, EIO);
    TextFile file(faulty, "Thlst.txt");
    file.OpenForWriting();
    file.WriteText("abc");
    EXPECT_EQ(RunTimeErrorOf([&] { file.Close(); }), "Unknown Run-Time error : 005");
    EXPECT_EQ(RunTimeErrorOf([&] { file.Close(); }), "File not open");
}

TEST_F(TextFileTest, TooManyOpenFiles) {
    test::FaultyFileSystem faulty(files_);
    faulty.FailCall(FileCall::Open, 1, EMFILE);
    TextFile file(faulty, "Obcat.txt");
    EXPECT_EQ(RunTimeErrorOf([&] { file.OpenForReading(); }), "Too many open files");
}

TEST_F(TextFileTest, TheDestructorClosesQuietlyEvenWhenTheLastWriteFails) {
    test::FaultyFileSystem faulty(files_);
    faulty.FailFrom(FileCall::Write, 1, ENOSPC);
    faulty.FailCall(FileCall::Close, 1, EIO);
    {
        TextFile file(faulty, "Thlst.txt");
        file.OpenForWriting();
        file.WriteText("abc");
    }
    EXPECT_EQ(faulty.Count(FileCall::Write), 1);
    EXPECT_EQ(faulty.Count(FileCall::Close), 1);
}

TEST_F(TextFileTest, ReopeningAnOpenHandleClosesItFirst) {
    test::FaultyFileSystem faulty(files_);
    TextFile file(faulty, "Obcat.txt");
    file.OpenForReading();
    file.OpenForAppending();
    file.WriteText("     2");
    file.OpenForReading();
    EXPECT_EQ(file.ReadLine(), "     1");
    file.NextLine();
    EXPECT_EQ(file.ReadLine(), "     2");
    file.Close();
    EXPECT_EQ(faulty.Count(FileCall::Open), 3);
    EXPECT_EQ(faulty.Count(FileCall::Close), 3);
}

}  // namespace
}  // namespace vemra
