// The folders beside the working one, alike on both platforms: a folder is
// entered as the working folder is, by a LocalFileSystem of its own.

#include <cerrno>
#include <memory>

#include "files/LocalFileSystem.h"
#include "files/WorkingFolder.h"

namespace vemra {

int LocalFileSystem::OpenFolder(std::string_view path, std::unique_ptr<FileSystem>& folder) {
    folder.reset();
    // No name is no folder, not the current one (the Windows API would take it).
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        return path.empty() ? ENOENT : EINVAL;
    }
    try {
        folder = std::make_unique<LocalFileSystem>(PathFromUtf8(path));
    } catch (const FolderNotOpened& failure) {
        return failure.Error();
    }
    return 0;
}

int WorkingFolder::OpenFolder(std::string_view path, std::unique_ptr<FileSystem>& folder) {
    return current_->OpenFolder(path, folder);
}

int WorkingFolder::MakeFolders(std::string_view path) {
    return current_->MakeFolders(path);
}

}  // namespace vemra
