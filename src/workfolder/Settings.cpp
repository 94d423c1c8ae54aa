#include "workfolder/Settings.h"

#include <array>
#include <exception>
#include <memory>
#include <utility>

#include "files/OpenedFile.h"
#include "textio/SafeRewrite.h"
#include "workfolder/RecentFolders.h"

namespace vemra {
namespace {

// The settings file's bytes, or nothing when it cannot be read whole within
// the limit.
std::optional<std::string> ReadSettings(FileSystem& files) {
    OsFile file;
    if (files.Open(kSettingsFile, OpenMode::ReadExisting, file) != 0) {
        return std::nullopt;
    }
    OpenedFile opened(files, file);
    std::string bytes;
    std::array<char, 8192> buffer{};
    for (;;) {
        const Transfer read = files.Read(file, buffer);
        if (read.error != 0) {
            return std::nullopt;
        }
        if (read.bytes == 0) {
            return bytes;
        }
        bytes.append(buffer.data(), read.bytes);
        if (bytes.size() > kSettingsByteLimit) {
            return std::nullopt;
        }
    }
}

// A folder's path as the file systems take paths.
std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// The settings text, the settings folder reached through `files`; empty
// when there is none to read.
std::string LoadSettingsText(FileSystem& files,
                             const std::optional<std::filesystem::path>& folder) {
    if (!folder) {
        return {};
    }
    try {
        std::unique_ptr<FileSystem> settings;
        if (files.OpenFolder(Utf8Of(*folder), settings) != 0) {
            return {};
        }
        return ReadSettings(*settings).value_or(std::string());
    } catch (const std::exception&) {
        return {};  // no folder, no access, no memory: nothing kept
    }
}

// The whole file's text, within the limit while tolerances can be left out.
std::string SettingsText(const std::vector<std::string>& folders,
                         std::vector<FolderTolerances> tolerances) {
    const std::string recent = RecentFoldersSettings(folders);
    std::string text = recent + TolerancesSettings(tolerances);
    while (text.size() > kSettingsByteLimit && !tolerances.empty()) {
        tolerances.pop_back();
        text = recent + TolerancesSettings(tolerances);
    }
    return text;
}

}  // namespace

std::vector<std::string> LoadRecentFolders(FileSystem& files,
                                           const std::optional<std::filesystem::path>& folder) {
    return ParseRecentFolders(LoadSettingsText(files, folder));
}

std::vector<FolderTolerances> LoadFolderTolerances(
    FileSystem& files, const std::optional<std::filesystem::path>& folder) {
    return ParseTolerances(LoadSettingsText(files, folder));
}

bool SaveSettings(FileSystem& files, const std::optional<std::filesystem::path>& folder,
                  const std::vector<std::string>& folders,
                  std::vector<FolderTolerances> tolerances) {
    if (!folder) {
        return false;
    }
    try {
        std::unique_ptr<FileSystem> place;
        if (files.MakeFolders(Utf8Of(*folder)) != 0 ||
            files.OpenFolder(Utf8Of(*folder), place) != 0) {
            return false;
        }
        SafeRewrite settings(*place, std::string(kSettingsFile));
        settings.File().WriteText(SettingsText(folders, std::move(tolerances)));
        settings.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace vemra
