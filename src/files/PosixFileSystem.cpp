// LocalFileSystem on POSIX: every name opened relative to a descriptor of the
// working folder, so a later change of the process's current folder does not
// move it.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "errors/IoError.h"
#include "errors/RunTimeError.h"
#include "files/LocalFileSystem.h"

namespace vemra {

namespace {

// A name can only denote a file inside the working folder: not empty, not
// absolute, and with no NUL byte (which would cut it short for the C library).
bool ValidName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find('\0') == std::string_view::npos;
}

std::string_view FolderPart(std::string_view name) {
    const auto slash = name.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : name.substr(0, slash);
}

int Descriptor(OsFile file) {
    return static_cast<int>(file.id);
}

FileTime ModificationTime(const struct stat& info) {
    return FileTime{std::chrono::seconds{info.st_mtim.tv_sec} +
                    std::chrono::nanoseconds{info.st_mtim.tv_nsec}};
}

FileStatus StatusOf(const struct stat& info) {
    FileStatus status;
    status.kind = S_ISREG(info.st_mode)   ? FileKind::File
                  : S_ISDIR(info.st_mode) ? FileKind::Folder
                                          : FileKind::Other;
    status.modified = ModificationTime(info);
    status.size = S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
    return status;
}

}  // namespace

struct LocalFileSystem::Folder {
    int descriptor = -1;         // of the working folder, opened once
    std::filesystem::path path;  // its absolute path at construction
};

FolderNotOpened::FolderNotOpened(int error) : RunTimeError(OsErrorMessage(error)), error_(error) {}

LocalFileSystem::LocalFileSystem(const std::filesystem::path& folder) {
    folder_ = std::make_unique<Folder>();
    folder_->descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_->descriptor < 0) {
        throw FolderNotOpened(errno);
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    folder_->path = (error ? folder : absolute).lexically_normal();
}

std::string LocalFileSystem::FullPath(std::string_view name) const {
    return (folder_->path / std::filesystem::path(name)).lexically_normal().string();
}

