#include "support/MemoryFileSystem.h"

#include <algorithm>
#include <cerrno>

namespace vemra::test {

void MemoryFileSystem::Put(std::string_view name, std::string_view bytes) {
    auto contents = std::make_shared<Contents>();
    contents->bytes = std::string(bytes);
    contents->modified = Tick();
    names_[std::string(name)] = std::move(contents);
}

std::optional<std::string> MemoryFileSystem::Get(std::string_view name) const {
    const auto found = names_.find(name);
    if (found == names_.end()) {
        return std::nullopt;
    }
    return found->second->bytes;
}

std::vector<std::string> MemoryFileSystem::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, contents] : names_) {
        names.push_back(name);
    }
    return names;
}

int MemoryFileSystem::CheckName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) {
        return EINVAL;
    }
    return name.find('/') == std::string_view::npos ? 0 : ENOTDIR;
}

MemoryFileSystem::Handle* MemoryFileSystem::Find(OsFile file) {
    const auto found = open_.find(file.id);
    return found == open_.end() ? nullptr : &found->second;
}

FileTime MemoryFileSystem::Tick() {
    return FileTime{std::chrono::nanoseconds{++clock_}};
}

int MemoryFileSystem::Open(std::string_view name, OpenMode mode, OsFile& file) {
    if (const int error = CheckName(name)) {
        return error;
    }
    auto found = names_.find(name);
    std::shared_ptr<Contents> contents;
    switch (mode) {
        case OpenMode::ReadExisting:
        case OpenMode::AppendExisting:
            if (found == names_.end()) {
                return ENOENT;
            }
            contents = found->second;
            break;
        case OpenMode::CreateNew:
        case OpenMode::CreateTemporary:
            if (found != names_.end()) {
                return EEXIST;
            }
            [[fallthrough]];
        case OpenMode::WriteEmpty:
            if (found == names_.end()) {
                contents = std::make_shared<Contents>();
                names_.emplace(std::string(name), contents);
            } else {
                contents = found->second;
                contents->bytes.clear();
            }
            contents->modified = Tick();
            break;
    }
    file = OsFile{nextHandle_++};
    open_.emplace(file.id, Handle{std::move(contents), mode, 0});
    return 0;
}

Transfer MemoryFileSystem::Read(OsFile file, std::span<char> buffer) {
    Handle* handle = Find(file);
    if (handle == nullptr || handle->mode != OpenMode::ReadExisting) {
        return {0, EBADF};
    }
    const std::string& bytes = handle->contents->bytes;
    const std::size_t available =
        handle->position < bytes.size() ? bytes.size() - handle->position : 0;
    const std::size_t count = std::min(available, buffer.size());
    std::copy_n(bytes.data() + handle->position, count, buffer.data());
    handle->position += count;
    return {count, 0};
}

Transfer MemoryFileSystem::Write(OsFile file, std::span<const char> bytes) {
    Handle* handle = Find(file);
    if (handle == nullptr || handle->mode == OpenMode::ReadExisting) {
        return {0, EBADF};
    }
    std::string& target = handle->contents->bytes;
    if (handle->mode == OpenMode::AppendExisting) {
        handle->position = target.size();
    }
    if (target.size() < handle->position + bytes.size()) {
        target.resize(handle->position + bytes.size());
    }
    std::copy(bytes.begin(), bytes.end(), target.begin() + static_cast<long>(handle->position));
    handle->position += bytes.size();
    handle->contents->modified = Tick();
    return {bytes.size(), 0};
}

int MemoryFileSystem::Sync(OsFile file) {
    return Find(file) == nullptr ? EBADF : 0;
}

int MemoryFileSystem::Close(OsFile file) {
    return open_.erase(file.id) == 1 ? 0 : EBADF;
}

int MemoryFileSystem::Stat(std::string_view name, FileStatus& status) {
    if (const int error = CheckName(name)) {
        return error;
    }
    const auto found = names_.find(name);
    if (found == names_.end()) {
        return ENOENT;
    }
    status.kind = FileKind::File;
    status.modified = found->second->modified;
    status.size = found->second->bytes.size();
    return 0;
}

