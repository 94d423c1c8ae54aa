#include "window/PaneText.h"

namespace vemra {

PaneText::PaneText(const std::vector<std::string>& lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) {
        bytes += line.size();
    }
    bytes_.reserve(bytes);
    ends_.reserve(lines.size());
    for (const std::string& line : lines) {
        push_back(line);
    }
}

void PaneText::clear() {
    bytes_.clear();
    ends_.clear();
}

void PaneText::shrink_to_fit() {
    bytes_.shrink_to_fit();
    ends_.shrink_to_fit();
}

std::vector<std::string> PaneText::ToVector() const {
    std::vector<std::string> lines;
    lines.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) {
        lines.emplace_back((*this)[i]);
    }
    return lines;
}

}  // namespace vemra
