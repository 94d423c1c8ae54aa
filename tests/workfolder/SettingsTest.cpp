#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/TemporaryFolder.h"
#include "workfolder/RecentFolders.h"
#include "workfolder/Settings.h"

namespace vemra {
namespace {

using test::TemporaryFolder;

TEST(Settings, RecentFoldersRoundTripThroughTheFile) {
    TemporaryFolder home;
    // The configuration folder does not exist yet: it is made.
    const std::filesystem::path folder = home.Path() / ".config" / "vemra";
    const std::vector<std::string> folders = {"/home/геодезист/Объект 1", "/srv/объекты/2"};
    ASSERT_TRUE(SaveSettings(folder, folders, {}));
    EXPECT_EQ(LoadRecentFolders(folder), folders);
    // Written whole, through a temporary that is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_TRUE(std::filesystem::exists(folder / "Vemra_r.ini"));
}

// One file holds both: the recent folders are written without losing the
// folders' tolerances, and the other way round.
TEST(Settings, RecentFoldersAndTolerancesInOneFile) {
    TemporaryFolder home;
    const std::filesystem::path folder = home.Path() / "vemra";
    const std::vector<FolderTolerances> tolerances = {{"/srv/объекты/2", {"10", "0.05", "5000"}}};
    ASSERT_TRUE(SaveSettings(folder, {"/srv/объекты/2"}, tolerances));
    EXPECT_EQ(LoadRecentFolders(folder), std::vector<std::string>{"/srv/объекты/2"});
    EXPECT_EQ(LoadFolderTolerances(folder), tolerances);
}

// The file stays within the size it is read up to: the tolerances of the
// folders left longest ago make room.
TEST(Settings, TheOldestTolerancesMakeRoom) {
    TemporaryFolder home;
    std::vector<FolderTolerances> tolerances;
    for (int i = 0; i < 60; ++i) {
        tolerances.push_back(
            {"/" + std::to_string(i) + std::string(2000, 'x'), {"10", "0.05", "5000"}});
    }
    const std::vector<std::string> recent = {"/" + std::string(2000, 'y')};
    ASSERT_TRUE(SaveSettings(home.Path(), recent, tolerances));
    EXPECT_LE(std::filesystem::file_size(home.Path() / "Vemra_r.ini"), kSettingsByteLimit);
    EXPECT_EQ(LoadRecentFolders(home.Path()), recent);
    const std::vector<FolderTolerances> kept = LoadFolderTolerances(home.Path());
    ASSERT_GE(kept.size(), 20u);
    ASSERT_LT(kept.size(), tolerances.size());
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), tolerances.begin()));
}

// A missing or unreadable settings file is no error: nothing is kept.
TEST(Settings, WhatCannotBeReadHoldsNothing) {
    TemporaryFolder settings;
    EXPECT_EQ(LoadRecentFolders(std::nullopt), std::vector<std::string>{});
    EXPECT_EQ(LoadRecentFolders(settings.Path() / "missing"), std::vector<std::string>{});
    EXPECT_EQ(LoadRecentFolders(settings.Path()), std::vector<std::string>{});  // no file

    TemporaryFolder folderNamedLikeTheFile;
    std::filesystem::create_directory(folderNamedLikeTheFile.Path() / "Vemra_r.ini");
    EXPECT_EQ(LoadRecentFolders(folderNamedLikeTheFile.Path()), std::vector<std::string>{});

    TemporaryFolder huge;
    huge.WriteBytes("Vemra_r.ini",
                    "[RecentFolders]\r\nFolder1=/a\r\n" + std::string(kSettingsByteLimit, ';'));
    EXPECT_EQ(LoadRecentFolders(huge.Path()), std::vector<std::string>{});

    TemporaryFolder garbage;
    garbage.WriteBytes("Vemra_r.ini", std::string("\xff\xfe[\0R\0", 6));
    EXPECT_EQ(LoadRecentFolders(garbage.Path()), std::vector<std::string>{});
}

TEST(Settings, AFileThatCannotBeWrittenIsNoErrorAndStaysAsItWas) {
    TemporaryFolder place;
    place.WriteBytes("not a folder", "x");
    EXPECT_FALSE(SaveSettings(place.Path() / "not a folder", {"/a"}, {}));
    EXPECT_FALSE(SaveSettings(std::nullopt, {"/a"}, {}));
    EXPECT_EQ(place.ReadBytes("not a folder"), "x");
    // The settings file is a folder: the rewrite fails and changes nothing.
    std::filesystem::create_directory(place.Path() / "Vemra_r.ini");
    EXPECT_FALSE(SaveSettings(place.Path(), {"/a"}, {}));
    EXPECT_TRUE(std::filesystem::is_directory(place.Path() / "Vemra_r.ini"));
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

TEST(Settings, TheFolderFollowsTheBaseDirectories) {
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