int MemoryFileSystem::SetModificationTime(std::string_view name, FileTime time) {
    if (const int error = CheckName(name)) {
        return error;
    }
    const auto found = names_.find(name);
    if (found == names_.end()) {
        return ENOENT;
    }
    found->second->modified = time;
    return 0;
}

int MemoryFileSystem::Remove(std::string_view name) {
    if (const int error = CheckName(name)) {
        return error;
    }
    const auto found = names_.find(name);
    if (found == names_.end()) {
        return ENOENT;
    }
    names_.erase(found);
    return 0;
}

int MemoryFileSystem::Rename(std::string_view from, std::string_view to) {
    if (const int error = CheckName(from)) {
        return error;
    }
    if (const int error = CheckName(to)) {
        return error;
    }
    const auto found = names_.find(from);
    if (found == names_.end()) {
        return ENOENT;
    }
    std::shared_ptr<Contents> contents = found->second;
    names_.erase(found);
    names_[std::string(to)] = std::move(contents);
    return 0;
}

int MemoryFileSystem::SyncFolder(std::string_view name) {
    return CheckName(name);
}

int MemoryFileSystem::ListFolder(std::string_view folder, std::string_view prefix,
                                 std::vector<FolderEntry>& entries) {
    entries.clear();
    if (folder != ".") {
        if (const int error = CheckName(folder)) {
            return error;
        }
        return names_.contains(folder) ? ENOTDIR : ENOENT;
    }
    for (auto at = names_.lower_bound(prefix); at != names_.end() && at->first.starts_with(prefix);
         ++at) {
        entries.push_back({at->first, FileStatus{FileKind::File, at->second->modified,
                                                 at->second->bytes.size()}});
    }
    return 0;
}

namespace {

// Every call handed to a file system that lives on elsewhere.
class FolderView final : public FileSystem {
  public:
    explicit FolderView(FileSystem& folder) : folder_(folder) {}

    int Open(std::string_view name, OpenMode mode, OsFile& file) override {
        return folder_.Open(name, mode, file);
    }
    Transfer Read(OsFile file, std::span<char> buffer) override {
        return folder_.Read(file, buffer);
    }
    Transfer Write(OsFile file, std::span<const char> bytes) override {
        return folder_.Write(file, bytes);
    }
    int Sync(OsFile file) override { return folder_.Sync(file); }
    int Close(OsFile file) override { return folder_.Close(file); }
    int Stat(std::string_view name, FileStatus& status) override {
        return folder_.Stat(name, status);
    }
    int SetModificationTime(std::string_view name, FileTime time) override {
        return folder_.SetModificationTime(name, time);
    }
    int Remove(std::string_view name) override { return folder_.Remove(name); }
    int Rename(std::string_view from, std::string_view to) override {
        return folder_.Rename(from, to);
    }
    int SyncFolder(std::string_view name) override { return folder_.SyncFolder(name); }
    int ListFolder(std::string_view folder, std::string_view prefix,
                   std::vector<FolderEntry>& entries) override {
        return folder_.ListFolder(folder, prefix, entries);
    }
    void Pause(std::chrono::milliseconds duration) override { folder_.Pause(duration); }

  private:
    FileSystem& folder_;
};

}  // namespace

MemoryFileSystem& MemoryFileSystem::Folder(std::string_view path) {
    auto found = folders_.find(path);
    if (found == folders_.end()) {
        found = folders_.emplace(std::string(path), std::make_unique<MemoryFileSystem>()).first;
    }
    return *found->second;
}

int MemoryFileSystem::OpenFolder(std::string_view path, std::unique_ptr<FileSystem>& folder) {
    folder.reset();
    const auto found = folders_.find(path);
    if (found == folders_.end()) {
        return ENOENT;
    }
    folder = std::make_unique<FolderView>(*found->second);
    return 0;
}

void MemoryFileSystem::Pause(std::chrono::milliseconds) {}

}  // namespace vemra::test
