#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "support/FaultyFileSystem.h"
#include "support/TemporaryFolder.h"

namespace vemra::test {
namespace {

class FaultyFileSystemTest : public WorkingFolderTest {
  protected:
    void SetUp() override { folder_.WriteBytes("Obcat.txt", "catalog"); }
    FaultyFileSystem faulty_{files_};
};

TEST_F(FaultyFileSystemTest, PassesCallsOnAndLogsThemWithTheFileName) {
    OsFile file;
    ASSERT_EQ(faulty_.Open("Obcat.txt", OpenMode::ReadExisting, file), 0);
    char buffer[16];
    const Transfer got = faulty_.Read(file, buffer);
    EXPECT_EQ(std::string(buffer, got.bytes), "catalog");
    EXPECT_EQ(faulty_.Close(file), 0);
    ASSERT_EQ(faulty_.Log().size(), 3u);
    EXPECT_EQ(faulty_.Log()[1].kind, FileCall::Read);
    EXPECT_EQ(faulty_.Log()[1].name, "Obcat.txt");
    EXPECT_EQ(faulty_.Count(FileCall::Open), 1);
    EXPECT_EQ(faulty_.Count(), 3);
}

TEST_F(FaultyFileSystemTest, FailsTheChosenCallOnlyOrFromItOn) {
    faulty_.FailAnyCall(2, EIO);
    faulty_.FailFrom(FileCall::Remove, 2, EROFS);
    FileStatus status;
    EXPECT_EQ(faulty_.Stat("Obcat.txt", status), 0);
    EXPECT_EQ(faulty_.Stat("Obcat.txt", status), EIO);
    EXPECT_EQ(faulty_.Stat("Obcat.txt", status), 0);
    EXPECT_EQ(faulty_.Remove("missing.txt"), ENOENT);
    EXPECT_EQ(faulty_.Remove("Obcat.txt"), EROFS);
    EXPECT_EQ(faulty_.Remove("Obcat.txt"), EROFS);
    EXPECT_TRUE(folder_.Contains("Obcat.txt"));  // a failed call is not passed on
}

TEST_F(FaultyFileSystemTest, AShortWriteTakesOnlyTheFirstBytes) {
    faulty_.ShortWrite(1, 2);
    OsFile file;
    ASSERT_EQ(faulty_.Open("out.txt", OpenMode::WriteEmpty, file), 0);
    const Transfer put = faulty_.Write(file, std::string_view("abcdef"));
    EXPECT_EQ(put.bytes, 2u);
    EXPECT_EQ(put.error, 0);
    EXPECT_EQ(faulty_.Close(file), 0);
    EXPECT_EQ(folder_.ReadBytes("out.txt"), "ab");
}

TEST_F(FaultyFileSystemTest, PausesAreRecordedNotSlept) {
    faulty_.Pause(std::chrono::hours{1});
    EXPECT_EQ(faulty_.Pauses().size(), 1u);
    EXPECT_EQ(faulty_.Count(FileCall::Pause), 1);
}

TEST(TemporaryFolder, IsEmptyAndIsRemovedWithItsFiles) {
    std::filesystem::path path;
    {
        const TemporaryFolder folder;
        path = folder.Path();
        EXPECT_TRUE(folder.Names().empty());
        folder.WriteBytes("x.txt", "x");
        EXPECT_TRUE(std::filesystem::is_regular_file(path / "x.txt"));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace vemra::test
