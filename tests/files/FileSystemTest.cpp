#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "files/LocalFileSystem.h"
#include "support/RunTimeErrorOf.h"
#include "support/TemporaryFolder.h"

namespace vemra {
namespace {

class LocalFileSystemTest : public test::WorkingFolderTest {
  protected:
    void SetUp() override {
        folder_.WriteBytes("Obcat.txt", "catalog");
        std::filesystem::create_directory(folder_.Path() / "folder");
    }

    int OpenError(std::string_view name, OpenMode mode) {
        OsFile file;
        const int error = files_.Open(name, mode, file);
        if (error == 0) {
            EXPECT_EQ(files_.Close(file), 0);
        }
        return error;
    }
};

TEST_F(LocalFileSystemTest, ExistsIsTrueOnlyForAFile) {
    EXPECT_TRUE(FileExists(files_, "Obcat.txt"));
    EXPECT_FALSE(FileExists(files_, "folder"));
    EXPECT_FALSE(FileExists(files_, "Thdat.txt"));
    EXPECT_FALSE(FileExists(files_, "nowhere/Obcat.txt"));
    EXPECT_FALSE(FileExists(files_, ""));
}

struct OpenErrorCase {
    const char* title;
    std::string name;
    OpenMode mode;
    int error;
};

TEST_F(LocalFileSystemTest, OpenReportsTheErrorOfTheContract) {
    const OpenErrorCase cases[] = {
        {"read an existing file", "Obcat.txt", OpenMode::ReadExisting, 0},
        {"append to an existing file", "Obcat.txt", OpenMode::AppendExisting, 0},
        {"read a missing file", "Thdat.txt", OpenMode::ReadExisting, ENOENT},
        {"append to a missing file", "Thdat.txt", OpenMode::AppendExisting, ENOENT},
        {"read a folder", "folder", OpenMode::ReadExisting, EISDIR},
        {"write a folder", "folder", OpenMode::WriteEmpty, EISDIR},
        {"create over an existing file", "Obcat.txt", OpenMode::CreateNew, EEXIST},
        {"create a temporary file", ".Obcat.txt.AbCd01", OpenMode::CreateTemporary, 0},
        {"a temporary file over an existing file", "Obcat.txt", OpenMode::CreateTemporary, EEXIST},
        {"a file in an existing folder", "folder/x.txt", OpenMode::WriteEmpty, 0},
        {"a missing file in an existing folder", "folder/y.txt", OpenMode::ReadExisting, ENOENT},
        {"a missing folder on the way", "nowhere/x.txt", OpenMode::ReadExisting, ENOTDIR},
        {"create in a missing folder", "nowhere/x.txt", OpenMode::WriteEmpty, ENOTDIR},
        {"a file on the way", "Obcat.txt/x.txt", OpenMode::WriteEmpty, ENOTDIR},
        {"an empty name", "", OpenMode::WriteEmpty, EINVAL},
        {"an absolute name", "/tmp/x.txt", OpenMode::WriteEmpty, EINVAL},
        {"a NUL byte", std::string("x\0y", 3), OpenMode::WriteEmpty, EINVAL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OpenError(c.name, c.mode), c.error) << c.title;
    }
    EXPECT_FALSE(folder_.Contains("x"));
}

TEST_F(LocalFileSystemTest, WritesAndReadsBytes) {
    OsFile file;
    ASSERT_EQ(files_.Open("Thlst.txt", OpenMode::WriteEmpty, file), 0);
    const std::string bytes = "line\r\n\x1A\xFF";
    const Transfer written = files_.Write(file, bytes);
    EXPECT_EQ(written.error, 0);
    EXPECT_EQ(written.bytes, bytes.size());
    EXPECT_EQ(files_.Sync(file), 0);
    EXPECT_EQ(files_.Close(file), 0);

    ASSERT_EQ(files_.Open("Thlst.txt", OpenMode::ReadExisting, file), 0);
    char buffer[64];
    const Transfer got = files_.Read(file, buffer);
    EXPECT_EQ(std::string(buffer, got.bytes), bytes);
    const Transfer end = files_.Read(file, buffer);
    EXPECT_EQ(end.bytes, 0u);
    EXPECT_EQ(end.error, 0);
    EXPECT_EQ(files_.Close(file), 0);
}

TEST_F(LocalFileSystemTest, StatAndModificationTime) {
    const FileTime time{std::chrono::sys_days{std::chrono::year{2001} / 2 / 3} +
                        std::chrono::hours{4} + std::chrono::minutes{5}};
    ASSERT_EQ(files_.SetModificationTime("Obcat.txt", time), 0);
    FileStatus status;
    ASSERT_EQ(files_.Stat("Obcat.txt", status), 0);
    EXPECT_EQ(status.kind, FileKind::File);
    EXPECT_EQ(status.modified, time);
    ASSERT_EQ(files_.Stat("folder", status), 0);
    EXPECT_EQ(status.kind, FileKind::Folder);
    EXPECT_EQ(files_.Stat("Thdat.txt", status), ENOENT);
    EXPECT_EQ(files_.SetModificationTime("Thdat.txt", time), ENOENT);
}

TEST_F(LocalFileSystemTest, RenameReplacesTheTargetAndRemoveDeletes) {
    folder_.WriteBytes(".Obcat.txt.tmp", "new catalog");
    EXPECT_EQ(files_.Rename(".Obcat.txt.tmp", "Obcat.txt"), 0);
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), "new catalog");
    EXPECT_FALSE(folder_.Contains(".Obcat.txt.tmp"));
    EXPECT_EQ(files_.SyncFolder("Obcat.txt"), 0);
    EXPECT_EQ(files_.SyncFolder("folder/x.txt"), 0);

