#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "support/FaultyFileSystem.h"
#include "support/RunTimeErrorOf.h"
#include "support/TemporaryFolder.h"
#include "textio/SafeRewrite.h"

namespace vemra {
namespace {

using test::FileCall;
using test::RunTimeErrorOf;

const std::string kOldCatalog = "     2\r\n      P1    100.000    200.000     0.000\r\n\x1A";
const std::vector<std::string> kOnlyTheCatalog = {"Obcat.txt"};

class SafeRewriteTest : public test::WorkingFolderTest {
  protected:
    void SetUp() override { folder_.WriteBytes("Obcat.txt", kOldCatalog); }

    // The new catalog: many small writes, so that with a small buffer the
    // file is written out in many pieces.
    static void WriteNewCatalog(TextFile& file) {
        file.WriteInteger(30, 6);
        file.EndLine();
        for (int point = 1; point <= 30; ++point) {
            file.WriteText("P" + std::to_string(point), 8);
            file.WriteNumber(100.0 * point, 14, 3);
            file.WriteNumber(200.0 * point, 14, 3);
            file.WriteNumber(0.0, 10, 3);
            file.EndLine();
        }
    }

    // The whole rewrite as a command does it; the file system may be faulty.
    static void Rewrite(FileSystem& files, std::size_t bufferSize = TextFile::kDefaultBufferSize) {
        SafeRewrite catalog(files, "Obcat.txt", bufferSize);
        WriteNewCatalog(catalog.File());
        catalog.Commit();
    }

    std::string NewCatalog() {
        LocalFileSystem files(folder_.Path());
        TextFile file(files, "expected.txt");
        file.OpenForWriting();
        WriteNewCatalog(file);
        file.Close();
        std::string bytes = folder_.ReadBytes("expected.txt");
        std::filesystem::remove(folder_.Path() / "expected.txt");
        return bytes;
    }
};

TEST_F(SafeRewriteTest, CommitReplacesTheTargetAndLeavesNoTemporaryFile) {
    const std::string expected = NewCatalog();
    Rewrite(files_);
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), expected);
    EXPECT_EQ(folder_.Names(), kOnlyTheCatalog);
}

TEST_F(SafeRewriteTest, CreatesATargetThatDidNotExist) {
    std::filesystem::remove(folder_.Path() / "Obcat.txt");
    const std::string expected = NewCatalog();
    Rewrite(files_);
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), expected);
    EXPECT_EQ(folder_.Names(), kOnlyTheCatalog);
}

TEST_F(SafeRewriteTest, CommitChecksEveryStepInOrder) {
    test::FaultyFileSystem faulty(files_);
    {
        SafeRewrite catalog(faulty, "Obcat.txt");
        catalog.File().WriteText("     0");
        catalog.File().EndLine();
        catalog.Commit();
    }
    std::vector<FileCall> calls;
    for (const auto& call : faulty.Log()) {
        calls.push_back(call.kind);
    }
    const std::vector<FileCall> expected = {
        FileCall::Open,  FileCall::Close,  // the target may be written
        FileCall::Open,                    // the temporary file is created
        FileCall::Write, FileCall::Sync,  FileCall::Close, FileCall::Rename, FileCall::SyncFolder};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(faulty.Log()[6].name, "Obcat.txt");
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), "     0\r\n");
}

TEST_F(SafeRewriteTest, TheTemporaryFileIsAHiddenNeighbourOfTheTarget) {
    std::filesystem::create_directory(folder_.Path() / "survey");
    SafeRewrite catalog(files_, "Obcat.txt");
    SafeRewrite sheet(files_, "survey/Thdat.txt");
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (const auto& [rewrite, prefix] : {std::pair{&catalog, std::string(".Obcat.txt.")},
                                          std::pair{&sheet, std::string("survey/.Thdat.txt.")}}) {
        const std::string& name = rewrite->TemporaryName();
        ASSERT_EQ(name.size(), prefix.size() + 6) << name;
        EXPECT_EQ(name.substr(0, prefix.size()), prefix);
        EXPECT_EQ(name.find_first_not_of(letters, prefix.size()), std::string::npos) << name;
        EXPECT_TRUE(folder_.Contains(name));
    }
}

TEST_F(SafeRewriteTest, WithoutCommitTheTargetStaysAsItWas) {
    {
        SafeRewrite catalog(files_, "Obcat.txt");
        WriteNewCatalog(catalog.File());
        // An early return: no Commit.
    }
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), kOldCatalog);
    EXPECT_EQ(folder_.Names(), kOnlyTheCatalog);
}

