// The system's reason on Windows: the message of the Win32 error that the
// errno value stands for (WindowsErrors.h, the other way round), in the
// language of the user's Windows.

#include <windows.h>

#include <cerrno>
#include <string>

#include "errors/NativeError.h"
#include "files/SystemReason.h"
#include "text/WideText.h"

namespace vemra {
namespace {

unsigned long Win32CodeOf(int error) {
    if (error >= kNativeErrorBase) {
        return static_cast<unsigned long>(error - kNativeErrorBase);
    }
    switch (error) {
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
            return ERROR_DIRECTORY;
        case EINVAL:
            return ERROR_INVALID_NAME;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        case EACCES:
        case EPERM:
            return ERROR_ACCESS_DENIED;
        case EBUSY:
            return ERROR_SHARING_VIOLATION;
        case EROFS:
            return ERROR_WRITE_PROTECT;
        case EBADF:
            return ERROR_INVALID_HANDLE;
        case ENOSPC:
            return ERROR_DISK_FULL;
        case EEXIST:
            return ERROR_FILE_EXISTS;
        default:
            return 0;
    }
}

}  // namespace

std::string SystemReason(int error) {
    const unsigned long code = Win32CodeOf(error);
    std::string reason;
    if (code != 0) {
        wchar_t* text = nullptr;
        const DWORD length =
            ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        if (length != 0 && text != nullptr) {
            reason = Utf8FromWide(std::wstring_view(text, length));
        }
        ::LocalFree(text);
    }
    if (reason.empty()) {
        reason = "error " + std::to_string(code != 0 ? code : static_cast<unsigned long>(error));
    }
    while (!reason.empty() && (reason.back() == '.' || reason.back() == '\n' ||
                               reason.back() == '\r' || reason.back() == ' ')) {
        reason.pop_back();
    }
    return reason;
}

}  // namespace vemra
