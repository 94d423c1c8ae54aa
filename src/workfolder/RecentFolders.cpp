#include "workfolder/RecentFolders.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <utility>

#include "text/Text.h"
#include "text/Utf8.h"

namespace vemra {
namespace {

constexpr std::string_view kSection = "[RecentFolders]";
constexpr std::string_view kKey = "Folder";

}  // namespace

bool IsStorableFolder(std::string_view folder) {
    return !folder.empty() &&
           folder.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::vector<std::string_view> SettingsLines(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::vector<std::string> RememberFolder(std::vector<std::string> folders, std::string_view folder) {
    if (!IsStorableFolder(folder)) {
        return folders;
    }
    std::erase(folders, folder);
    folders.insert(folders.begin(), std::string(folder));
    if (folders.size() > kRecentFoldersKept) {
        folders.resize(kRecentFoldersKept);
    }
    return folders;
}

std::string RecentFoldersSettings(const std::vector<std::string>& folders) {
    std::string text = "; Vemra_r: the object folders opened last, the newest first\r\n";
    text += kSection;
    text += "\r\n";
    std::size_t number = 0;
    for (const std::string& folder : folders) {
        if (!IsStorableFolder(folder) || number == kRecentFoldersKept) {
            continue;
        }
        ++number;
        text += kKey;
        text += std::to_string(number);
        text += '=';
        text += folder;
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> ParseRecentFolders(std::string_view settings) {
    std::map<unsigned, std::string> numbered;
    bool inSection = false;
    for (std::string_view line : SettingsLines(settings)) {
        const std::string_view trimmed = TrimmedView(line);
        if (trimmed.starts_with('[')) {
            inSection = trimmed == kSection;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = TrimmedView(line.substr(0, equals));
        const std::string_view value = line.substr(equals + 1);
        if (!key.starts_with(kKey) || !IsStorableFolder(value)) {
            continue;
        }
        const std::string_view digits = key.substr(kKey.size());
        unsigned number = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
            number == 0) {
            continue;
        }
        numbered.try_emplace(number, value);
    }
    std::vector<std::string> folders;
    for (auto& [number, folder] : numbered) {
        if (folders.size() < kRecentFoldersKept &&
            std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(std::move(folder));
        }
    }
    return folders;
}

std::vector<RecentFolder> RecentFolderEntries(
    const std::vector<std::string>& folders, std::string_view workingFolder,
    const std::function<bool(std::string_view)>& isFolder) {
    std::vector<RecentFolder> entries;
    for (const std::string& folder : folders) {
        if (folder == workingFolder || entries.size() == kRecentFoldersShown) {
            continue;
        }
        entries.push_back({folder, isFolder(folder)});
    }
    return entries;
}

}  // namespace vemra
