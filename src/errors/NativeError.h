#pragma once

namespace vemra {

// An error of the operating system with no errno counterpart (a Windows error
// code the file layer does not know) travels as kNativeErrorBase + its code,
// so that it is never taken for an errno value; the error table shows it as
// "Unknown Run-Time error : NNN" with the code.
inline constexpr int kNativeErrorBase = 1 << 20;

}  // namespace vemra
