// LocalFileSystem on Windows: the hidden attribute of a temporary file, from
// its creation to the rename that puts it in place of the user's file.

#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "files/LocalFileSystem.h"
#include "support/TemporaryFolder.h"
#include "textio/SafeRewrite.h"

namespace vemra {
namespace {

class WindowsFileSystemTest : public test::WorkingFolderTest {
  protected:
    bool IsHidden(std::string_view name) const {
        const std::filesystem::path path = folder_.Path() / std::filesystem::path(name);
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << name;
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    }
};

// Names without a leading dot: wine shows a Unix dot-file as hidden by itself.
TEST_F(WindowsFileSystemTest, ATemporaryFileIsHiddenUntilItIsRenamed) {
    folder_.WriteBytes("Obcat.txt", "old catalog");
    OsFile file;
    ASSERT_EQ(files_.Open("new-catalog.tmp", OpenMode::CreateTemporary, file), 0);
    EXPECT_TRUE(IsHidden("new-catalog.tmp"));
    ASSERT_EQ(files_.Write(file, std::string_view("new catalog")).error, 0);
    ASSERT_EQ(files_.Close(file), 0);
    EXPECT_TRUE(IsHidden("new-catalog.tmp"));

    ASSERT_EQ(files_.Rename("new-catalog.tmp", "Obcat.txt"), 0);
    EXPECT_FALSE(IsHidden("Obcat.txt"));
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), "new catalog");

    // A plain new file is not hidden.
    ASSERT_EQ(files_.Open("probe.tmp", OpenMode::CreateNew, file), 0);
    ASSERT_EQ(files_.Close(file), 0);
    EXPECT_FALSE(IsHidden("probe.tmp"));
}

TEST_F(WindowsFileSystemTest, AFailedRenameLeavesTheTemporaryFileHidden) {
    OsFile file;
    ASSERT_EQ(files_.Open("new-catalog.tmp", OpenMode::CreateTemporary, file), 0);
    ASSERT_EQ(files_.Close(file), 0);
    EXPECT_EQ(files_.Rename("new-catalog.tmp", "nowhere/Obcat.txt"), ENOTDIR);
    EXPECT_TRUE(IsHidden("new-catalog.tmp"));
}

TEST_F(WindowsFileSystemTest, TheSafeRewritesTemporaryFileIsHiddenAndTheResultIsNot) {
    folder_.WriteBytes("Obcat.txt", "old catalog");
    SafeRewrite catalog(files_, "Obcat.txt");
    catalog.File().WriteText("new catalog");
    catalog.File().FlushToDisk();
    EXPECT_TRUE(IsHidden(catalog.TemporaryName()));
    catalog.Commit();
    EXPECT_FALSE(IsHidden("Obcat.txt"));
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), "new catalog");
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"Obcat.txt"});
}

}  // namespace
}  // namespace vemra
