#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vemra {

// The lines of a pane held compactly: the bytes of the lines one after the
// other in blocks of up to a megabyte, and where each line ends in its block. A
// listing of 600 000 lines costs its bytes and one offset per line, instead
// of a string (and an allocation) per line, and it grows without ever being
// copied to a bigger place. A line never spans two blocks.
class PaneText {
  public:
    PaneText() = default;
    // From lines held one string each (the help texts, the tests).
    explicit PaneText(const std::vector<std::string>& lines);

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t index) const;
    // The bytes of every line, without line ends.
    std::size_t ByteCount() const { return byteCount_; }

    void push_back(std::string_view line);
    void clear();
    // Releases the room that growing left unused.
    void shrink_to_fit();

    std::vector<std::string> ToVector() const;

  private:
    static constexpr std::size_t kFirstBlockBytes = 256;
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

    // The bytes of some lines, in room that is taken once and never grows.
    class Block {
      public:
        explicit Block(std::size_t capacity);
        ~Block();
        Block(Block&& other) noexcept;
        Block& operator=(Block&& other) noexcept;
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;

        std::size_t size() const { return size_; }
        std::size_t room() const { return capacity_ - size_; }
        std::string_view View() const { return {data_, size_}; }
        void Append(std::string_view bytes);

      private:
        void Release() noexcept;

        char* data_ = nullptr;
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
        bool mapped_ = false;  // taken from the system in one piece, pages already in place
    };

    std::vector<Block> blocks_;
    std::vector<std::size_t> blockFirstLine_;  // the index of each block's first line
    std::vector<std::size_t> ends_;            // each line's end in its block
    std::size_t byteCount_ = 0;
};

}  // namespace vemra
