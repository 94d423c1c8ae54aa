#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "errors/NativeError.h"

namespace vemra {

// An open file of the operating system, as a FileSystem hands it out. The
// value means nothing outside the FileSystem that opened it (a descriptor on
// POSIX; a HANDLE fits as well).
struct OsFile {
    std::intptr_t id = -1;
    friend bool operator==(const OsFile&, const OsFile&) = default;
};

// How a file is opened.
enum class OpenMode {
    ReadExisting,    // for reading; the file must exist and be a file, not a folder
    WriteEmpty,      // for writing; created, or emptied when it exists
    AppendExisting,  // for writing after the last byte; the file must exist
    CreateNew,       // for writing; created, EEXIST when a file of that name exists
    // As CreateNew, for a file of the program's own that is renamed over a
    // user's file or removed before the command ends (SafeRewrite). Where
    // the platform can mark it (the hidden attribute on Windows), it is
    // marked as long as it exists under its own name, so that a file manager
    // does not show it; Rename drops the mark.
    CreateTemporary,
};

enum class FileKind { File, Folder, Other };

// Modification times are kept to the nanosecond so that a copy can carry the
// source's time over unchanged.
using FileTime = std::chrono::sys_time<std::chrono::nanoseconds>;

struct FileStatus {
    FileKind kind = FileKind::Other;
    FileTime modified{};
    std::uint64_t size = 0;  // the bytes of a file; 0 for a folder or anything else
};

// An entry of a folder as the folder holds it: a symbolic link (a junction,
// any reparse point on Windows) is FileKind::Other with its own time,
// whatever it points at.
struct FolderEntry {
    std::string name;  // within the folder, without the folder's name
    FileStatus status;
};

// What a read or a write moved, and the error that stopped it (0 when none).
struct [[nodiscard]] Transfer {
    std::size_t bytes = 0;
    int error = 0;
};

// Every operating-system call of the file layer goes through this interface,
// so that the commands can run against the real working folder, a temporary
// folder of a test, or a test double that fails a chosen call.
//
// Names are file names relative to the working folder the FileSystem is
// rooted at (the program only uses plain names such as "Obcat.txt"). Every
// call reports failure as an errno value (0 is success), with two rules that
// keep the error messages exact on every platform:
//   - ENOENT means the named file itself is missing; when a folder on the way
//     is missing or is not a folder, the error is ENOTDIR;
//   - a name that is empty, absolute or holds a NUL byte is refused with
//     EINVAL before the operating system is asked;
//   - an error of the operating system with no errno counterpart (a Windows
//     error code the file layer does not know) is kNativeErrorBase + its
//     code, so that it is never taken for an errno value.
// Nothing is thrown; mapping errors onto messages is the caller's business
// (IoError.h).

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    [[nodiscard]] virtual int Open(std::string_view name, OpenMode mode, OsFile& file) = 0;
    // Reads up to buffer.size() bytes; 0 bytes without error is the end of the file.
    virtual Transfer Read(OsFile file, std::span<char> buffer) = 0;
    // Writes all the bytes unless an error stops it; fewer bytes without an
    // error is a short write, which the caller treats as a full disk.
    virtual Transfer Write(OsFile file, std::span<const char> bytes) = 0;
    // Forces what was written to the disk (fsync).
    [[nodiscard]] virtual int Sync(OsFile file) = 0;
    // Releases the file; it is released also when an error is reported.
    [[nodiscard]] virtual int Close(OsFile file) = 0;

    [[nodiscard]] virtual int Stat(std::string_view name, FileStatus& status) = 0;
    [[nodiscard]] virtual int SetModificationTime(std::string_view name, FileTime time) = 0;
    [[nodiscard]] virtual int Remove(std::string_view name) = 0;
    // Moves `from` onto `to`, replacing `to` in one step when it exists. The
    // file under its new name carries no mark of a temporary file
    // (OpenMode::CreateTemporary): the mark is dropped first, and when that
    // fails, nothing is moved.
    [[nodiscard]] virtual int Rename(std::string_view from, std::string_view to) = 0;
    // Forces the folder that holds `name` to the disk, so that a rename into
    // it survives a power cut.
    [[nodiscard]] virtual int SyncFolder(std::string_view name) = 0;
    // The entries of the folder `folder` ("." is the working folder) whose
    // names begin with `prefix` (byte for byte), in no particular order,
    // without "." and "..". `entries` is emptied first and stays empty on
    // failure. An entry removed while the folder is read may be left out.
    // ENOENT when the folder is missing, ENOTDIR when it is not a folder. A
    // FileSystem that cannot list a folder gives ENOTSUP (the default).
    [[nodiscard]] virtual int ListFolder(std::string_view folder, std::string_view prefix,
                                         std::vector<FolderEntry>& entries);

    // Other folders than this one, named by a path (UTF-8) as the user gives
    // it: absolute, or relative to the program's current folder (a file
    // named on a command line), never to this file system's own folder.
    //
    // A file system rooted at the folder `path`, in `folder`; ENOENT when
    // there is none, ENOTDIR when it is no folder. ENOTSUP (the default)
    // where there are no other folders.
    [[nodiscard]] virtual int OpenFolder(std::string_view path,
                                         std::unique_ptr<FileSystem>& folder);
    // Makes the folder `path` and every missing folder above it; 0 when it
    // is there already. ENOTSUP (the default) where there are no other
    // folders.
    [[nodiscard]] virtual int MakeFolders(std::string_view path);

    // Waits before an operation is tried again.
    virtual void Pause(std::chrono::milliseconds duration) = 0;

    // The full path of a file of the working folder, to tell the user where
    // a file was written; the name itself where there is no folder on a disk.
    virtual std::string FullPath(std::string_view name) const { return std::string(name); }
    // The working folder's own full path (UTF-8), where a file dialog opens;
    // empty where there is no folder on a disk.
    virtual std::string FolderPath() const { return {}; }
};

// True when a file (not a folder) of that name is present; any failure to
// find out counts as absent.
bool FileExists(FileSystem& files, std::string_view name);

// Whether a file of the user's is there, for a command that creates or
// replaces it when it is not: only a missing file (ENOENT) counts as absent.
// Any other failure to find out abandons the command with the input/output
// error, since taking it for "no file" would replace the file unasked.
bool UserFileIsPresent(FileSystem& files, std::string_view name);

}  // namespace vemra
