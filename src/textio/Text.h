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

// The first `byteCount` bytes of the text (all of it when shorter; nothing
// when `byteCount` is 0 or negative). A cut may split a two-byte letter: the
// name fields hold 8 bytes, not 8 letters.
std::string BoundedText(std::string_view text, int byteCount);

// An integer in plain decimal digits, "-" in front when negative, no blanks
// and no leading zeros.
std::string CountAsText(long long count);

}  // namespace vemra
