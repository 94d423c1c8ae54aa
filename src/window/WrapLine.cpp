#include "window/WrapLine.h"

namespace vemra {
namespace {

template <typename Char>
std::vector<RowSpan> Wrap(std::basic_string_view<Char> line, std::size_t columns) {
    std::vector<RowSpan> rows;
    std::size_t start = 0;
    while (line.size() - start > columns) {
        std::size_t blank = start + columns;
        while (blank > start && line[blank] != Char{' '}) {
            --blank;
        }
        if (blank > start) {
            rows.push_back({start, blank - start});
            start = blank + 1;
        } else {
            rows.push_back({start, columns});
            start += columns;
        }
    }
    rows.push_back({start, line.size() - start});
    return rows;
}

}  // namespace

std::vector<RowSpan> WrapLine(std::u16string_view line, std::size_t columns) {
    return Wrap(line, columns);
}

std::vector<RowSpan> WrapLine(std::wstring_view line, std::size_t columns) {
    return Wrap(line, columns);
}

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) {
            units += byte >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

bool FitsColumns(std::string_view utf8, std::size_t columns) {
    return utf8.size() <= columns || Utf16Length(utf8) <= columns;
}

}  // namespace vemra
