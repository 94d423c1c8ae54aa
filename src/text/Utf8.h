#pragma once

#include <cstddef>
#include <string_view>

namespace vemra {

// UTF-8 as the program's files hold it, and as the editors on the surveyors'
// machines save it.

// The byte-order mark that Windows editors put in front of a file saved as
// "UTF-8 with BOM". It marks the encoding and is no part of the text.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The number of bytes of the well-formed UTF-8 character that starts at
// `text[at]` (1 to 4), or 0 when the bytes there are not one: a continuation
// byte, a lead byte without its continuation bytes, an overlong form, a
// surrogate or a code above U+10FFFF. `at` must be below text.size().
std::size_t Utf8CharacterBytes(std::string_view text, std::size_t at);

// True when every byte belongs to a well-formed UTF-8 character.
bool IsWellFormedUtf8(std::string_view text);

}  // namespace vemra