// The fault injection every rewriting command is held to: each write in
// turn fails, and each time the command is abandoned with "Disk Full", the
// catalog is byte for byte what it was and no temporary file is left. A
// buffer of 16 bytes writes the new catalog out in many pieces.
TEST_F(SafeRewriteTest, AFailedWriteAnywhereLeavesTheTargetAsItWas) {
    constexpr std::size_t kSmallBuffer = 16;
    int writes = 0;
    {
        test::FaultyFileSystem counting(files_);
        Rewrite(counting, kSmallBuffer);
        writes = counting.Count(FileCall::Write);
    }
    ASSERT_GT(writes, 50);

    for (int failing = 1; failing <= writes; ++failing) {
        folder_.WriteBytes("Obcat.txt", kOldCatalog);
        test::FaultyFileSystem faulty(files_);
        faulty.FailCall(FileCall::Write, failing, ENOSPC);
        EXPECT_EQ(RunTimeErrorOf([&] { Rewrite(faulty, kSmallBuffer); }), "Disk Full")
            << "write " << failing;
        EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), kOldCatalog) << "write " << failing;
        EXPECT_EQ(folder_.Names(), kOnlyTheCatalog) << "write " << failing;
    }
}

TEST_F(SafeRewriteTest, AFailureInAnyStepOfTheCommitLeavesTheTargetAsItWas) {
    struct Case {
        FileCall call;
        int n;
        int error;
        const char* message;
    };
    const Case cases[] = {
        {FileCall::Write, 1, ENOSPC, "Disk Full"},
#ifdef EDQUOT
        {FileCall::Write, 1, EDQUOT, "Disk Full"},
#endif
        {FileCall::Sync, 1, EIO, "Unknown Run-Time error : 005"},
        {FileCall::Close, 2, EIO, "Unknown Run-Time error : 005"},
        {FileCall::Rename, 1, EACCES, "Access denied"},
        {FileCall::Rename, 1, EBUSY, "Access denied"},
    };
    for (const Case& c : cases) {
        test::FaultyFileSystem faulty(files_);
        faulty.FailCall(c.call, c.n, c.error);
        EXPECT_EQ(RunTimeErrorOf([&] { Rewrite(faulty); }), c.message) << c.error;
        EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), kOldCatalog) << c.error;
        EXPECT_EQ(folder_.Names(), kOnlyTheCatalog) << c.error;
    }
}

TEST_F(SafeRewriteTest, AShortWriteIsADiskFullAndLeavesTheTargetAsItWas) {
    test::FaultyFileSystem faulty(files_);
    faulty.ShortWrite(1, 10);
    EXPECT_EQ(RunTimeErrorOf([&] { Rewrite(faulty); }), "Disk Full");
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), kOldCatalog);
    EXPECT_EQ(folder_.Names(), kOnlyTheCatalog);
}

TEST_F(SafeRewriteTest, AReadOnlyOrLockedTargetIsRefusedBeforeAnythingIsWritten) {
    test::FaultyFileSystem faulty(files_);
    faulty.FailCall(FileCall::Open, 1, EACCES);
    EXPECT_EQ(RunTimeErrorOf([&] { Rewrite(faulty); }), "Access denied");
    EXPECT_EQ(faulty.Count(FileCall::Write), 0);
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), kOldCatalog);
    EXPECT_EQ(folder_.Names(), kOnlyTheCatalog);
}

TEST_F(SafeRewriteTest, ATargetInAMissingFolderIsAnInvalidFilename) {
    EXPECT_EQ(RunTimeErrorOf([&] { SafeRewrite sheet(files_, "nowhere/Thdat.txt"); }),
              "Invalid filename");
}

TEST_F(SafeRewriteTest, ATakenTemporaryNameIsPassedOver) {
    // The first name tried is taken (a file left by another program): the
    // rewrite goes on with a fresh name and never touches that file.
    test::FaultyFileSystem faulty(files_);
    faulty.FailCall(FileCall::Open, 2, EEXIST);
    Rewrite(faulty);
    EXPECT_EQ(faulty.Count(FileCall::Open), 3);
    EXPECT_EQ(folder_.Names(), kOnlyTheCatalog);
}

TEST_F(SafeRewriteTest, AFolderThatCannotBeForcedToDiskIsReportedAfterTheReplacement) {
    const std::string expected = NewCatalog();
    test::FaultyFileSystem faulty(files_);
    faulty.FailCall(FileCall::SyncFolder, 1, EIO);
    EXPECT_EQ(RunTimeErrorOf([&] { Rewrite(faulty); }), "Unknown Run-Time error : 005");
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), expected);
    EXPECT_EQ(folder_.Names(), kOnlyTheCatalog);

    // A file system that cannot force a folder at all is no failure.
    test::FaultyFileSystem unable(files_);
    unable.FailCall(FileCall::SyncFolder, 1, EINVAL);
    EXPECT_EQ(RunTimeErrorOf([&] { Rewrite(unable); }), test::kNoError);
}

TEST_F(SafeRewriteTest, CommitOnAFileClosedByHandIsFileNotOpen) {
    SafeRewrite catalog(files_, "Obcat.txt");
    catalog.File().WriteText("x");
    catalog.File().Close();
    EXPECT_EQ(RunTimeErrorOf([&] { catalog.Commit(); }), "File not open");
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), kOldCatalog);
}

}  // namespace
}  // namespace vemra
