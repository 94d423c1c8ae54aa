#include "files/WorkingFolder.h"

#include <cerrno>
#include <random>
#include <string>
#include <utility>

namespace vemra {
namespace {

constexpr int kProbeTries = 100;

std::string ProbeName(std::random_device& random) {
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string name = ".Vemra_r.probe.";
    for (int i = 0; i < 6; ++i) {
        name += kLetters[pick(random)];
    }
    return name;
}

}  // namespace

int ProbeWritable(FileSystem& files) {
    std::random_device random;
    for (int attempt = 0; attempt < kProbeTries; ++attempt) {
        const std::string name = ProbeName(random);
        OsFile probe;
        const int opened = files.Open(name, OpenMode::CreateTemporary, probe);
        if (opened == EEXIST) {
            continue;
        }
        if (opened != 0) {
            return opened;
        }
        const int closed = files.Close(probe);
        const int removed = files.Remove(name);
        return closed != 0 ? closed : removed;
    }
    return EEXIST;
}

std::filesystem::path PathFromUtf8(std::string_view path) {
    return {std::u8string(path.begin(), path.end())};
}

WorkingFolder::WorkingFolder(const std::filesystem::path& folder)
    : current_(std::make_unique<LocalFileSystem>(folder)) {}

void WorkingFolder::MoveTo(const std::filesystem::path& folder) {
    // No name is no folder (an empty argument of a script): not the current
    // folder, as the Windows API would take it.
    if (folder.empty()) {
        throw FolderNotOpened(ENOENT);
    }
    auto next = std::make_unique<LocalFileSystem>(folder);
    const int error = ProbeWritable(*next);
    if (error != 0) {
        throw FolderNotOpened(error);
    }
    current_ = std::move(next);
}

int WorkingFolder::Open(std::string_view name, OpenMode mode, OsFile& file) {
    return current_->Open(name, mode, file);
}

Transfer WorkingFolder::Read(OsFile file, std::span<char> buffer) {
    return current_->Read(file, buffer);
}

Transfer WorkingFolder::Write(OsFile file, std::span<const char> bytes) {
    return current_->Write(file, bytes);
}

int WorkingFolder::Sync(OsFile file) {
    return current_->Sync(file);
}

int WorkingFolder::Close(OsFile file) {
    return current_->Close(file);
}

int WorkingFolder::Stat(std::string_view name, FileStatus& status) {
    return current_->Stat(name, status);
}

int WorkingFolder::SetModificationTime(std::string_view name, FileTime time) {
    return current_->SetModificationTime(name, time);
}

int WorkingFolder::Remove(std::string_view name) {
    return current_->Remove(name);
}

int WorkingFolder::Rename(std::string_view from, std::string_view to) {
    return current_->Rename(from, to);
}

int WorkingFolder::SyncFolder(std::string_view name) {
    return current_->SyncFolder(name);
}

int WorkingFolder::ListFolder(std::string_view folder, std::string_view prefix,
                              std::vector<FolderEntry>& entries) {
    return current_->ListFolder(folder, prefix, entries);
}

void WorkingFolder::Pause(std::chrono::milliseconds duration) {
    current_->Pause(duration);
}

std::string WorkingFolder::FullPath(std::string_view name) const {
    return current_->FullPath(name);
}

}  // namespace vemra
