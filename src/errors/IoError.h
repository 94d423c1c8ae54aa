#pragma once

#include <string>
#include <string_view>

namespace vemra {

// The messages of the input/output error: the texts the error box shows when
// a file operation fails. They are the program's own texts, kept byte for byte.
inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kInvalidFilename = "Invalid filename";
inline constexpr std::string_view kTooManyOpenFiles = "Too many open files";
inline constexpr std::string_view kAccessDenied = "Access denied";
inline constexpr std::string_view kInvalidFileHandle = "Invalid file handle";
inline constexpr std::string_view kDiskFull = "Disk Full";
inline constexpr std::string_view kFileNotOpen = "File not open";
inline constexpr std::string_view kFileNotOpenForOutput = "File not open for output";
inline constexpr std::string_view kInvalidInput = "Invalid input";

// Failures the file layer finds by itself, with no error of the operating
// system behind them.
enum class IoFailure {
    FileNotOpen,       // a field operation or close on a closed handle
    NotOpenForInput,   // a read on a handle open for writing (code 104, below)
    NotOpenForOutput,  // a write on a handle open for reading
    InvalidInput,      // the read error of read number
    ShortWrite,        // fewer bytes written than asked, taken as a full disk
};

// The message for an errno value reported by a FileSystem:
//   ENOENT                                   "File not found"
//   ENOTDIR, EINVAL, ENAMETOOLONG            "Invalid filename" (a folder on the
//                                            way missing, a name not allowed)
//   EMFILE, ENFILE                           "Too many open files"
//   EACCES, EPERM, EROFS, EBUSY, ETXTBSY,
//   EISDIR, EAGAIN (a lock)                  "Access denied"
//   EBADF                                    "Invalid file handle"
//   ENOSPC, EDQUOT, EFBIG                    "Disk Full"
//   anything else                            "Unknown Run-Time error : %3.3d" with
//                                            the errno value (at least three
//                                            digits: EIO gives "... : 005");
//                                            an error of the operating system
//                                            with no errno counterpart shows
//                                            its own code (NativeError.h)
std::string OsErrorMessage(int error);

// The message for a failure found by the file layer. A read on a handle open
// for writing has no text of its own in the table of messages and is shown as
// "Unknown Run-Time error : 104", the classic I/O code of "file not open for
// input".
std::string IoFailureMessage(IoFailure failure);

// Abandon the running command with the input/output error.
[[noreturn]] void ThrowOsError(int error);
[[noreturn]] void ThrowIoFailure(IoFailure failure);

// The errors of copy file, each naming the file between double quotes.
std::string UnableToOpenFileMessage(std::string_view name);
std::string UnableToCreateFileMessage(std::string_view name);
std::string UnableToWriteToFileMessage(std::string_view name);

}  // namespace vemra
