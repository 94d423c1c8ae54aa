#pragma once

#include <string>
#include <string_view>

namespace vemra {

// The text conversions of the file formats. Texts are byte strings (UTF-8
// inside the program); every length counts bytes.

// Removes every byte with a code of 32 or less (blanks, tabs, CR, LF and the
// other control bytes) from both ends. Bytes of 128 and more are kept: they
// belong to letters.
std::string Trim(std::string_view text);
// The same as a view into `text`, for a loop that needs no copy.
std::string_view TrimmedView(std::string_view text);

// The longest beginning of the text that takes at most `byteCount` bytes and
// ends between two characters (all of it when shorter; nothing when
// `byteCount` is 0 or negative). The name fields hold 8 bytes, not 8 letters,
// so 8 bytes keep four Cyrillic letters, and an eighth byte that falls inside
// a letter drops the whole letter: no file gets half a character. A byte that
// is not part of a well-formed UTF-8 character counts as a character of its
// own. Every cut of a name or a field to a byte width goes through here.
std::string BoundedText(std::string_view text, int byteCount);

// An integer in plain decimal digits, "-" in front when negative, no blanks
// and no leading zeros.
std::string CountAsText(long long count);

}  // namespace vemra
