#include "errors/LineRefusal.h"

#include <charconv>

namespace vemra {

std::string Located(std::string_view where, const LineRefusal& refusal) {
    std::string text(where);
    if (refusal.line > 0) {
        char digits[24];  // 20 digits and room to spare
        const auto end = std::to_chars(digits, digits + sizeof digits, refusal.line).ptr;
        text += ", строка ";
        text.append(digits, end);
    }
    return text + ": " + refusal.what;
}

}  // namespace vemra
