#include "window/PaneText.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "window/BlockMemory.h"

namespace vemra {

// mapped_ is set by AllocateBlock, after the members' own initialisers.
PaneText::Block::Block(std::size_t capacity) : capacity_(capacity) {
    data_ = AllocateBlock(capacity, capacity >= kBlockBytes, mapped_);
}

PaneText::Block::~Block() {
    Release();
}

PaneText::Block::Block(Block&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

PaneText::Block& PaneText::Block::operator=(Block&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        mapped_ = std::exchange(other.mapped_, false);
    }
    return *this;
}

void PaneText::Block::Append(std::string_view bytes) {
    std::memcpy(data_ + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
}

void PaneText::Block::Release() noexcept {
    FreeBlock(data_, capacity_, mapped_);
    data_ = nullptr;
}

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
    return blocks_[block].View().substr(begin, ends_[index] - begin);
}

void PaneText::push_back(std::string_view line) {
    if (blocks_.empty() || blocks_.back().room() < line.size()) {
        // Blocks grow with the text up to a megabyte, so a pane of a few
        // lines stays small.
        const std::size_t room = std::clamp(byteCount_, kFirstBlockBytes, kBlockBytes);
        blocks_.emplace_back(std::max(room, line.size()));
        blockFirstLine_.push_back(ends_.size());
    }
    Block& block = blocks_.back();
    block.Append(line);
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
    if (!blocks_.empty() && blocks_.back().room() > 0) {
        Block exact(blocks_.back().size());
        exact.Append(blocks_.back().View());
        blocks_.back() = std::move(exact);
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
