#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "files/LocalFileSystem.h"
#include "support/FaultyFileSystem.h"
#include "support/TemporaryFolder.h"
#include "workfolder/RecentFolders.h"
#include "workfolder/Settings.h"

namespace vemra {
namespace {

using test::FaultyFileSystem;
using test::FileCall;
using test::TemporaryFolder;

// The settings folder is reached through a file system, as every folder is;
// the paths are absolute, so any folder's will do.
class Settings : public ::testing::Test {
  protected:
    LocalFileSystem files_{std::filesystem::temp_directory_path()};
};

TEST_F(Settings, RecentFoldersRoundTripThroughTheFile) {
    TemporaryFolder home;
    // The configuration folder does not exist yet: it is made.
    const std::filesystem::path folder = home.Path() / ".config" / "vemra";
    const std::vector<std::string> folders = {"/home/геодезист/Объект 1", "/srv/объекты/2"};
    ASSERT_TRUE(SaveSettings(files_, folder, folders, {}));
    EXPECT_EQ(LoadRecentFolders(files_, folder), folders);
    // Written whole, through a temporary that is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_TRUE(std::filesystem::exists(folder / "Vemra_r.ini"));
}

// One file holds both: the recent folders are written without losing the
// folders' tolerances, and the other way round.
TEST_F(Settings, RecentFoldersAndTolerancesInOneFile) {
    TemporaryFolder home;
    const std::filesystem::path folder = home.Path() / "vemra";
    const std::vector<FolderTolerances> tolerances = {{"/srv/объекты/2", {"10", "0.05", "5000"}}};
    ASSERT_TRUE(SaveSettings(files_, folder, {"/srv/объекты/2"}, tolerances));
    EXPECT_EQ(LoadRecentFolders(files_, folder), std::vector<std::string>{"/srv/объекты/2"});
    EXPECT_EQ(LoadFolderTolerances(files_, folder), tolerances);
}

// The file stays within the size it is read up to: the tolerances of the
// folders left longest ago make room.
TEST_F(Settings, TheOldestTolerancesMakeRoom) {
    TemporaryFolder home;
    std::vector<FolderTolerances> tolerances;
    for (int i = 0; i < 60; ++i) {
        tolerances.push_back(
            {"/" + std::to_string(i) + std::string(2000, 'x'), {"10", "0.05", "5000"}});
    }
    const std::vector<std::string> recent = {"/" + std::string(2000, 'y')};
    ASSERT_TRUE(SaveSettings(files_, home.Path(), recent, tolerances));
    EXPECT_LE(std::filesystem::file_size(home.Path() / "Vemra_r.ini"), kSettingsByteLimit);
    EXPECT_EQ(LoadRecentFolders(files_, home.Path()), recent);
    const std::vector<FolderTolerances> kept = LoadFolderTolerances(files_, home.Path());
    ASSERT_GE(kept.size(), 20u);
    ASSERT_LT(kept.size(), tolerances.size());
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), tolerances.begin()));
}

// A missing or unreadable settings file is no error: nothing is kept.
TEST_F(Settings, WhatCannotBeReadHoldsNothing) {
    TemporaryFolder settings;
    EXPECT_EQ(LoadRecentFolders(files_, std::nullopt), std::vector<std::string>{});
    EXPECT_EQ(LoadRecentFolders(files_, settings.Path() / "missing"), std::vector<std::string>{});
    EXPECT_EQ(LoadRecentFolders(files_, settings.Path()), std::vector<std::string>{});  // no file

    TemporaryFolder folderNamedLikeTheFile;
    std::filesystem::create_directory(folderNamedLikeTheFile.Path() / "Vemra_r.ini");
    EXPECT_EQ(LoadRecentFolders(files_, folderNamedLikeTheFile.Path()), std::vector<std::string>{});

    TemporaryFolder huge;
    huge.WriteBytes("Vemra_r.ini",
                    "[RecentFolders]\r\nFolder1=/a\r\n" + std::string(kSettingsByteLimit, ';'));
    EXPECT_EQ(LoadRecentFolders(files_, huge.Path()), std::vector<std::string>{});

    TemporaryFolder garbage;
    garbage.WriteBytes("Vemra_r.ini", std::string("\xff\xfe[\0R\0", 6));
    EXPECT_EQ(LoadRecentFolders(files_, garbage.Path()), std::vector<std::string>{});
}

