#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace vemra {

// One row of a wrapped line: where it starts and how many UTF-16 units it
// shows.
struct RowSpan {
    std::size_t start;
    std::size_t count;
};

// Breaks a line into rows of at most `columns` characters (at least 1),
// after the last blank that fits (the blank itself ends the row), or in the
// middle of a word longer than a row, as a text pane wrapping at its width
// does. An empty line is one empty row. Both windows' panes wrap with it:
// the native one over wide strings, the Qt one over UTF-16.
std::vector<RowSpan> WrapLine(std::u16string_view line, std::size_t columns);
std::vector<RowSpan> WrapLine(std::wstring_view line, std::size_t columns);

// UTF-16 units a UTF-8 line takes once converted (a character above U+FFFF
// takes two), counted from the bytes without converting.
std::size_t Utf16Length(std::string_view utf8);

// Whether a line of UTF-8 takes at most `columns` UTF-16 units, one row of a
// pane that wide. A line of no more bytes than that fits without counting:
// no character takes more units than bytes.
bool FitsColumns(std::string_view utf8, std::size_t columns);

}  // namespace vemra
