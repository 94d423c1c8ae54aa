#include "window/PaneText.h"

#include <algorithm>

namespace vemra {

PaneText::PaneText(const std::vector<std::string>& lines) {
    ends_.reserve(lines.size());
    for (const std::string& line : lines) {
        push_back(line);
    }
}

std::string_view PaneText::operator[](std::size_t index) const {
    const auto after = std::upper_bound(blockFirstLine_.begin(), blockFirstLine_.end(), index);
    const auto block = static_cast<std::size_t>(after - blockFirstLine_.begin()) - 1;
    const std::size_t begin = index == blockFirstLine_[block] ? 0 : ends_[index - 1];
    return std::string_view(blocks_[block]).substr(begin, ends_[index] - begin);
}

void PaneText::push_back(std::string_view line) {
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < line.size()) {
        // Blocks grow with the text up to a megabyte, so a pane of a few
        // lines stays small.
        const std::size_t room = std::clamp(byteCount_, kFirstBlockBytes, kBlockBytes);
        blocks_.emplace_back().reserve(std::max(room, line.size()));
        blockFirstLine_.push_back(ends_.size());
    }
    std::string& block = blocks_.back();
    block.append(line);
    ends_.push_back(block.size());
    byteCount_ += line.size();
}

void PaneText::clear() {
    blocks_.clear();
    blockFirstLine_.clear();
    ends_.clear();
    byteCount_ = 0;
}

void PaneText::shrink_to_fit() {
    if (!blocks_.empty()) {
        blocks_.back().shrink_to_fit();
    }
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
