#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vemra::fuzz {

// The encoding rules of the catalog and the sheet, read a second time from
// their wording, for the reference model (Reference.h):
//   - a UTF-8 byte-order mark at the very start is no part of the text;
//   - anything after the first Ctrl-Z but blanks, tabs, CR, LF and more
//     Ctrl-Z (in UTF-16: such units) is refused;
//   - the data (after the mark, up to the first Ctrl-Z) that are valid UTF-8
//     are read as they are;
//   - data with bytes that are not valid UTF-8 and no valid UTF-8 character
//     of two bytes or more are in the system's code page: converted to UTF-8
//     byte by byte (a byte the code page lacks becomes "?"), or refused when
//     the code page is UTF-8 itself;
//   - data holding both valid UTF-8 characters of two bytes or more and bytes
//     that are not valid UTF-8 are refused;
//   - bytes beginning with FF FE (or FE FF) are UTF-16, little-endian (or
//     big-endian), whatever the code page: pairs of bytes, a surrogate pair
//     for a character above U+FFFF, up to the first U+001A; a byte or a
//     surrogate without its pair before it is refused. The mark is no part
//     of the text, and the backups keep every byte of the file.
struct InputReading {
    enum class Kind { Utf8, Converted, Refused };
    Kind kind = Kind::Utf8;
    bool utf16 = false;  // converted from UTF-16, or refused as ill-formed UTF-16
    std::string
        original;      // every byte after the UTF-8 mark (of UTF-16: every byte), for the backups
    std::string text;  // the data as UTF-8 (not when refused)
};
InputReading ReadInputReference(std::string_view bytes, std::string_view codePage);

// The longest beginning of a valid UTF-8 text of at most `bytes` bytes that
// ends between two characters.
std::string CutBetweenLetters(std::string_view text, std::size_t bytes);

}  // namespace vemra::fuzz
