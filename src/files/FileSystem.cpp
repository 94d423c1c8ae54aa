#include "files/FileSystem.h"

#include <cerrno>

#include "errors/IoError.h"

namespace vemra {

int FileSystem::ListFolder(std::string_view, std::string_view, std::vector<FolderEntry>& entries) {
    entries.clear();
    return ENOTSUP;
}

int FileSystem::OpenFolder(std::string_view, std::unique_ptr<FileSystem>& folder) {
    folder.reset();
    return ENOTSUP;
}

int FileSystem::MakeFolders(std::string_view) {
    return ENOTSUP;
}

bool FileExists(FileSystem& files, std::string_view name) {
    FileStatus status;
    return files.Stat(name, status) == 0 && status.kind == FileKind::File;
}

bool UserFileIsPresent(FileSystem& files, std::string_view name) {
    FileStatus status;
    const int error = files.Stat(name, status);
    if (error == ENOENT) {
        return false;
    }
    if (error != 0) {
        ThrowOsError(error);
    }
    return status.kind == FileKind::File;
}

}  // namespace vemra
