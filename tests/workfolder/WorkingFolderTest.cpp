/*
 * Exercises WorkingFolder against real temporary directories: a file system whose target directory
 * can be changed while callers such as SafeRewrite keep using the same object. The tests move it
 * between folders, then check through it and directly through std::filesystem where files were
 * created, found or removed. Moves that must fail are expected to throw FolderNotOpened with an
 * errno value and to leave the previous folder in use. ProbeWritable is also tested on its own,
 * with FaultyFileSystem making chosen calls fail.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

#include "files/FileBytes.h"
#include "files/WorkingFolder.h"
#include "support/FaultyFileSystem.h"
#include "support/TemporaryFolder.h"
#include "textio/SafeRewrite.h"

namespace vemra {
namespace {

using test::FaultyFileSystem;
using test::FileCall;
using test::TemporaryFolder;

// u8string() gives char8_t units, which do not convert to std::string, so the bytes are copied one
// by one.
std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// Every call goes to the folder opened last; the folder left keeps its files
// and gets no new one, the probe included.
TEST(WorkingFolder, CommandsFollowTheFolderOpened) {
    TemporaryFolder objects;
    const std::filesystem::path first = objects.Path() / PathFromUtf8("Объект 1");
    const std::filesystem::path second = objects.Path() / PathFromUtf8("Объект 2");
    std::filesystem::create_directory(first);
    std::filesystem::create_directory(second);
    WorkingFolder folder(first);
    EXPECT_EQ(folder.Path(), Utf8(first));
    {
        // The inner block ends the rewrite before the folder changes, so no rewrite of the first
        // folder is still alive during MoveTo.
        SafeRewrite catalog(folder, "Obcat.txt");
        catalog.File().WriteText("     1");
        catalog.Commit();
    }
    folder.MoveTo(second);
    EXPECT_EQ(folder.Path(), Utf8(second));
    EXPECT_EQ(folder.FullPath("Obcat.txt"), Utf8(second / "Obcat.txt"));
    EXPECT_FALSE(FileExists(folder, "Obcat.txt"));
    // Counts directory entries from begin to end; 0 shows that MoveTo left no probe file in the
    // second folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(second),
                            std::filesystem::directory_iterator()),
              0);
    folder.MoveTo(first);
    EXPECT_EQ(ReadAllBytes(folder, "Obcat.txt"), "     1");
}

// The window's rewrites go through the working folder: the folder's listing
// passes too, so a killed rewrite's stale temporary is removed there as well.
TEST(WorkingFolder, ARewriteRemovesAStaleTemporaryOfTheFolderOpened) {
    TemporaryFolder objects;
    const std::filesystem::path second = objects.Path() / "second";
    std::filesystem::create_directory(second);
    std::filesystem::create_directory(objects.Path() / "first");
    WorkingFolder folder(objects.Path() / "first");
    folder.MoveTo(second);
    // Reaches the second folder without the working folder, so the setup does not depend on the
    // object under test.
    LocalFileSystem local(second);
    {
        OsFile stale;
        ASSERT_EQ(local.Open(".Thdat.txt.k3Zq8P", OpenMode::CreateNew, stale), 0);
        ASSERT_EQ(local.Close(stale), 0);
        // Dates the temporary an hour back, so it does not look like one that a running rewrite
        // has just created. The cast is needed because the tick of system_clock differs between
        // standard libraries.
        ASSERT_EQ(local.SetModificationTime(".Thdat.txt.k3Zq8P",
                                            std::chrono::time_point_cast<std::chrono::nanoseconds>(
                                                std::chrono::system_clock::now()) -
                                                std::chrono::hours(1)),
                  0);
    }
    SafeRewrite sheet(folder, "Thdat.txt");
    sheet.File().WriteText("pp2222");
    sheet.Commit();
    EXPECT_FALSE(std::filesystem::exists(second / ".Thdat.txt.k3Zq8P"));
    EXPECT_TRUE(std::filesystem::exists(second / "Thdat.txt"));
}

// Each case must throw and change nothing. The two error fields are equal where a single answer is
// accepted; for "missing/deeper" either ENOENT or ENOTDIR passes.
TEST(WorkingFolder, AFolderThatCannotBeOpenedLeavesTheWorkingFolder) {
    TemporaryFolder objects;
    objects.WriteBytes("Obcat.txt", "x");
    WorkingFolder folder(objects.Path());
    const std::string before = folder.Path();
    struct Case {
        std::filesystem::path path;
        int error;
        int orError;  // a folder on the way missing: as the platform tells it
    };
    const Case cases[] = {
        {objects.Path() / "missing", ENOENT, ENOENT},
        {objects.Path() / "Obcat.txt", ENOTDIR, ENOTDIR},
        {objects.Path() / "missing" / "deeper", ENOENT, ENOTDIR},
        {"", ENOENT, ENOENT},
    };
    for (const Case& c : cases) {
        try {
            folder.MoveTo(c.path);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << Utf8(c.path) << " opened";
        } catch (const FolderNotOpened& error) {
            EXPECT_TRUE(error.Error() == c.error || error.Error() == c.orError)
                << Utf8(c.path) << ": " << error.Error();
        }
        // The reported path and the folder that calls really reach are checked separately, since a
        // half-done move could change just one of them.
        EXPECT_EQ(folder.Path(), before);
        EXPECT_TRUE(FileExists(folder, "Obcat.txt"));
    }
}

// A folder the user may read but not write is refused before any command
// would fail on it; the probe leaves nothing behind.
TEST(WorkingFolder, TheProbeTellsAFolderThatCannotBeWritten) {
    TemporaryFolder objects;
    LocalFileSystem local(objects.Path());
    EXPECT_EQ(ProbeWritable(local), 0);
    EXPECT_TRUE(objects.Names().empty());
    for (const int error : {EACCES, EROFS, ENOSPC}) {
        // A new wrapper for each error keeps one round's failure from carrying over into the next.
        FaultyFileSystem faulty(local);
        faulty.FailCall(FileCall::Open, 1, error);
        EXPECT_EQ(ProbeWritable(faulty), error);
    }
    // Here the probe file can be created but not removed, and that too must be reported. It comes
    // after the check for an empty folder, which a leftover probe file would upset.
    FaultyFileSystem removeFails(local);
    removeFails.FailCall(FileCall::Remove, 1, EACCES);
    EXPECT_EQ(ProbeWritable(removeFails), EACCES);
}

#ifndef _WIN32
}  // namespace
}  // namespace vemra
#include <unistd.h>
namespace vemra {
namespace {

// Built only off Windows, as it relies on POSIX permission bits and geteuid(). The namespaces are
// closed and reopened above so that unistd.h is included at global scope.
TEST(WorkingFolder, AReadOnlyFolderIsRefused) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into a read-only folder";
    }
    TemporaryFolder objects;
    const std::filesystem::path locked = objects.Path() / "locked";
    std::filesystem::create_directory(locked);
    // Read and execute still let the owner list and enter the folder, so it is creating a file
    // that fails with EACCES.
    std::filesystem::permissions(
        locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    WorkingFolder folder(objects.Path());
    try {
        folder.MoveTo(locked);
        ADD_FAILURE() << "a read-only folder opened";
    } catch (const FolderNotOpened& error) {
        EXPECT_EQ(error.Error(), EACCES);
    }
    // Gives the owner full rights back before the temporary folder is cleaned up.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    EXPECT_EQ(folder.Path(), Utf8(objects.Path()));
}
#endif

}  // namespace
}  // namespace vemra
