#include "window/FileFilter.h"

namespace vemra {

std::string WindowsFileFilter(std::string_view filter) {
    std::string result;
    while (!filter.empty()) {
        const std::size_t end = filter.find(";;");
        const std::string_view entry = filter.substr(0, end);
        std::string patterns;
        const std::size_t open = entry.rfind('(');
        const std::size_t close = entry.rfind(')');
        if (open != std::string_view::npos && close != std::string_view::npos && open < close) {
            for (char c : entry.substr(open + 1, close - open - 1)) {
                patterns += c == ' ' ? ';' : c;
            }
        }
        result += entry;
        result += '\0';
        result += patterns.empty() ? "*" : patterns;
        result += '\0';
        filter = end == std::string_view::npos ? std::string_view() : filter.substr(end + 2);
    }
    result += '\0';
    return result;
}

}  // namespace vemra
