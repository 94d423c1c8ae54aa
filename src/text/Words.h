#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vemra {

// The words of a record line: maximal runs of bytes above 32, so tabs and
// any run of blanks or control bytes separate words and no word is empty.
// A double quote is an ordinary byte: a quoted name with a blank inside is
// two words, exactly as the catalog and sheet readers have always split it.
std::vector<std::string_view> SplitWords(std::string_view text);

// The words in reverse order joined by single blanks. The free-layout
// catalog and sheet put the name first and the numbers last; reversed, the
// numbers come first and the rest of the line is the name, so a positional
// reader can take the numbers and then the name whatever its width.
std::string ReverseWords(std::string_view text);
// The same appended to `out`, which a loop over many lines reuses.
void AppendReversedWords(std::string& out, std::string_view text);

}  // namespace vemra
