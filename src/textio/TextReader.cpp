#include "textio/TextReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "errors/IoError.h"
#include "numbers/NumberSyntax.h"
#include "text/Utf8.h"

namespace vemra {

namespace {

constexpr int kCtrlZ = 26;
constexpr int kCr = 13;
constexpr int kLf = 10;
constexpr int kBlank = 32;

constexpr std::uint64_t kEveryByteOne = 0x0101010101010101ULL;
constexpr std::uint64_t kEveryByteHigh = 0x8080808080808080ULL;

// Whether one of the eight bytes of `word` is `byte` (the classic test for
// a zero byte, applied to the word with `byte` cancelled out).
constexpr bool HasByte(std::uint64_t word, int byte) {
    const std::uint64_t cancelled = word ^ (kEveryByteOne * static_cast<std::uint64_t>(byte));
    return ((cancelled - kEveryByteOne) & ~cancelled & kEveryByteHigh) != 0;
}

}  // namespace

TextReader::TextReader(FileSystem& files, OsFile file, std::size_t bufferSize)
    : TextReader([&files, file](std::span<char> bytes) { return files.Read(file, bytes); },
                 bufferSize) {}

TextReader::TextReader(Source source, std::size_t bufferSize)
    : source_(std::move(source)), buffer_(bufferSize == 0 ? 1 : bufferSize) {}

int TextReader::Refill() {
    if (position_ == filled_) {
        if (endOfFile_) {
            return kNoByte;
        }
        const Transfer got = source_(buffer_);
        if (got.error != 0) {
            ThrowOsError(got.error);
        }
        position_ = 0;
        filled_ = got.bytes;
        if (filled_ == 0) {
            endOfFile_ = true;
            return kNoByte;
        }
    }
    return static_cast<unsigned char>(buffer_[position_]);
}

void TextReader::SkipByteOrderMark() {
    if (started_) {
        return;
    }
    started_ = true;
    // The mark is looked for in the first bytes of the file, which the buffer
    // must hold together, however small it was made.
    Gather(kByteOrderMark.size());
    if (std::string_view(buffer_.data(), filled_).starts_with(kByteOrderMark)) {
        position_ = kByteOrderMark.size();
    }
}

std::string TextReader::ReadName(std::size_t maxBytes) {
    std::string name;
    AppendName(name, maxBytes);
    return name;
}

namespace {

// The first CR, LF or Ctrl-Z in [begin, end), or end. The lines of the data
// files are short, so the stop is looked for eight bytes at a time rather
// than by a search per stop byte.
const char* FindLineStop(const char* begin, const char* end) {
    const char* stop = begin;
    while (end - stop >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, stop, sizeof word);
        if (HasByte(word, kCr) || HasByte(word, kLf) || HasByte(word, kCtrlZ)) {
            break;
        }
        stop += 8;
    }
    while (stop != end && *stop != kCr && *stop != kLf && *stop != kCtrlZ) {
        ++stop;
    }
    return stop;
}

}  // namespace

void TextReader::AppendName(std::string& name, std::size_t maxBytes) {
    // Takes the buffered bytes up to the first line end or Ctrl-Z in one
    // piece, refilling the buffer as often as the name runs across it.
    while (name.size() < maxBytes && Peek() != kNoByte) {
        const char* begin = buffer_.data() + position_;
        const std::size_t available = std::min(filled_ - position_, maxBytes - name.size());
        const char* const stop = FindLineStop(begin, begin + available);
        const auto taken = static_cast<std::size_t>(stop - begin);
        name.append(begin, taken);
        position_ += taken;
        if (taken < available) {
            break;
        }
    }
}

std::string_view TextReader::ReadLineView() {
    if (Peek() == kNoByte) {
        return {};
    }
    // A line that ends inside the buffer is handed back where it lies; one
    // that runs across a refill is gathered in token_.
    const char* const begin = buffer_.data() + position_;
    const char* const end = buffer_.data() + filled_;
    const char* const stop = FindLineStop(begin, end);
    if (stop != end) {
        position_ += static_cast<std::size_t>(stop - begin);
        return {begin, static_cast<std::size_t>(stop - begin)};
    }
    token_.clear();
    AppendName(token_, std::string::npos);
    return token_;
}

