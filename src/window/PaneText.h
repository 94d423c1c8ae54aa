#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vemra {

// The lines of a pane held compactly: the bytes of all lines one after the
// other in one string, and where each line ends. A listing of 600 000
// lines costs its bytes and one offset per line, instead of a string (and
// an allocation) per line.
class PaneText {
  public:
    PaneText() = default;
    // From lines held one string each (the help texts, the tests).
    explicit PaneText(const std::vector<std::string>& lines);

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t index) const {
        const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(bytes_).substr(begin, ends_[index] - begin);
    }
    // The bytes of every line, without line ends.
    std::size_t ByteCount() const { return bytes_.size(); }

    void push_back(std::string_view line) {
        bytes_.append(line);
        ends_.push_back(bytes_.size());
    }
    void clear();
    // Releases the room that growing left unused.
    void shrink_to_fit();

    std::vector<std::string> ToVector() const;

  private:
    std::string bytes_;
    std::vector<std::size_t> ends_;
};

}  // namespace vemra