    EXPECT_EQ(files_.Rename("missing.txt", "Obcat.txt"), ENOENT);
    EXPECT_EQ(files_.Rename("Obcat.txt", "nowhere/Obcat.txt"), ENOTDIR);
    EXPECT_EQ(files_.Remove("Obcat.txt"), 0);
    EXPECT_FALSE(folder_.Contains("Obcat.txt"));
    EXPECT_EQ(files_.Remove("Obcat.txt"), ENOENT);
    EXPECT_EQ(files_.Remove("nowhere/Obcat.txt"), ENOTDIR);
}

// The listing tells each entry's kind and time as the folder holds it.
TEST_F(LocalFileSystemTest, ListFolderGivesTheEntriesWithAPrefix) {
    const FileTime time{std::chrono::sys_days{std::chrono::year{2001} / 2 / 3}};
    folder_.WriteBytes(".Obcat.txt.AbCd01", "temporary");
    folder_.WriteBytes("folder/.Obcat.txt.AbCd02", "in the sub-folder");
    std::filesystem::create_directory(folder_.Path() / ".Obcat.txt.folder");
    ASSERT_EQ(files_.SetModificationTime(".Obcat.txt.AbCd01", time), 0);

    std::vector<FolderEntry> entries{{"stale", {}}};
    ASSERT_EQ(files_.ListFolder(".", ".Obcat.txt.", entries), 0);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].name, ".Obcat.txt.AbCd01");
    EXPECT_EQ(entries[0].status.kind, FileKind::File);
    EXPECT_EQ(entries[0].status.modified, time);
    EXPECT_EQ(entries[1].name, ".Obcat.txt.folder");
    EXPECT_EQ(entries[1].status.kind, FileKind::Folder);

    ASSERT_EQ(files_.ListFolder("folder", "", entries), 0);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].name, ".Obcat.txt.AbCd02");

    // Everything but "." and "..".
    ASSERT_EQ(files_.ListFolder(".", "", entries), 0);
    EXPECT_EQ(entries.size(), 4U);
    ASSERT_EQ(files_.ListFolder(".", "Thdat", entries), 0);
    EXPECT_TRUE(entries.empty());
}

TEST_F(LocalFileSystemTest, ListFolderReportsTheErrorOfTheContract) {
    struct Case {
        const char* title;
        std::string folder;
        int error;
    };
    const Case cases[] = {
        {"a missing folder", "missing", ENOENT},
        {"a file", "Obcat.txt", ENOTDIR},
        {"a missing folder on the way", "nowhere/folder", ENOTDIR},
        {"an empty name", "", EINVAL},
        {"an absolute name", "/tmp", EINVAL},
    };
    for (const Case& c : cases) {
        std::vector<FolderEntry> entries{{"stale", {}}};
        EXPECT_EQ(files_.ListFolder(c.folder, "", entries), c.error) << c.title;
        EXPECT_TRUE(entries.empty()) << c.title;
    }
}

#ifndef _WIN32
TEST_F(LocalFileSystemTest, ListFolderDoesNotFollowASymbolicLink) {
    std::filesystem::create_symlink("Obcat.txt", folder_.Path() / "to-file");
    std::filesystem::create_symlink("folder", folder_.Path() / "to-folder");
    std::vector<FolderEntry> entries;
    ASSERT_EQ(files_.ListFolder(".", "to-", entries), 0);
    ASSERT_EQ(entries.size(), 2U);
    for (const FolderEntry& entry : entries) {
        EXPECT_EQ(entry.status.kind, FileKind::Other) << entry.name;
    }
}
#endif

TEST_F(LocalFileSystemTest, IsRootedAtItsFolder) {
    // The test runs in some other current folder: names resolve in the
    // working folder given at construction, never in the current one.
    EXPECT_NE(std::filesystem::current_path(), folder_.Path());
    EXPECT_TRUE(FileExists(files_, "Obcat.txt"));
}

TEST(LocalFileSystem, AMissingWorkingFolderIsAnError) {
    const test::TemporaryFolder folder;
    EXPECT_EQ(test::RunTimeErrorOf([&] { LocalFileSystem files(folder.Path() / "missing"); }),
              "File not found");
}

}  // namespace
}  // namespace vemra
