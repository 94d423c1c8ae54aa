#pragma once

#include <string>
#include <string_view>

namespace vemra::win32 {

// The core speaks UTF-8, the Win32 API UTF-16: every text crosses here.
// Bytes that are not UTF-8 become U+FFFD; unpaired surrogates become U+FFFD.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// UTF-16 units the text takes once widened (a character above U+FFFF takes
// two), counted from the bytes without converting; for laying out lines of a
// fixed-pitch pane.
std::size_t Utf16Length(std::string_view utf8);

}  // namespace vemra::win32
