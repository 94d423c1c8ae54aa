#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "textio/TextFile.h"

namespace vemra {

// The lines every listing is built of, whatever its columns: a rule of
// dashes across the listing's width, a line of text as it stands, and the
// column header between two rules.
inline void WriteRule(TextFile& file, int length) {
    file.WriteText(std::string(static_cast<std::size_t>(length), '-'));
    file.EndLine();
}

inline void WriteTextLine(TextFile& file, std::string_view text) {
    file.WriteText(text);
    file.EndLine();
}

inline void WriteColumnHeader(TextFile& file, std::string_view header, int ruleLength) {
    WriteRule(file, ruleLength);
    WriteTextLine(file, header);
    WriteRule(file, ruleLength);
}

}  // namespace vemra
