#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "window/Dispatcher.h"

namespace vemra {

// The folders of the objects opened last, newest first, as the user's
// settings keep them (full paths, UTF-8). The submenu "Недавние папки" shows
// up to kRecentFoldersShown of them besides the working folder, which the
// list also holds when it was opened from the window, so it keeps one more.
inline constexpr std::size_t kRecentFoldersShown = 10;
inline constexpr std::size_t kRecentFoldersKept = kRecentFoldersShown + 1;

// Whether a settings line can hold the folder's path: not empty, no line
// break, no NUL byte.
bool IsStorableFolder(std::string_view folder);

// The lines of a settings text, a byte-order mark skipped: CR LF, LF or CR
// ends each.
std::vector<std::string_view> SettingsLines(std::string_view text);

// The list with `folder` in front: an equal entry further down is dropped and
// the oldest beyond kRecentFoldersKept go. A path that a settings line cannot
// hold (empty, or with a line break or a NUL byte) is not remembered.
std::vector<std::string> RememberFolder(std::vector<std::string> folders, std::string_view folder);

// The settings file's text: a comment, the section [RecentFolders] and one
// line "FolderN=path" each (N from 1, newest first), CR LF after each line.
std::string RecentFoldersSettings(const std::vector<std::string>& folders);

// The folders that a settings text holds, read leniently: the lines
// "FolderN=path" of the section [RecentFolders] in the order of N (each
// line end accepted, a byte-order mark skipped, the path taken byte for byte
// after "="); anything else (other sections, comments, broken lines,
// duplicates) is passed over. At most kRecentFoldersKept.
std::vector<std::string> ParseRecentFolders(std::string_view settings);

// The submenu's entries: the folders without `workingFolder`, at most
// kRecentFoldersShown, each marked present when `isFolder` says it is a
// folder now.
std::vector<RecentFolder> RecentFolderEntries(
    const std::vector<std::string>& folders, std::string_view workingFolder,
    const std::function<bool(std::string_view)>& isFolder);

}  // namespace vemra
