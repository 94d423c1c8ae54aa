#include "window/InitialText.h"

namespace vemra {

std::string InitialText(const FormControl& row, const NumberSeparators& separators) {
    if (row.initialTextKind != InitialTextKind::TypedNumber || separators.decimal.empty()) {
        return std::string(row.text);
    }
    std::string shown;
    for (const char byte : row.text) {
        if (byte == '.') {
            shown += separators.decimal;
        } else {
            shown += byte;
        }
    }
    return shown;
}

}  // namespace vemra