TEST_F(Settings, AFileThatCannotBeWrittenIsNoErrorAndStaysAsItWas) {
    TemporaryFolder place;
    place.WriteBytes("not a folder", "x");
    EXPECT_FALSE(SaveSettings(files_, place.Path() / "not a folder", {"/a"}, {}));
    EXPECT_FALSE(SaveSettings(files_, std::nullopt, {"/a"}, {}));
    EXPECT_EQ(place.ReadBytes("not a folder"), "x");
    // The settings file is a folder: the rewrite fails and changes nothing.
    std::filesystem::create_directory(place.Path() / "Vemra_r.ini");
    EXPECT_FALSE(SaveSettings(files_, place.Path(), {"/a"}, {}));
    EXPECT_TRUE(std::filesystem::is_directory(place.Path() / "Vemra_r.ini"));
}

// Every call on the settings goes through the file system, so its failures
// are the file system's: a folder that cannot be made keeps nothing, a file
// that cannot be opened holds nothing.
TEST_F(Settings, ReachesItsFolderAndFileThroughTheFileSystem) {
    TemporaryFolder home;
    const std::filesystem::path folder = home.Path() / ".config" / "vemra";
    FaultyFileSystem cannotMake(files_);
    cannotMake.FailCall(FileCall::MakeFolders, 1, EROFS);
    EXPECT_FALSE(SaveSettings(cannotMake, folder, {"/a"}, {}));
    EXPECT_FALSE(std::filesystem::exists(home.Path() / ".config"));

    FaultyFileSystem logged(files_);
    ASSERT_TRUE(SaveSettings(logged, folder, {"/a"}, {}));
    FaultyFileSystem cannotOpen(files_);
    cannotOpen.FailCall(FileCall::Open, 1, EIO);
    EXPECT_EQ(LoadRecentFolders(cannotOpen, folder), std::vector<std::string>{});
    EXPECT_EQ(LoadRecentFolders(logged, folder), std::vector<std::string>{"/a"});
    std::vector<FileCall> kinds;
    for (const FaultyFileSystem::Call& call : logged.Log()) {
        kinds.push_back(call.kind);
    }
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), FileCall::MakeFolders), 1);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), FileCall::OpenFolder), 2);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), FileCall::Rename), 1);
}

#ifndef _WIN32
// Restores an environment variable at the end of a test.
class SavedVariable {
  public:
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) {
            value_ = value;
        }
    }
    ~SavedVariable() {
        if (value_) {
            ::setenv(name_, value_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> value_;
};

TEST_F(Settings, TheFolderFollowsTheBaseDirectories) {
    const SavedVariable config("XDG_CONFIG_HOME");
    const SavedVariable home("HOME");
    ::setenv("HOME", "/home/surveyor", 1);
    ::setenv("XDG_CONFIG_HOME", "/etc/user-config", 1);
    EXPECT_EQ(UserSettingsFolder(), std::filesystem::path("/etc/user-config/vemra"));
    // A relative value is ignored, as the base directories say.
    ::setenv("XDG_CONFIG_HOME", "config", 1);
    EXPECT_EQ(UserSettingsFolder(), std::filesystem::path("/home/surveyor/.config/vemra"));
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(UserSettingsFolder(), std::filesystem::path("/home/surveyor/.config/vemra"));
    ::setenv("HOME", "", 1);
    EXPECT_EQ(UserSettingsFolder(), std::nullopt);
}
#endif

}  // namespace
}  // namespace vemra
