#include "support/FaultyFileSystem.h"

#include <algorithm>

namespace vemra::test {

int FaultyFileSystem::Count(FileCall kind) const {
    return static_cast<int>(std::count_if(shared_->log.begin(), shared_->log.end(),
                                          [kind](const Call& c) { return c.kind == kind; }));
}

std::string FaultyFileSystem::NameOf(OsFile file) const {
    const auto found = openNames_.find(file.id);
    return found == openNames_.end() ? std::string() : found->second;
}

int FaultyFileSystem::Record(FileCall kind, std::string_view name) {
    shared_->log.push_back({kind, std::string(name)});
    const int ofKind = Count(kind);
    const int ofAll = Count();
    for (const Fault& fault : shared_->faults) {
        if (fault.kind && *fault.kind != kind) {
            continue;
        }
        const int count = fault.kind ? ofKind : ofAll;
        if (count == fault.n || (fault.persistent && count > fault.n)) {
            return fault.error;
        }
    }
    return 0;
}

int FaultyFileSystem::Open(std::string_view name, OpenMode mode, OsFile& file) {
    if (const int error = Record(FileCall::Open, name)) {
        return error;
    }
    const int error = real_.Open(name, mode, file);
    if (error == 0) {
        openNames_[file.id] = std::string(name);
    }
    return error;
}

Transfer FaultyFileSystem::Read(OsFile file, std::span<char> buffer) {
    if (const int error = Record(FileCall::Read, NameOf(file))) {
        return {0, error};
    }
    return real_.Read(file, buffer);
}

Transfer FaultyFileSystem::Write(OsFile file, std::span<const char> bytes) {
    if (const int error = Record(FileCall::Write, NameOf(file))) {
        return {0, error};
    }
    const auto shortened = shared_->shortWrites.find(Count(FileCall::Write));
    if (shortened != shared_->shortWrites.end() && shortened->second < bytes.size()) {
        const Transfer done = real_.Write(file, bytes.first(shortened->second));
        return {done.bytes, done.error};
    }
    return real_.Write(file, bytes);
}

int FaultyFileSystem::Sync(OsFile file) {
    if (const int error = Record(FileCall::Sync, NameOf(file))) {
        return error;
    }
    return real_.Sync(file);
}

int FaultyFileSystem::Close(OsFile file) {
    const int error = Record(FileCall::Close, NameOf(file));
    openNames_.erase(file.id);
    const int closed = real_.Close(file);
    return error != 0 ? error : closed;
}

int FaultyFileSystem::Stat(std::string_view name, FileStatus& status) {
    if (const int error = Record(FileCall::Stat, name)) {
        return error;
    }
    return real_.Stat(name, status);
}

int FaultyFileSystem::SetModificationTime(std::string_view name, FileTime time) {
    if (const int error = Record(FileCall::SetModificationTime, name)) {
        return error;
    }
    return real_.SetModificationTime(name, time);
}

int FaultyFileSystem::Remove(std::string_view name) {
    if (const int error = Record(FileCall::Remove, name)) {
        return error;
    }
    return real_.Remove(name);
}

int FaultyFileSystem::Rename(std::string_view from, std::string_view to) {
    if (const int error = Record(FileCall::Rename, to)) {
        return error;
    }
    return real_.Rename(from, to);
}

int FaultyFileSystem::SyncFolder(std::string_view name) {
    if (const int error = Record(FileCall::SyncFolder, name)) {
        return error;
    }
    return real_.SyncFolder(name);
}

int FaultyFileSystem::ListFolder(std::string_view folder, std::string_view prefix,
                                 std::vector<FolderEntry>& entries) {
    if (const int error = Record(FileCall::ListFolder, folder)) {
        entries.clear();
        return error;
    }
    return real_.ListFolder(folder, prefix, entries);
}

int FaultyFileSystem::OpenFolder(std::string_view path, std::unique_ptr<FileSystem>& folder) {
    folder.reset();
    if (const int error = Record(FileCall::OpenFolder, path)) {
        return error;
    }
    std::unique_ptr<FileSystem> real;
    if (const int error = real_.OpenFolder(path, real)) {
        return error;
    }
    folder.reset(new FaultyFileSystem(std::move(real), shared_));
    return 0;
}

int FaultyFileSystem::MakeFolders(std::string_view path) {
    if (const int error = Record(FileCall::MakeFolders, path)) {
        return error;
    }
    return real_.MakeFolders(path);
}

void FaultyFileSystem::Pause(std::chrono::milliseconds duration) {
    static_cast<void>(Record(FileCall::Pause, {}));
    shared_->pauses.push_back(duration);
}

}  // namespace vemra::test
