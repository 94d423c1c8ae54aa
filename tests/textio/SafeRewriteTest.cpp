#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include "support/FaultyFileSystem.h"
#include "support/MemoryFileSystem.h"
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
        FileCall::Open,       FileCall::Close,  // the target may be written
        FileCall::Open,                         // the temporary file is created
        FileCall::ListFolder,                   // the stale ones are looked for
        FileCall::Write,      FileCall::Sync,      FileCall::Close,
        FileCall::Rename,     FileCall::SyncFolder};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(faulty.Log()[3].name, ".");
    EXPECT_EQ(faulty.Log()[7].name, "Obcat.txt");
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

// Stale temporary files: what a command killed between creating its
// temporary file and the rename left behind.

using namespace std::chrono_literals;

FileTime Now() {
    return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
}

constexpr auto kStale = SafeRewrite::kStaleTemporaryAge + 1min;

struct LeftFileCase {
    const char* title;
    std::string name;
    std::chrono::nanoseconds age;  // of its modification time, before the rewrite
    bool folder;                   // a folder of that name rather than a file
    bool removed;
};

TEST_F(SafeRewriteTest, TheRewriteRemovesOnlyTheStaleTemporaryFilesOfItsTarget) {
    const LeftFileCase cases[] = {
        {"a stale temporary file", ".Thdat.txt.Ab3dE9", kStale, false, true},
        {"digits only", ".Thdat.txt.000000", kStale, false, true},
        {"a week old", ".Thdat.txt.zzzzzz", std::chrono::hours{24 * 7}, false, true},
        {"just past the age", ".Thdat.txt.Old001", SafeRewrite::kStaleTemporaryAge + 1s, false,
         true},
        {"just within the age", ".Thdat.txt.New001", SafeRewrite::kStaleTemporaryAge - 1s, false,
         false},
        {"fresh: another command may be writing it", ".Thdat.txt.New002", 1min, false, false},
        {"from the future", ".Thdat.txt.New003", -1h, false, false},
        {"another suffix", ".Thdat.txt.bak", kStale, false, false},
        {"seven characters", ".Thdat.txt.ABCDEFG", kStale, false, false},
        {"five characters", ".Thdat.txt.ABCDE", kStale, false, false},
        {"a character outside the alphabet", ".Thdat.txt.AB-DEF", kStale, false, false},
        {"six bytes, not six letters", ".Thdat.txt.ABCD\xC3\xA9", kStale, false, false},
        {"no leading dot", "Thdat.txt.ABCDEF", kStale, false, false},
        {"two leading dots", "..Thdat.txt.ABCDEF", kStale, false, false},
        {"another case", ".thdat.txt.ABCDEF", kStale, false, false},
        {"a temporary file of another target", ".Obcat.txt.ABCDEF", kStale, false, false},
        {"a temporary file of a longer name", ".Thdat.txt.bak.ABCDEF", kStale, false, false},
        {"a folder named like one", ".Thdat.txt.Folder", kStale, true, false},
    };
    // Made and looked for through the file system under test, which takes
    // every name as UTF-8 on every platform.
    for (const LeftFileCase& c : cases) {
        if (c.folder) {
            std::filesystem::create_directory(folder_.Path() / c.name);
        } else {
            TextFile left(files_, c.name);
            left.OpenForWriting();
            left.WriteText("left");
            left.Close();
        }
        ASSERT_EQ(files_.SetModificationTime(c.name, Now() - c.age), 0) << c.title;
    }

    SafeRewrite sheet(files_, "Thdat.txt");
    for (const LeftFileCase& c : cases) {
        FileStatus status;
        EXPECT_EQ(files_.Stat(c.name, status) == 0, !c.removed) << c.title;
    }
    sheet.File().WriteText("pp2222");
    sheet.Commit();
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), "pp2222");
}

TEST_F(SafeRewriteTest, TheAgeIsTakenFromTheFolderClockAtTheNewTemporaryFile) {
    // In memory the clock moves a nanosecond a write: the new temporary file
    // gets NextTime(), and a file exactly kStaleTemporaryAge older stays.
    test::MemoryFileSystem memory;
    memory.Put("Obcat.txt", kOldCatalog);
    memory.Put(".Obcat.txt.AtAge0", "left");
    memory.Put(".Obcat.txt.Past00", "left");
    const FileTime created = memory.NextTime();
    ASSERT_EQ(
        memory.SetModificationTime(".Obcat.txt.AtAge0", created - SafeRewrite::kStaleTemporaryAge),
        0);
    ASSERT_EQ(memory.SetModificationTime(".Obcat.txt.Past00",
                                         created - SafeRewrite::kStaleTemporaryAge - 1ns),
              0);
    Rewrite(memory);
    EXPECT_EQ(memory.Names(), (std::vector<std::string>{".Obcat.txt.AtAge0", "Obcat.txt"}));
}

TEST_F(SafeRewriteTest, StaleTemporaryFilesInTheTargetsFolderGo) {
    std::filesystem::create_directory(folder_.Path() / "survey");
    folder_.WriteBytes("survey/.Thdat.txt.Ab3dE9", "left");
    folder_.WriteBytes(".Thdat.txt.Ab3dE9", "left in the working folder");
    for (const char* name : {"survey/.Thdat.txt.Ab3dE9", ".Thdat.txt.Ab3dE9"}) {
        ASSERT_EQ(files_.SetModificationTime(name, Now() - kStale), 0);
    }
    SafeRewrite sheet(files_, "survey/Thdat.txt");
    EXPECT_FALSE(folder_.Contains("survey/.Thdat.txt.Ab3dE9"));
    EXPECT_TRUE(folder_.Contains(".Thdat.txt.Ab3dE9"));
    EXPECT_TRUE(folder_.Contains(sheet.TemporaryName()));
}