std::string_view TextReader::ReadToken(bool& skippedToEnd) {
    skippedToEnd = false;
    bool skipped = false;
    int byte = Peek();
    // A Ctrl-Z is 26, so the skip stops at it as at the end of data. The
    // blanks of a fixed-column file are passed over a buffer at a time.
    while (byte != kNoByte && byte != kCtrlZ && byte <= kBlank) {
        const char* const begin = buffer_.data() + position_;
        const char* const end = buffer_.data() + filled_;
        const char* at = begin;
        while (at != end && static_cast<unsigned char>(*at) <= kBlank && *at != kCtrlZ) {
            ++at;
        }
        position_ += static_cast<std::size_t>(at - begin);
        skipped = true;
        byte = Peek();
    }
    if (byte == kNoByte && skipped) {
        skippedToEnd = true;
        return {};
    }
    if (byte == kNoByte || byte == kCtrlZ) {
        ThrowIoFailure(IoFailure::InvalidInput);
    }
    // The token's bytes are taken from the buffer a run at a time. A token
    // that ends inside the buffer, nearly every one, is handed back where it
    // lies; one that runs across a refill is gathered in token_.
    token_.clear();
    while (Peek() > kBlank) {
        const char* begin = buffer_.data() + position_;
        const char* end = buffer_.data() + filled_;
        const char* stop = begin;
        while (stop != end && static_cast<unsigned char>(*stop) > kBlank) {
            ++stop;
        }
        const auto taken = static_cast<std::size_t>(stop - begin);
        if (token_.size() + taken > kMaxTokenBytes) {
            // The 256th byte stays unread.
            position_ += kMaxTokenBytes - token_.size();
            ThrowIoFailure(IoFailure::InvalidInput);
        }
        position_ += taken;
        if (token_.empty() && stop != end) {
            return {begin, taken};
        }
        token_.append(begin, taken);
    }
    return token_;
}

double TextReader::ReadNumber() {
    bool skippedToEnd = false;
    const std::string_view token = ReadToken(skippedToEnd);
    if (skippedToEnd) {
        return 0.0;
    }
    double value = 0;
    if (!ParseNumberInto(token, value)) {
        ThrowIoFailure(IoFailure::InvalidInput);
    }
    return value;
}

long double TextReader::ReadNumberExtended() {
    bool skippedToEnd = false;
    const std::string_view token = ReadToken(skippedToEnd);
    if (skippedToEnd) {
        return 0.0L;
    }
    const std::optional<long double> value = ParseNumberExtended(token);
    if (!value) {
        ThrowIoFailure(IoFailure::InvalidInput);
    }
    return *value;
}

std::string TextReader::ReadLine() {
    return ReadName(std::string::npos);
}

void TextReader::ReadLineInto(std::string& line) {
    line.clear();
    AppendName(line, std::string::npos);
}

void TextReader::NextLine() {
    int byte = Peek();
    while (byte != kNoByte && byte != kCtrlZ && byte != kCr && byte != kLf) {
        Advance();
        byte = Peek();
    }
    if (byte == kCr) {
        Advance();
        if (Peek() == kLf) {
            Advance();
        }
    } else if (byte == kLf) {
        Advance();
    }
}

void TextReader::SkipToEndOfData() {
    while (Peek() != kNoByte) {
        const char* begin = buffer_.data() + position_;
        if (const void* stop = std::memchr(begin, '\x1a', filled_ - position_)) {
            position_ += static_cast<std::size_t>(static_cast<const char*>(stop) - begin);
            return;
        }
        position_ = filled_;
    }
}

void TextReader::Gather(std::size_t count) {
    if (buffer_.size() < count) {
        buffer_.resize(count);
    }
    if (filled_ - position_ >= count || endOfFile_) {
        return;
    }
    std::memmove(buffer_.data(), buffer_.data() + position_, filled_ - position_);
    filled_ -= position_;
    position_ = 0;
    while (filled_ < count && !endOfFile_) {
        const Transfer got =
            source_(std::span<char>(buffer_).subspan(filled_, buffer_.size() - filled_));
        if (got.error != 0) {
            ThrowOsError(got.error);
        }
        filled_ += got.bytes;
        endOfFile_ = got.bytes == 0;
    }
}

bool TextReader::SkipWellFormedData() {
    constexpr std::size_t kLongestCharacter = 4;
    while (Peek() != kNoByte) {
        const char* const begin = buffer_.data() + position_;
        const char* const end = buffer_.data() + filled_;
        const char* at = begin;
        // Runs of ASCII eight bytes at a time: no byte with its high bit
        // set and none equal to Ctrl-Z.
        while (end - at >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, at, sizeof word);
            if ((word & kEveryByteHigh) != 0 || HasByte(word, kCtrlZ)) {
                break;
            }
            at += 8;
        }
        while (at != end && static_cast<unsigned char>(*at) < 0x80 && *at != kCtrlZ) {
            ++at;
        }
        position_ += static_cast<std::size_t>(at - begin);
        if (at == end) {
            continue;
        }
        if (*at == kCtrlZ) {
            return true;
        }
        Gather(kLongestCharacter);
        const std::size_t bytes = Utf8CharacterBytes(
            std::string_view(buffer_.data() + position_, filled_ - position_), 0);
        if (bytes == 0) {
            return false;
        }
        position_ += bytes;
    }
    return true;
}

bool TextReader::AtCtrlZ() {
    return Peek() == kCtrlZ;
}

bool TextReader::EndOfData() {
    const int byte = Peek();
    return byte == kNoByte || byte == kCtrlZ;
}

}  // namespace vemra
