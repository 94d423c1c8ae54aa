#pragma once

#include <string>
#include <string_view>

namespace vemra {

// Names as the user sees them, counted in characters rather than bytes.

// A point name as valid UTF-8 without control characters, for the file
// formats that need it (XML, DXF R2007): a name field is cut at 8 bytes and
// may end in half a Cyrillic letter. Each byte that does not belong to a
// valid UTF-8 sequence, and each control byte, becomes U+FFFD.
std::string DisplayName(std::string_view name);

// The first `characters` UTF-8 characters of `text` (all of it when
// shorter), as an edit with a maximum length keeps them: a name edit holds
// 8 letters, Cyrillic or not. Every byte that is not a continuation byte
// starts a character. `characters` is at least 0.
std::string CutToCharacters(std::string_view text, int characters);

// How much of the input a message quotes: a name, a file name or a token in
// full, a long line only its beginning.
inline constexpr int kShownCharacters = 60;

// `text` as a message quotes it: all of it when it holds at most
// kShownCharacters characters and 4 bytes to each, else its first
// kShownCharacters characters (fewer, cut between characters, when the
// bytes run out first) followed by "…". So a line of 4 MB in a sheet or a
// list makes a message of one line, and no message gets half a letter.
// Every message that quotes a line or a word of the input goes through it.
std::string ShownInMessage(std::string_view text);

// The same in double quotes, as the refusals of the files' contents quote a
// name or a word: "\"" + ShownInMessage(text) + "\"".
std::string QuotedInMessage(std::string_view text);

}  // namespace vemra
