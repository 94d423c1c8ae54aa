// The system's reason on POSIX: the C library's text for the errno value,
// in the language of the user's locale.

#include <cstring>
#include <string>

#include "errors/NativeError.h"
#include "files/SystemReason.h"

namespace vemra {

std::string SystemReason(int error) {
    if (error >= kNativeErrorBase) {
        return "error " + std::to_string(error - kNativeErrorBase);
    }
    std::string reason = std::strerror(error);
    while (!reason.empty() && (reason.back() == '.' || reason.back() == '\n')) {
        reason.pop_back();
    }
    return reason;
}

}  // namespace vemra
