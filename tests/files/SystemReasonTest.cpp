#include <gtest/gtest.h>

#include <cerrno>

#include "errors/NativeError.h"
#include "files/SystemReason.h"

namespace vemra {
namespace {

// The system's reason ends a sentence of the program's own: some text, and
// no full stop or line end of its own at the end.
TEST(SystemReason, IsTheSystemsTextWithoutItsEnd) {
    for (const int error :
         {ENOENT, ENOTDIR, EACCES, EROFS, ENOSPC, EINVAL, kNativeErrorBase + 21}) {
        const std::string reason = SystemReason(error);
        EXPECT_FALSE(reason.empty()) << error;
        EXPECT_NE(reason.back(), '.') << reason;
        EXPECT_NE(reason.back(), '\n') << reason;
        EXPECT_NE(reason.back(), '\r') << reason;
    }
    EXPECT_NE(SystemReason(ENOENT), SystemReason(EACCES));
}

}  // namespace
}  // namespace vemra
