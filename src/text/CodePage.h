#pragma once

#include <string>
#include <string_view>

namespace vemra {

// Conversion between the program's UTF-8 and the system's ANSI code page, in
// which the printable report is written (Windows-1251 on the machines the
// program is made for). The code page is an iconv name ("CP1251",
// "WINDOWS-1251", "KOI8-R") or a plain Windows code page number ("1251" is
// taken as "CP1251"). The names "UTF-8", "UTF8" and "65001" (any letter
// case) mean UTF-8. The code pages are taken to be ASCII-compatible, as every
// Windows ANSI code page is. On Windows the conversion is the Win32 API's:
// a number, "CP" or "WINDOWS-" and a number, and a few iconv names
// ("KOI8-R", "ISO-8859-5") are known there.

// True for the names that mean UTF-8 (above).
bool IsUtf8CodePage(std::string_view codePage);

// The code page as a user knows it: "Windows-1251" for "1251", "CP1251" and
// "WINDOWS-1251" (any letter case), the name as given otherwise.
std::string CodePageDisplayName(std::string_view codePage);

// UTF-8 to the code page. The text is returned unchanged when the code page
// is UTF-8 or the text holds no byte of 128 or more. Otherwise a character
// the code page lacks becomes "?" (the default character of the Windows code
// pages), and so does an invalid or cut-off UTF-8 sequence (a lead byte with
// the continuation bytes that follow it, or a stray byte).
// Throws RunTimeError when the code page is unknown (also for an
// all-ASCII text, so that a wrong name shows at once).
std::string ToCodePage(std::string_view utf8, std::string_view codePage);

// The code page to UTF-8, under the same test; a byte the code page does not
// define becomes "?". Throws RunTimeError when the code page is unknown.
std::string FromCodePage(std::string_view bytes, std::string_view codePage);

// The system's code page. On Windows the ANSI code page (GetACP()) as its
// number: "1251", or "65001" when the system runs in UTF-8. On POSIX the
// character set of the current C locale (nl_langinfo(CODESET) after the
// program's setlocale); "UTF-8" when it is unknown, and also for the plain
// ASCII set of the "C" locale (a program not started in a national locale
// must not turn every Cyrillic letter into "?").
std::string SystemCodePage();

}  // namespace vemra
