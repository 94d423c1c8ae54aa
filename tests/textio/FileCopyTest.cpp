#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/FaultyFileSystem.h"
#include "support/RunTimeErrorOf.h"
#include "support/TemporaryFolder.h"
#include "textio/FileCopy.h"

namespace vemra {
namespace {

using test::FileCall;
using test::RunTimeErrorOf;

const FileTime kReportTime{std::chrono::sys_days{std::chrono::year{2001} / 2 / 3} +
                           std::chrono::hours{4} + std::chrono::minutes{5} +
                           std::chrono::seconds{6}};

class FileCopyTest : public test::WorkingFolderTest {
  protected:
    void SetUp() override {
        folder_.WriteBytes("Vemra_v.txt", kReport);
        ASSERT_EQ(files_.SetModificationTime("Vemra_v.txt", kReportTime), 0);
        folder_.WriteBytes("Thlst.txt", kListing);
    }

    FileTime ModificationTime(std::string_view name) {
        FileStatus status;
        EXPECT_EQ(files_.Stat(name, status), 0);
        return status.modified;
    }

    // Bytes of the report in the system code page, Ctrl-Z and all.
    const std::string kReport = "\xC2\xFB\xF7\xE8\xF1\xEB\xE8\xEB\r\n\x1A tail";
    const std::string kListing = std::string(10000, 'L');
};

TEST_F(FileCopyTest, ReplacesTheDestinationAndGivesItTheSourcesTime) {
    EXPECT_TRUE(CopyFileWithTime(files_, "Vemra_v.txt", "Thlst.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), kReport);
    EXPECT_EQ(ModificationTime("Thlst.txt"), kReportTime);
    EXPECT_EQ(folder_.ReadBytes("Vemra_v.txt"), kReport);
}

TEST_F(FileCopyTest, CreatesAMissingDestinationAndCopiesAFileLargerThanOneBlock) {
    EXPECT_TRUE(CopyFileWithTime(files_, "Thlst.txt", "Vemra.txt.doc"));
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt.doc"), kListing);
    EXPECT_EQ(ModificationTime("Vemra.txt.doc"), ModificationTime("Thlst.txt"));
}

TEST_F(FileCopyTest, AMissingSourceIsTriedThreeTimes10MsApart) {
    test::FaultyFileSystem faulty(files_);
    EXPECT_EQ(RunTimeErrorOf([&] { CopyFileWithTime(faulty, "x", "Thlst.txt"); }),
              "Unable to open file \"x\"");
    EXPECT_EQ(faulty.Count(FileCall::Open), 3);
    EXPECT_EQ(faulty.Pauses(), (std::vector<std::chrono::milliseconds>{
                                   std::chrono::milliseconds{10}, std::chrono::milliseconds{10}}));
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), kListing);
}

TEST_F(FileCopyTest, ASourceHeldForAMomentIsCopiedOnALaterTry) {
    test::FaultyFileSystem faulty(files_);
    faulty.FailCall(FileCall::Open, 1, EACCES);
    faulty.FailCall(FileCall::Open, 2, EACCES);
    EXPECT_TRUE(CopyFileWithTime(faulty, "Vemra_v.txt", "Thlst.txt"));
    EXPECT_EQ(faulty.Pauses().size(), 2u);
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), kReport);
}

TEST_F(FileCopyTest, ADestinationThatCannotBeOpenedIsUnableToCreate) {
    std::filesystem::create_directory(folder_.Path() / "Vemra.txt.doc");
    EXPECT_EQ(RunTimeErrorOf([&] { CopyFileWithTime(files_, "Thlst.txt", "Vemra.txt.doc"); }),
              "Unable to create file \"Vemra.txt.doc\"");

    test::FaultyFileSystem faulty(files_);
    faulty.FailCall(FileCall::Open, 2, EACCES);  // held open by another program
    EXPECT_EQ(RunTimeErrorOf([&] { CopyFileWithTime(faulty, "Vemra_v.txt", "Thlst.txt"); }),
              "Unable to create file \"Thlst.txt\"");
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), kListing);
    EXPECT_EQ(faulty.Count(FileCall::Close), 1);  // the source was released
}

TEST_F(FileCopyTest, AWriteThatFailsOrFallsShortIsUnableToWrite) {
    struct Case {
        const char* title;
        void (*fault)(test::FaultyFileSystem&);
    };
    const Case cases[] = {
        {"short write", [](test::FaultyFileSystem& f) { f.ShortWrite(2, 100); }},
        {"disk full", [](test::FaultyFileSystem& f) { f.FailCall(FileCall::Write, 1, ENOSPC); }},
        {"close fails", [](test::FaultyFileSystem& f) { f.FailCall(FileCall::Close, 1, EIO); }},
    };
    for (const Case& c : cases) {
        test::FaultyFileSystem faulty(files_);
        c.fault(faulty);
        EXPECT_EQ(RunTimeErrorOf([&] { CopyFileWithTime(faulty, "Thlst.txt", "Vemra.txt.doc"); }),
                  "Unable to write to file \"Vemra.txt.doc\"")
            << c.title;
        EXPECT_EQ(faulty.Count(FileCall::Close), 2) << c.title;
    }
}

TEST_F(FileCopyTest, AFailedReadOfTheSourceIsTheInputOutputError) {
    test::FaultyFileSystem faulty(files_);
    faulty.FailCall(FileCall::Read, 1, EIO);
    EXPECT_EQ(RunTimeErrorOf([&] { CopyFileWithTime(faulty, "Thlst.txt", "Vemra.txt.doc"); }),
              "Unknown Run-Time error : 005");
}

TEST_F(FileCopyTest, ATimeThatCannotBeSetLeavesTheBytesCopied) {
    test::FaultyFileSystem faulty(files_);
    faulty.FailCall(FileCall::SetModificationTime, 1, EPERM);
    EXPECT_FALSE(CopyFileWithTime(faulty, "Vemra_v.txt", "Thlst.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), kReport);
}

TEST_F(FileCopyTest, AFileCopiedOntoItselfIsLeftAsItIs) {
    EXPECT_TRUE(CopyFileWithTime(files_, "Thlst.txt", "Thlst.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), kListing);
}

}  // namespace
}  // namespace vemra
