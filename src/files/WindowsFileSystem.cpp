// LocalFileSystem on Windows: the wide (UTF-16) API, rooted at the absolute
// path of the working folder, with Win32 error codes turned into the errno
// values of the FileSystem contract.

#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "errors/IoError.h"
#include "errors/RunTimeError.h"
#include "errors/WindowsErrors.h"
#include "files/LocalFileSystem.h"
#include "text/WideText.h"

namespace vemra {
namespace {

HANDLE Handle(OsFile file) {
    return reinterpret_cast<HANDLE>(file.id);
}

int LastError() {
    return ErrnoFromWin32(::GetLastError());
}

std::uint64_t SizeOf(DWORD high, DWORD low) {
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

// A name can only denote a file inside the working folder: not empty, not
// absolute, no drive or stream (":"), no NUL byte, and well-formed UTF-8.
std::optional<std::wstring> RelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' ||
        name.find_first_of(std::string_view(":\0", 2)) != std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<std::wstring> wide = WideFromUtf8(name);
    if (wide) {
        for (wchar_t& c : *wide) {
            if (c == L'/') {
                c = L'\\';
            }
        }
    }
    return wide;
}

FileTime FromFileTime(const FILETIME& time) {
    // 100-nanosecond ticks since 1601-01-01; the Unix epoch is 11644473600 s later.
    const ULONGLONG ticks =
        (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    constexpr long long kEpochTicks = 116444736000000000LL;
    return FileTime{std::chrono::nanoseconds{(static_cast<long long>(ticks) - kEpochTicks) * 100}};
}

FILETIME ToFileTime(FileTime time) {
    constexpr long long kEpochTicks = 116444736000000000LL;
    const long long ticks = time.time_since_epoch().count() / 100 + kEpochTicks;
    FILETIME result;
    result.dwLowDateTime = static_cast<DWORD>(static_cast<ULONGLONG>(ticks) & 0xFFFFFFFFu);
    result.dwHighDateTime = static_cast<DWORD>(static_cast<ULONGLONG>(ticks) >> 32);
    return result;
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Windows refuses to write or delete a file whose read-only attribute is
// set; wine, running as root, would let it through. Asked first so that both
// say "Access denied".
bool IsReadOnly(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// The attributes SetFileAttributesW takes; the others (a folder, a
// compressed or sparse file...) are the file system's business.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE |
                                      FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM |
                                      FILE_ATTRIBUTE_TEMPORARY;

// Moves `source` over `target` as MoveFileExW does, without the hidden
// attribute of a temporary file: the moved file keeps the source's
// attributes, and the user's file must not vanish from Explorer. The
// attribute is dropped just before the move (a failure to drop it moves
// nothing) and given back when the move fails, so a temporary file stays
// hidden until it is removed. Returns the Win32 error code.
DWORD MoveUnhidden(const std::wstring& source, const std::wstring& target) {
    const DWORD attributes = ::GetFileAttributesW(source.c_str());
    const bool hidden =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    if (hidden) {
        const DWORD shown = attributes & kSettableAttributes & ~FILE_ATTRIBUTE_HIDDEN;
        if (!::SetFileAttributesW(source.c_str(), shown != 0 ? shown : FILE_ATTRIBUTE_NORMAL)) {
            return ::GetLastError();
        }
    }
    if (::MoveFileExW(source.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return ERROR_SUCCESS;
    }
    const DWORD error = ::GetLastError();
    if (hidden) {
        static_cast<void>(::SetFileAttributesW(source.c_str(), attributes & kSettableAttributes));
    }
    return error;
}

FileKind KindOf(DWORD attributes) {
    // A reparse point (a symbolic link, a junction) is never followed.
    return (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0
               ? FileKind::Other
           : (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Folder
                                                          : FileKind::File;
}

DWORD ChunkSize(std::size_t size) {
    constexpr std::size_t kLargest = std::numeric_limits<DWORD>::max() / 2;
    return static_cast<DWORD>(size < kLargest ? size : kLargest);
}

}  // namespace

struct LocalFileSystem::Folder {
    std::wstring path;  // absolute path of the working folder, ending in "\\"
};

FolderNotOpened::FolderNotOpened(int error) : RunTimeError(OsErrorMessage(error)), error_(error) {}

LocalFileSystem::LocalFileSystem(const std::filesystem::path& folder) {
    const std::wstring given = folder.empty() ? std::wstring(L".") : folder.wstring();
    const DWORD size = ::GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    std::wstring full(size, L'\0');
    const DWORD length =
        size == 0 ? 0 : ::GetFullPathNameW(given.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) {
        throw FolderNotOpened(LastError());
    }
    full.resize(length);
    const DWORD attributes = ::GetFileAttributesW(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        throw FolderNotOpened(LastError());
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        throw FolderNotOpened(ENOTDIR);
    }
    if (full.back() != L'\\') {
        full += L'\\';
    }
    folder_ = std::make_unique<Folder>(Folder{std::move(full)});
}

LocalFileSystem::~LocalFileSystem() = default;

std::string LocalFileSystem::FolderPath() const {
    std::wstring path = folder_->path;
    // A drive's root keeps its separator; any other folder loses it.
    if (path.size() > 3 && path.back() == L'\\') {
        path.pop_back();
    }
    return Utf8FromWide(path);
}

int LocalFileSystem::Open(std::string_view name, OpenMode mode, OsFile& file) {
    const std::optional<std::wstring> relative = RelativeName(name);
    if (!relative) {
        return EINVAL;
    }
    const std::wstring path = folder_->path + *relative;
    DWORD access = GENERIC_WRITE;
    // Others may read what the program writes; a file it reads may be read,
    // written or renamed by others meanwhile, as on POSIX. Sharing deletion
    // lets a file the program holds open be replaced by its new version.
    DWORD share = FILE_SHARE_READ | FILE_SHARE_DELETE;
    DWORD disposition = OPEN_EXISTING;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    switch (mode) {
        case OpenMode::ReadExisting:
            access = GENERIC_READ;
            share |= FILE_SHARE_WRITE;
            break;
        case OpenMode::WriteEmpty:
            disposition = CREATE_ALWAYS;
            break;
        case OpenMode::AppendExisting:
            break;
        case OpenMode::CreateNew:
            disposition = CREATE_NEW;
            break;
        case OpenMode::CreateTemporary:
            disposition = CREATE_NEW;
            attributes = FILE_ATTRIBUTE_HIDDEN;
            break;
    }
    if (mode != OpenMode::ReadExisting && IsReadOnly(path)) {
        return EACCES;
    }
    const HANDLE handle =
        ::CreateFileW(path.c_str(), access, share, nullptr, disposition, attributes, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const int error = LastError();
        // A folder cannot be opened as a file: the POSIX error for it.
        return error == EACCES && IsFolder(path) ? EISDIR : error;
    }
    if (mode == OpenMode::AppendExisting) {
        LARGE_INTEGER end{};
        if (!::SetFilePointerEx(handle, end, nullptr, FILE_END)) {
            const int error = LastError();
            ::CloseHandle(handle);
            return error;
        }
    }
    file = OsFile{reinterpret_cast<std::intptr_t>(handle)};
    return 0;
}

Transfer LocalFileSystem::Read(OsFile file, std::span<char> buffer) {
    DWORD count = 0;
    if (!::ReadFile(Handle(file), buffer.data(), ChunkSize(buffer.size()), &count, nullptr)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) {
            return {0, 0};
        }
        return {0, ErrnoFromWin32(error)};
    }
    return {count, 0};
}

Transfer LocalFileSystem::Write(OsFile file, std::span<const char> bytes) {
    Transfer done;
    while (done.bytes < bytes.size()) {
        DWORD count = 0;
        if (!::WriteFile(Handle(file), bytes.data() + done.bytes,
                         ChunkSize(bytes.size() - done.bytes), &count, nullptr)) {
            done.error = LastError();
            break;
        }
        if (count == 0) {
            break;  // nothing taken and no error: reported as a short write
        }
        done.bytes += count;
    }
    return done;
}

int LocalFileSystem::Sync(OsFile file) {
    return ::FlushFileBuffers(Handle(file)) ? 0 : LastError();
}

int LocalFileSystem::Close(OsFile file) {
    return ::CloseHandle(Handle(file)) ? 0 : LastError();
}

int LocalFileSystem::Stat(std::string_view name, FileStatus& status) {
    const std::optional<std::wstring> relative = RelativeName(name);
    if (!relative) {
        return EINVAL;
    }
    const std::wstring path = folder_->path + *relative;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        return LastError();
    }
    status.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Folder
                  : (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0  ? FileKind::Other
                                                                          : FileKind::File;
    status.modified = FromFileTime(data.ftLastWriteTime);
    status.size = status.kind == FileKind::File ? SizeOf(data.nFileSizeHigh, data.nFileSizeLow) : 0;
    return 0;
}

int LocalFileSystem::SetModificationTime(std::string_view name, FileTime time) {
    const std::optional<std::wstring> relative = RelativeName(name);
    if (!relative) {
        return EINVAL;
    }
    const std::wstring path = folder_->path + *relative;
    const HANDLE handle = ::CreateFileW(
        path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    const FILETIME modified = ToFileTime(time);
    const int error = ::SetFileTime(handle, nullptr, nullptr, &modified) ? 0 : LastError();
    ::CloseHandle(handle);
    return error;
}

int LocalFileSystem::Remove(std::string_view name) {
    const std::optional<std::wstring> relative = RelativeName(name);
    if (!relative) {
        return EINVAL;
    }
    const std::wstring path = folder_->path + *relative;
    if (IsReadOnly(path)) {
        return EACCES;
    }
    return ::DeleteFileW(path.c_str()) ? 0 : LastError();
}

int LocalFileSystem::Rename(std::string_view from, std::string_view to) {
    const std::optional<std::wstring> source = RelativeName(from);
    const std::optional<std::wstring> target = RelativeName(to);
    if (!source || !target) {
        return EINVAL;
    }
    const std::wstring sourcePath = folder_->path + *source;
    const std::wstring targetPath = folder_->path + *target;
    if (IsReadOnly(targetPath)) {
        return EACCES;
    }
    // The write-through move returns only when the new name is on the disk,
    // so the folder needs no flush of its own afterwards (SyncFolder).
    std::chrono::milliseconds waited{0};
    for (;;) {
        const DWORD error = MoveUnhidden(sourcePath, targetPath);
        if (error == ERROR_SUCCESS) {
            return 0;
        }
        if (!IsTransientSharingError(error) || waited >= kRenameRetryTime) {
            return ErrnoFromWin32(error);
        }
        Pause(kRenameRetryPause);
        waited += kRenameRetryPause;
    }
}

int LocalFileSystem::SyncFolder(std::string_view name) {
    // Windows cannot flush a folder; the rename was written through.
    return RelativeName(name) ? 0 : EINVAL;
}

int LocalFileSystem::ListFolder(std::string_view folder, std::string_view prefix,
                                std::vector<FolderEntry>& entries) {
    entries.clear();
    const std::optional<std::wstring> relative = RelativeName(folder);
    if (!relative) {
        return EINVAL;
    }
    std::wstring path = folder_->path + *relative;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return LastError();
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return ENOTDIR;
    }
    // Every name, compared with the prefix here: a pattern would match
    // short 8.3 names too and read "." in its own way.
    path += path.back() == L'\\' ? L"*" : L"\\*";
    WIN32_FIND_DATAW data{};
    const HANDLE search =
        ::FindFirstFileExW(path.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? 0 : ErrnoFromWin32(error);  // an empty folder
    }
    do {
        const std::wstring_view wide(data.cFileName);
        if (wide == L"." || wide == L"..") {
            continue;
        }
        std::string name = Utf8FromWide(wide);
        if (name.starts_with(prefix)) {
            const FileKind kind = KindOf(data.dwFileAttributes);
            entries.push_back(
                {std::move(name),
                 FileStatus{
                     kind, FromFileTime(data.ftLastWriteTime),
                     kind == FileKind::File ? SizeOf(data.nFileSizeHigh, data.nFileSizeLow) : 0}});
        }
    } while (::FindNextFileW(search, &data));
    const DWORD error = ::GetLastError();
    ::FindClose(search);
    if (error != ERROR_NO_MORE_FILES) {
        entries.clear();
        return ErrnoFromWin32(error);
    }
    return 0;
}

int LocalFileSystem::MakeFolders(std::string_view path) {
    const std::optional<std::wstring> wide = WideFromUtf8(path);
    if (path.empty() || !wide || wide->find(L'\0') != std::wstring::npos) {
        return EINVAL;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(*wide), error);
    if (!error) {
        return 0;
    }
    return error.category() == std::generic_category()
               ? error.value()
               : ErrnoFromWin32(static_cast<DWORD>(error.value()));
}

void LocalFileSystem::Pause(std::chrono::milliseconds duration) {
    ::Sleep(static_cast<DWORD>(duration.count()));
}

std::string LocalFileSystem::FullPath(std::string_view name) const {
    const std::optional<std::wstring> relative = RelativeName(name);
    return relative ? Utf8FromWide(folder_->path + *relative) : std::string(name);
}

}  // namespace vemra
