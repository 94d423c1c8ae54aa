#pragma once

// Windows only: the error codes of the Win32 API in the terms of the file
// layer (files/FileSystem.h), so that the messages of the input/output error are
// the same on every platform.

namespace vemra {

// The errno value that stands for a Win32 error code (GetLastError()):
//   ERROR_FILE_NOT_FOUND                            ENOENT  "File not found"
//   ERROR_PATH_NOT_FOUND, ERROR_DIRECTORY,
//   ERROR_INVALID_DRIVE, ERROR_BAD_NETPATH,
//   ERROR_BAD_NET_NAME                              ENOTDIR "Invalid filename"
//   ERROR_INVALID_NAME, ERROR_BAD_PATHNAME,
//   ERROR_FILENAME_EXCED_RANGE                      EINVAL  "Invalid filename"
//   ERROR_TOO_MANY_OPEN_FILES                       EMFILE  "Too many open files"
//   ERROR_ACCESS_DENIED, ERROR_NETWORK_ACCESS_DENIED,
//   ERROR_DELETE_PENDING, ERROR_CURRENT_DIRECTORY,
//   ERROR_USER_MAPPED_FILE                          EACCES  "Access denied"
//   ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION   EBUSY   "Access denied"
//   ERROR_WRITE_PROTECT                             EROFS   "Access denied"
//   ERROR_INVALID_HANDLE                            EBADF   "Invalid file handle"
//   ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL,
//   ERROR_DISK_QUOTA_EXCEEDED, ERROR_FILE_TOO_LARGE ENOSPC  "Disk Full"
//   ERROR_FILE_EXISTS, ERROR_ALREADY_EXISTS         EEXIST
//   0                                               0
//   anything else: kNativeErrorBase + the code, shown as
//   "Unknown Run-Time error : " and the code (ERROR_NOT_READY gives "... : 021").
int ErrnoFromWin32(unsigned long code);

// True for the errors that a virus scanner or an indexer holding a file for
// a moment causes, worth trying again after a pause.
bool IsTransientSharingError(unsigned long code);

}  // namespace vemra
