#pragma once

#include <string>

namespace vemra {

// The operating system's own description of an errno value reported by a
// FileSystem (or of a native code, NativeError.h), in the user's language
// where the system has one: strerror on POSIX; on Windows the system's
// message for the Win32 error the errno value stands for (FormatMessage).
// Without a final full stop or line end, so that it ends a sentence of the
// program's own. For the refusals that name a folder, where the error
// table's short texts would not say enough.
std::string SystemReason(int error);

}  // namespace vemra