std::string LocalFileSystem::FolderPath() const {
    std::string path = folder_->path.string();
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

LocalFileSystem::~LocalFileSystem() {
    ::close(folder_->descriptor);
}

namespace {

// ENOENT on a name whose folder part is missing becomes ENOTDIR.
int NotFound(int workingFolder, std::string_view name) {
    const std::string folder(FolderPart(name));
    if (folder.empty()) {
        return ENOENT;
    }
    struct stat info {};
    if (::fstatat(workingFolder, folder.c_str(), &info, 0) != 0 || !S_ISDIR(info.st_mode)) {
        return ENOTDIR;
    }
    return ENOENT;
}

}  // namespace

int LocalFileSystem::Open(std::string_view name, OpenMode mode, OsFile& file) {
    if (!ValidName(name)) {
        return EINVAL;
    }
    int flags = O_CLOEXEC | O_NOCTTY;
    switch (mode) {
        case OpenMode::ReadExisting:
            flags |= O_RDONLY;
            break;
        case OpenMode::WriteEmpty:
            flags |= O_WRONLY | O_CREAT | O_TRUNC;
            break;
        case OpenMode::AppendExisting:
            flags |= O_WRONLY | O_APPEND;
            break;
        case OpenMode::CreateNew:
        case OpenMode::CreateTemporary:  // a leading "." hides it already
            flags |= O_WRONLY | O_CREAT | O_EXCL;
            break;
    }
    const std::string path(name);
    int descriptor = -1;
    do {
        descriptor = ::openat(folder_->descriptor, path.c_str(), flags, 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        return errno == ENOENT ? NotFound(folder_->descriptor, name) : errno;
    }
    if (mode == OpenMode::ReadExisting) {
        // POSIX opens a folder for reading; a file of the program never is one.
        struct stat info {};
        const int error = ::fstat(descriptor, &info) != 0 ? errno
                          : S_ISDIR(info.st_mode)         ? EISDIR
                                                          : 0;
        if (error != 0) {
            ::close(descriptor);
            return error;
        }
    }
    file = OsFile{descriptor};
    return 0;
}

Transfer LocalFileSystem::Read(OsFile file, std::span<char> buffer) {
    for (;;) {
        const ssize_t count = ::read(Descriptor(file), buffer.data(), buffer.size());
        if (count >= 0) {
            return {static_cast<std::size_t>(count), 0};
        }
        if (errno != EINTR) {
            return {0, errno};
        }
    }
}

Transfer LocalFileSystem::Write(OsFile file, std::span<const char> bytes) {
    // write() may take fewer bytes than asked (a signal, a nearly full disk):
    // go on with the rest until it is all written or an error stops it.
    Transfer done;
    while (done.bytes < bytes.size()) {
        const ssize_t count =
            ::write(Descriptor(file), bytes.data() + done.bytes, bytes.size() - done.bytes);
        if (count > 0) {
            done.bytes += static_cast<std::size_t>(count);
        } else if (count == 0) {
            break;  // nothing taken and no error: reported as a short write
        } else if (errno != EINTR) {
            done.error = errno;
            break;
        }
    }
    return done;
}

int LocalFileSystem::Sync(OsFile file) {
    return ::fsync(Descriptor(file)) == 0 ? 0 : errno;
}

int LocalFileSystem::Close(OsFile file) {
    // On Linux the descriptor is released even when close() fails, EINTR
    // included, so it is never closed a second time.
    return ::close(Descriptor(file)) == 0 ? 0 : errno;
}

int LocalFileSystem::Stat(std::string_view name, FileStatus& status) {
    if (!ValidName(name)) {
        return EINVAL;
    }
    const std::string path(name);
    struct stat info {};
    if (::fstatat(folder_->descriptor, path.c_str(), &info, 0) != 0) {
        return errno == ENOENT ? NotFound(folder_->descriptor, name) : errno;
    }
    status = StatusOf(info);
    return 0;
}

int LocalFileSystem::SetModificationTime(std::string_view name, FileTime time) {
    if (!ValidName(name)) {
        return EINVAL;
    }
    const std::string path(name);
    const auto sinceEpoch = time.time_since_epoch();
    auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const auto rest = sinceEpoch - seconds;
    struct timespec times[2] = {};
    times[0].tv_nsec = UTIME_OMIT;  // the access time stays as it is
    times[1].tv_sec = static_cast<time_t>(seconds.count());
    times[1].tv_nsec = static_cast<long>(rest.count());
    if (::utimensat(folder_->descriptor, path.c_str(), times, 0) != 0) {
        return errno == ENOENT ? NotFound(folder_->descriptor, name) : errno;
    }
    return 0;
}

int LocalFileSystem::Remove(std::string_view name) {
    if (!ValidName(name)) {
        return EINVAL;
    }
    const std::string path(name);
    if (::unlinkat(folder_->descriptor, path.c_str(), 0) != 0) {
        return errno == ENOENT ? NotFound(folder_->descriptor, name) : errno;
    }
    return 0;
}

int LocalFileSystem::Rename(std::string_view from, std::string_view to) {
    if (!ValidName(from) || !ValidName(to)) {
        return EINVAL;
    }
    const std::string source(from);
    const std::string target(to);
    if (::renameat(folder_->descriptor, source.c_str(), folder_->descriptor, target.c_str()) != 0) {
        if (errno != ENOENT) {
            return errno;
        }
        // The source is missing, or a folder on the way of either name is.
        return NotFound(folder_->descriptor, from) == ENOTDIR ||
                       NotFound(folder_->descriptor, to) == ENOTDIR
                   ? ENOTDIR
                   : ENOENT;
    }
    return 0;
}

int LocalFileSystem::SyncFolder(std::string_view name) {
    if (!ValidName(name)) {
        return EINVAL;
    }
    const std::string folder(FolderPart(name));
    if (folder.empty()) {
        return ::fsync(folder_->descriptor) == 0 ? 0 : errno;
    }
    const int descriptor =
        ::openat(folder_->descriptor, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return errno == ENOENT ? ENOTDIR : errno;
    }
    const int error = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    return error;
}

int LocalFileSystem::ListFolder(std::string_view folder, std::string_view prefix,
                                std::vector<FolderEntry>& entries) {
    entries.clear();
    if (!ValidName(folder)) {
        return EINVAL;
    }
    // A descriptor of its own for the listing: the stream takes it over and
    // closes it, and the working folder's descriptor keeps its position.
    const std::string path(folder);
    int descriptor = -1;
    do {
        descriptor =
            ::openat(folder_->descriptor, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        return errno == ENOENT ? NotFound(folder_->descriptor, folder) : errno;
    }
    DIR* const stream = ::fdopendir(descriptor);
    if (stream == nullptr) {
        const int error = errno;
        ::close(descriptor);
        return error;
    }
    int error = 0;
    for (;;) {
        errno = 0;
        const struct dirent* entry = ::readdir(stream);
        if (entry == nullptr) {
            error = errno;
            break;
        }
        const std::string_view name(entry->d_name);
        if (name == "." || name == ".." || !name.starts_with(prefix)) {
            continue;
        }
        struct stat info {};
        if (::fstatat(descriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) {
                continue;  // removed since it was read
            }
            error = errno;
            break;
        }
        entries.push_back({std::string(name), StatusOf(info)});
    }
    ::closedir(stream);
    if (error != 0) {
        entries.clear();
    }
    return error;
}

int LocalFileSystem::MakeFolders(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        return EINVAL;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path), error);
    return error ? error.value() : 0;
}

void LocalFileSystem::Pause(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

}  // namespace vemra
