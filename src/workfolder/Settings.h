#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileSystem.h"
#include "workfolder/FolderTolerances.h"

namespace vemra {

// The user's settings file of the window, "Vemra_r.ini": the folders opened
// last (RecentFolders.h) and the tolerances typed for each object's folder
// (FolderTolerances.h). It lives in the user's configuration folder, never in
// an object's folder, and is read only when the recent folders are shown, a
// folder is opened (the one given at start too) or the program ends with
// tolerances typed (KeepTypedTolerances), never at a start without a folder.
inline constexpr std::string_view kSettingsFile = "Vemra_r.ini";
// A settings file larger than this is no file of the program's: read as
// holding nothing.
inline constexpr std::size_t kSettingsByteLimit = 64 * 1024;

// The folder of the settings file: "$XDG_CONFIG_HOME/vemra" or
// "~/.config/vemra" on Linux, "%APPDATA%\Vemra_r" on Windows; nothing when
// the environment names no absolute folder for it (then nothing is kept).
std::optional<std::filesystem::path> UserSettingsFolder();

// The folders the settings file keeps, the settings folder reached through
// `files` (FileSystem::OpenFolder); nothing when there is no folder, no file,
// or the file cannot be read: a missing or unreadable settings file is no
// error, only an empty list.
std::vector<std::string> LoadRecentFolders(FileSystem& files,
                                           const std::optional<std::filesystem::path>& folder);

// The folders' tolerances the settings file keeps, newest first; nothing
// when it cannot be read, as for the recent folders.
std::vector<FolderTolerances> LoadFolderTolerances(
    FileSystem& files, const std::optional<std::filesystem::path>& folder);

// Writes the folders and the tolerances as the whole settings file (through
// the safe rewrite, so a failure leaves the old file as it was), making its
// folder through `files` when it is missing. The oldest tolerances are left out where the
// file would pass kSettingsByteLimit. False when it could not be written;
// that is no error either: the folder change it follows has happened.
bool SaveSettings(FileSystem& files, const std::optional<std::filesystem::path>& folder,
                  const std::vector<std::string>& folders,
                  std::vector<FolderTolerances> tolerances);

}  // namespace vemra
