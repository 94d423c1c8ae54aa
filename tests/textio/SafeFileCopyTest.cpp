#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "support/FaultyFileSystem.h"
#include "support/RunTimeErrorOf.h"
#include "support/TemporaryFolder.h"
#include "textio/SafeFileCopy.h"

namespace vemra {
namespace {

using test::FaultyFileSystem;
using test::FileCall;
using test::RunTimeErrorOf;

// To the 100 ns that NTFS keeps.
const FileTime kReportTime{std::chrono::sys_days{std::chrono::year{2015} / 1 / 30} +
                           std::chrono::hours{9} + std::chrono::minutes{41} +
                           std::chrono::seconds{7} + std::chrono::nanoseconds{123456700}};

class SafeFileCopyTest : public test::WorkingFolderTest {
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

    // More than one block of the copy, a Ctrl-Z inside and a last line
    // without its line end: copied as bytes, not as lines.
    const std::string kReport = std::string(5000, 'R') + "\r\n\xC2\xFB\xF7\r\n\x1A tail";
    const std::string kListing = "listing\r\n";
};

TEST_F(SafeFileCopyTest, ReplacesTheDestinationAndGivesItTheSourcesTime) {
    EXPECT_TRUE(SafeCopyFileWithTime(files_, "Vemra_v.txt", "Thlst.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), kReport);
    EXPECT_EQ(ModificationTime("Thlst.txt"), kReportTime);
    EXPECT_EQ(folder_.ReadBytes("Vemra_v.txt"), kReport);
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Thlst.txt", "Vemra_v.txt"}));
}

TEST_F(SafeFileCopyTest, CreatesAMissingDestination) {
    EXPECT_TRUE(SafeCopyFileWithTime(files_, "Vemra_v.txt", "Vemra.txt.doc"));
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt.doc"), kReport);
    EXPECT_EQ(ModificationTime("Vemra.txt.doc"), kReportTime);
}

TEST_F(SafeFileCopyTest, AFileCopiedOntoItselfIsLeftAsItIs) {
    EXPECT_TRUE(SafeCopyFileWithTime(files_, "Thlst.txt", "Thlst.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), kListing);
}

TEST_F(SafeFileCopyTest, AMissingSourceIsTriedThreeTimes10MsApart) {
    FaultyFileSystem faulty(files_);
    EXPECT_EQ(RunTimeErrorOf([&] { SafeCopyFileWithTime(faulty, "x", "Thlst.txt"); }),
              "Unable to open file \"x\"");
    EXPECT_EQ(faulty.Count(FileCall::Open), 3);
    EXPECT_EQ(faulty.Pauses(), (std::vector<std::chrono::milliseconds>{
                                   std::chrono::milliseconds{10}, std::chrono::milliseconds{10}}));
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), kListing);
}

TEST_F(SafeFileCopyTest, ASourceHeldForAMomentIsCopiedOnALaterTry) {
    FaultyFileSystem faulty(files_);
    faulty.FailCall(FileCall::Open, 1, EACCES);
    faulty.FailCall(FileCall::Open, 2, EACCES);
    EXPECT_TRUE(SafeCopyFileWithTime(faulty, "Vemra_v.txt", "Thlst.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), kReport);
}

// Every failure once the source is open leaves the destination byte for
// byte as it was and no temporary file behind. The calls of a copy onto an
// existing destination: Open 1 the source, Open 2 the check that the
// destination may be written, Open 3 the temporary file; Read the source;
// Write, Sync (twice: the copy, then the move) the temporary file; Rename it.
struct CopyFault {
    const char* name;
    FileCall kind;
    int call;
    int error;
    const char* message;
};

class SafeFileCopyFaultTest : public SafeFileCopyTest,
                              public ::testing::WithParamInterface<CopyFault> {};

TEST_P(SafeFileCopyFaultTest, LeavesTheDestinationAsItWas) {
    FaultyFileSystem faulty(files_);
    faulty.FailCall(GetParam().kind, GetParam().call, GetParam().error);
    EXPECT_EQ(RunTimeErrorOf([&] { SafeCopyFileWithTime(faulty, "Vemra_v.txt", "Thlst.txt"); }),
              GetParam().message);
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), kListing);
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Thlst.txt", "Vemra_v.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeFileCopyFaultTest,
    ::testing::Values(
        CopyFault{"DestinationHeldByAnotherProgram", FileCall::Open, 2, EACCES,
                  "Unable to create file \"Thlst.txt\""},
        CopyFault{"DestinationReadOnly", FileCall::Open, 2, EROFS,
                  "Unable to create file \"Thlst.txt\""},
        CopyFault{"TemporaryFileRefused", FileCall::Open, 3, EACCES,
                  "Unable to create file \"Thlst.txt\""},
        CopyFault{"SourceUnreadable", FileCall::Read, 1, EIO, "Unknown Run-Time error : 005"},
        CopyFault{"SourceUnreadableInItsSecondBlock", FileCall::Read, 2, EIO,
                  "Unknown Run-Time error : 005"},
        CopyFault{"DiskFull", FileCall::Write, 1, ENOSPC, "Unable to write to file \"Thlst.txt\""},
        CopyFault{"CopyDoesNotReachTheDisk", FileCall::Sync, 1, EIO,
                  "Unable to write to file \"Thlst.txt\""},
        CopyFault{"CopyCannotBeMovedOverTheDestination", FileCall::Rename, 1, EBUSY,
                  "Unable to create file \"Thlst.txt\""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SafeFileCopyTest, AShortWriteIsUnableToWrite) {
    FaultyFileSystem faulty(files_);
    faulty.ShortWrite(1, 100);
    EXPECT_EQ(RunTimeErrorOf([&] { SafeCopyFileWithTime(faulty, "Vemra_v.txt", "Thlst.txt"); }),
              "Unable to write to file \"Thlst.txt\"");
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), kListing);
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Thlst.txt", "Vemra_v.txt"}));
}

TEST_F(SafeFileCopyTest, ATimeThatCannotBeSetLeavesTheBytesCopied) {
    FaultyFileSystem faulty(files_);
    faulty.FailCall(FileCall::SetModificationTime, 1, EPERM);
    EXPECT_FALSE(SafeCopyFileWithTime(faulty, "Vemra_v.txt", "Thlst.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), kReport);
}

}  // namespace
}  // namespace vemra