// A failure to list the folder or to remove a stale file is passed over:
// the rewrite goes on, and what could not be removed stays.
TEST_F(SafeRewriteTest, TidyingThatFailsNeverFailsTheRewrite) {
    struct Case {
        const char* title;
        FileCall call;
        bool persistent;
        int error;
        std::size_t left;  // stale files left of two
    };
    const Case cases[] = {
        {"the folder cannot be listed", FileCall::ListFolder, false, EACCES, 2},
        {"the listing runs out of descriptors", FileCall::ListFolder, false, EMFILE, 2},
        {"no stale file can be removed", FileCall::Remove, true, EACCES, 2},
        {"the first one cannot be removed", FileCall::Remove, false, EBUSY, 1},
    };
    const std::string expected = NewCatalog();
    for (const Case& c : cases) {
        folder_.WriteBytes("Obcat.txt", kOldCatalog);
        for (const char* name : {".Obcat.txt.Stale1", ".Obcat.txt.Stale2"}) {
            folder_.WriteBytes(name, "left");
            ASSERT_EQ(files_.SetModificationTime(name, Now() - kStale), 0);
        }
        test::FaultyFileSystem faulty(files_);
        if (c.persistent) {
            faulty.FailFrom(c.call, 1, c.error);
        } else {
            faulty.FailCall(c.call, 1, c.error);
        }
        EXPECT_EQ(RunTimeErrorOf([&] { Rewrite(faulty); }), test::kNoError) << c.title;
        EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), expected) << c.title;
        const std::vector<std::string> names = folder_.Names();
        EXPECT_EQ(names.size(), 1 + c.left) << c.title;
        EXPECT_TRUE(std::all_of(names.begin(), names.end(), [](const std::string& name) {
            return name == "Obcat.txt" || name.starts_with(".Obcat.txt.Stale");
        })) << c.title;
        for (const std::string& name : names) {
            if (name != "Obcat.txt") {
                std::filesystem::remove(folder_.Path() / name);
            }
        }
    }
}

#ifndef _WIN32
// A symbolic link named like a stale temporary file is not the program's: it
// stays, and so does the stale-looking file it points at.
TEST_F(SafeRewriteTest, ASymbolicLinkNamedLikeATemporaryFileStays) {
    folder_.WriteBytes("survey.txt", "the user's");
    ASSERT_EQ(files_.SetModificationTime("survey.txt", Now() - kStale), 0);
    std::filesystem::create_symlink("survey.txt", folder_.Path() / ".Thdat.txt.Link01");
    std::filesystem::create_symlink("missing.txt", folder_.Path() / ".Thdat.txt.Link02");
    for (const char* link : {".Thdat.txt.Link01", ".Thdat.txt.Link02"}) {
        const auto old = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() -
                                                              std::chrono::hours{1});
        struct timespec times[2] = {{old, 0}, {old, 0}};
        ASSERT_EQ(
            ::utimensat(AT_FDCWD, (folder_.Path() / link).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    {
        SafeRewrite sheet(files_, "Thdat.txt");
        sheet.Commit();
    }
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{".Thdat.txt.Link01", ".Thdat.txt.Link02",
                                                         "Obcat.txt", "Thdat.txt", "survey.txt"}));
    EXPECT_TRUE(std::filesystem::is_symlink(folder_.Path() / ".Thdat.txt.Link01"));
    EXPECT_EQ(folder_.ReadBytes("survey.txt"), "the user's");
}
#endif

TEST_F(SafeRewriteTest, AFileSystemThatCannotListFoldersStillRewrites) {
    // The base class's listing: ENOTSUP.
    class Unlisted final : public FileSystem {
      public:
        explicit Unlisted(FileSystem& real) : real_(real) {}
        int Open(std::string_view n, OpenMode m, OsFile& f) override { return real_.Open(n, m, f); }
        Transfer Read(OsFile f, std::span<char> b) override { return real_.Read(f, b); }
        Transfer Write(OsFile f, std::span<const char> b) override { return real_.Write(f, b); }
        int Sync(OsFile f) override { return real_.Sync(f); }
        int Close(OsFile f) override { return real_.Close(f); }
        int Stat(std::string_view n, FileStatus& s) override { return real_.Stat(n, s); }
        int SetModificationTime(std::string_view n, FileTime t) override {
            return real_.SetModificationTime(n, t);
        }
        int Remove(std::string_view n) override { return real_.Remove(n); }
        int Rename(std::string_view f, std::string_view t) override { return real_.Rename(f, t); }
        int SyncFolder(std::string_view n) override { return real_.SyncFolder(n); }
        void Pause(std::chrono::milliseconds) override {}

      private:
        FileSystem& real_;
    };
    folder_.WriteBytes(".Obcat.txt.Stale1", "left");
    ASSERT_EQ(files_.SetModificationTime(".Obcat.txt.Stale1", Now() - kStale), 0);
    Unlisted unlisted(files_);
    std::vector<FolderEntry> entries{{"x", {}}};
    EXPECT_EQ(unlisted.ListFolder(".", "", entries), ENOTSUP);
    EXPECT_TRUE(entries.empty());
    Rewrite(unlisted);
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), NewCatalog());
    EXPECT_TRUE(folder_.Contains(".Obcat.txt.Stale1"));
}

}  // namespace
}  // namespace vemra
