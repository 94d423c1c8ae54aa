#pragma once

// The operating system's converters behind ToCodePage and FromCodePage:
// iconv on POSIX (CodePageIconv.cpp), the Win32 API on Windows
// (CodePageWindows.cpp). Only for a code page that is not UTF-8.

#include <string>
#include <string_view>

namespace vemra {

// UTF-8 to the code page; a character the code page lacks, and an invalid
// or cut-off UTF-8 sequence, become the code page's default character "?".
// An all-ASCII text comes back unchanged. Throws RunTimeError with
// UnknownCodePageMessage when the code page is unknown (also for an
// all-ASCII text, so that a wrong name shows at once).
std::string EncodeInCodePage(std::string_view utf8, std::string_view codePage);

// The code page to UTF-8, under the same rules; a byte the code page does not
// define becomes "?".
std::string DecodeFromCodePage(std::string_view bytes, std::string_view codePage);

bool IsAscii(std::string_view text);
std::string UpperCaseAscii(std::string_view text);
std::string UnknownCodePageMessage(std::string_view codePage);

}  // namespace vemra
