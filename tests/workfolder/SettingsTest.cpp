#include <gtest/gtest.h>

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
    ASSERT_TRUE(SaveRecentFolders(folder, folders));
    EXPECT_EQ(LoadRecentFolders(folder), folders);
    // Written whole, through a temporary that is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_TRUE(std::filesystem::exists(folder / "Vemra_r.ini"));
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
    EXPECT_FALSE(SaveRecentFolders(place.Path() / "not a folder", {"/a"}));
    EXPECT_FALSE(SaveRecentFolders(std::nullopt, {"/a"}));
    EXPECT_EQ(place.ReadBytes("not a folder"), "x");
    // The settings file is a folder: the rewrite fails and changes nothing.
    std::filesystem::create_directory(place.Path() / "Vemra_r.ini");
    EXPECT_FALSE(SaveRecentFolders(place.Path(), {"/a"}));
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
