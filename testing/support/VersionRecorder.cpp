#include "support/VersionRecorder.h"

namespace vemra::test {
namespace {

void NoteVersion(std::vector<VersionRecorder::Version>& versions, VersionRecorder::Version now) {
    if (versions.empty() || versions.back() != now) {
        versions.push_back(std::move(now));
    }
}

}  // namespace

VersionRecorder::VersionRecorder(MemoryFileSystem& folder, std::vector<std::string> watched)
    : folder_(folder) {
    for (std::string& name : watched) {
        versions_.emplace_back(std::move(name), std::vector<Version>{});
    }
    Note();
}

const std::vector<VersionRecorder::Version>& VersionRecorder::Versions(
    std::string_view name) const {
    static const std::vector<Version> kNone;
    for (const auto& [watched, versions] : versions_) {
        if (watched == name) {
            return versions;
        }
    }
    return kNone;
}

void VersionRecorder::Note() {
    for (auto& [name, versions] : versions_) {
        NoteVersion(versions, folder_.Get(name));
    }
}

int VersionRecorder::Open(std::string_view name, OpenMode mode, OsFile& file) {
    return folder_.Open(name, mode, file);
}

Transfer VersionRecorder::Read(OsFile file, std::span<char> buffer) {
    return folder_.Read(file, buffer);
}

Transfer VersionRecorder::Write(OsFile file, std::span<const char> bytes) {
    return folder_.Write(file, bytes);
}

int VersionRecorder::Sync(OsFile file) {
    return folder_.Sync(file);
}

int VersionRecorder::Close(OsFile file) {
    const int error = folder_.Close(file);
    Note();
    return error;
}

int VersionRecorder::Stat(std::string_view name, FileStatus& status) {
    return folder_.Stat(name, status);
}

int VersionRecorder::SetModificationTime(std::string_view name, FileTime time) {
    return folder_.SetModificationTime(name, time);
}

int VersionRecorder::Remove(std::string_view name) {
    const int error = folder_.Remove(name);
    Note();
    return error;
}

int VersionRecorder::Rename(std::string_view from, std::string_view to) {
    const int error = folder_.Rename(from, to);
    Note();
    return error;
}

int VersionRecorder::SyncFolder(std::string_view name) {
    return folder_.SyncFolder(name);
}

int VersionRecorder::ListFolder(std::string_view folder, std::string_view prefix,
                                std::vector<FolderEntry>& entries) {
    return folder_.ListFolder(folder, prefix, entries);
}

int VersionRecorder::OpenFolder(std::string_view path, std::unique_ptr<FileSystem>& folder) {
    return folder_.OpenFolder(path, folder);
}

void VersionRecorder::Pause(std::chrono::milliseconds duration) {
    folder_.Pause(duration);
}

}  // namespace vemra::test
