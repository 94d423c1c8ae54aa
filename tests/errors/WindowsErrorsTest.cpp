#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>

#include "errors/IoError.h"
#include "errors/WindowsErrors.h"
#include "files/FileSystem.h"

namespace vemra {
namespace {

struct Win32Case {
    DWORD code;
    const char* message;
};

TEST(ErrnoFromWin32, EachWindowsErrorGetsTheMessageOfItsKind) {
    const Win32Case cases[] = {
        {ERROR_FILE_NOT_FOUND, "File not found"},
        {ERROR_PATH_NOT_FOUND, "Invalid filename"},
        {ERROR_DIRECTORY, "Invalid filename"},
        {ERROR_INVALID_NAME, "Invalid filename"},
        {ERROR_BAD_PATHNAME, "Invalid filename"},
        {ERROR_FILENAME_EXCED_RANGE, "Invalid filename"},
        {ERROR_INVALID_DRIVE, "Invalid filename"},
        {ERROR_BAD_NETPATH, "Invalid filename"},
        {ERROR_TOO_MANY_OPEN_FILES, "Too many open files"},
        {ERROR_ACCESS_DENIED, "Access denied"},
        {ERROR_SHARING_VIOLATION, "Access denied"},
        {ERROR_LOCK_VIOLATION, "Access denied"},
        {ERROR_WRITE_PROTECT, "Access denied"},
        {ERROR_NETWORK_ACCESS_DENIED, "Access denied"},
        {ERROR_DELETE_PENDING, "Access denied"},
        {ERROR_USER_MAPPED_FILE, "Access denied"},
        {ERROR_INVALID_HANDLE, "Invalid file handle"},
        {ERROR_DISK_FULL, "Disk Full"},
        {ERROR_HANDLE_DISK_FULL, "Disk Full"},
        {1295, "Disk Full"},  // ERROR_DISK_QUOTA_EXCEEDED
        {ERROR_FILE_TOO_LARGE, "Disk Full"},
        {ERROR_NOT_READY, "Unknown Run-Time error : 021"},
        {ERROR_CRC, "Unknown Run-Time error : 023"},
        {ERROR_IO_DEVICE, "Unknown Run-Time error : 1117"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OsErrorMessage(ErrnoFromWin32(c.code)), c.message) << "Win32 error " << c.code;
    }
    EXPECT_EQ(ErrnoFromWin32(ERROR_SUCCESS), 0);
    EXPECT_EQ(ErrnoFromWin32(ERROR_FILE_EXISTS), EEXIST);
    EXPECT_EQ(ErrnoFromWin32(ERROR_ALREADY_EXISTS), EEXIST);
}

}  // namespace
}  // namespace vemra
