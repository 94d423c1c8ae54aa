#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/Utf8.h"
#include "textio/TextReader.h"

// The reader looks for the end of a line eight bytes at a time and passes
// over well-formed UTF-8 eight ASCII bytes at a time. Here both are held to a
// plain scan, a byte at a time, over generated data: each byte that stops a
// scan at every offset from 0 to 16 of data of several lengths, alone, with a
// second one after it, among ASCII letters, among bytes of 128 or more and
// among the control bytes next to the stops, read through buffers of several
// sizes, so that the stop falls in every place of a word and of a buffer.
//
// The line scan (read name, read line, read line as a view) stops at CR, LF
// and Ctrl-Z; a blank is an ordinary byte to it. The well-formed scan stops
// at Ctrl-Z and at a byte of 128 or more, where it judges the character.

namespace vemra {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kCtrlZ = '\x1A';

bool StopsLine(char byte) {
    return byte == kCr || byte == kLf || byte == kCtrlZ;
}

// The plain scans and the reading rules they serve, position by position.
class PlainReader {
  public:
    explicit PlainReader(std::string_view bytes) : bytes_(bytes) {}

    std::string ReadName(std::size_t maxBytes) {
        const std::size_t begin = at_;
        while (at_ < bytes_.size() && at_ - begin < maxBytes && !StopsLine(bytes_[at_])) {
            ++at_;
        }
        return std::string(bytes_.substr(begin, at_ - begin));
    }
    void NextLine() {
        while (at_ < bytes_.size() && !StopsLine(bytes_[at_])) {
            ++at_;
        }
        if (at_ < bytes_.size() && bytes_[at_] == kCr) {
            ++at_;
            if (at_ < bytes_.size() && bytes_[at_] == kLf) {
                ++at_;
            }
        } else if (at_ < bytes_.size() && bytes_[at_] == kLf) {
            ++at_;
        }
    }
    bool EndOfData() const { return at_ == bytes_.size() || bytes_[at_] == kCtrlZ; }
    bool SkipWellFormedData() {
        while (at_ < bytes_.size() && bytes_[at_] != kCtrlZ) {
            const std::size_t bytes = Utf8CharacterBytes(bytes_, at_);
            if (bytes == 0) {
                return false;
            }
            at_ += bytes;
        }
        return true;
    }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

TextReader ReaderOf(const std::string& bytes, std::size_t bufferSize) {
    return TextReader(
        [&bytes, given = std::size_t{0}](std::span<char> buffer) mutable {
            const std::size_t count = std::min(buffer.size(), bytes.size() - given);
            std::memcpy(buffer.data(), bytes.data() + given, count);
            given += count;
            return Transfer{count, 0};
        },
        bufferSize);
}

// Each way of reading the data through, as far as the data go; the reader
// and the plain scans must give the same at every step.
void ExpectSameReading(const std::string& bytes, std::size_t bufferSize, const std::string& what) {
    {
        TextReader reader = ReaderOf(bytes, bufferSize);
        PlainReader plain(bytes);
        for (int line = 0; !plain.EndOfData(); ++line) {
            ASSERT_EQ(std::string(reader.ReadLineView()), plain.ReadName(std::string::npos))
                << what << ", line view " << line;
            reader.NextLine();
            plain.NextLine();
        }
        ASSERT_TRUE(reader.EndOfData()) << what << ", line views";
    }
    {
        TextReader reader = ReaderOf(bytes, bufferSize);
        PlainReader plain(bytes);
        for (int line = 0; !plain.EndOfData(); ++line) {
            ASSERT_EQ(reader.ReadLine(), plain.ReadName(std::string::npos))
                << what << ", line " << line;
            reader.NextLine();
            plain.NextLine();
        }
        ASSERT_TRUE(reader.EndOfData()) << what << ", lines";
    }
    // Names of 1 to 12 bytes one after the other, so that every scan starts
    // at another place of a word.
    for (std::size_t nameBytes = 1; nameBytes <= 12; ++nameBytes) {
        TextReader reader = ReaderOf(bytes, bufferSize);
        PlainReader plain(bytes);
        while (!plain.EndOfData()) {
            const std::string expected = plain.ReadName(nameBytes);
            ASSERT_EQ(reader.ReadName(nameBytes), expected)
                << what << ", names of " << nameBytes << " bytes";
            if (expected.empty()) {
                reader.NextLine();
                plain.NextLine();
            }
        }
        ASSERT_TRUE(reader.EndOfData()) << what << ", names of " << nameBytes << " bytes";
    }
    {
        TextReader reader = ReaderOf(bytes, bufferSize);
        PlainReader plain(bytes);
        ASSERT_EQ(reader.SkipWellFormedData(), plain.SkipWellFormedData())
            << what << ", well-formed data";
        // Where the skip stopped: the rest of that line.
        ASSERT_EQ(reader.ReadLine(), plain.ReadName(std::string::npos))
            << what << ", after the well-formed data";
    }
}

TEST(TextReaderScans, StopWhereAPlainScanStops) {
    const std::string stops = {kCr, kLf, kCtrlZ, ' '};
    // The bytes around the stops: letters; bytes of 128 or more, among them
    // those whose low seven bits are a stop (0x8A, 0x8D, 0x9A, 0xA0) and a
    // Cyrillic letter; the control bytes next to the stops.
    const std::string fillers[] = {
        "abcdefghijklmnopqrstuvwxyz",
        "\x80\x8A\x8D\x9A\xA0\xFF\xD0\x9F\xC0\xFE\xE2\x84\x96",
        "\x09\x0B\x0C\x0E\x19\x1B\x1F\x7F",
    };
    const std::size_t lengths[] = {1, 7, 8, 9, 16, 17, 64};
    const std::size_t bufferSizes[] = {1, 7, 8, 9, 16, 17, 64, 4096};
    // The second stop byte: none, or this many bytes after the first.
    const std::size_t seconds[] = {0, 1, 7, 8, 9};

    for (const std::string& filler : fillers) {
        for (const std::size_t length : lengths) {
            std::string base(length, ' ');
            for (std::size_t i = 0; i < length; ++i) {
                base[i] = filler[i % filler.size()];
            }
            for (std::size_t offset = 0; offset <= 16 && offset < length; ++offset) {
                for (std::size_t first = 0; first < stops.size(); ++first) {
                    for (const std::size_t second : seconds) {
                        std::string bytes = base;
                        bytes[offset] = stops[first];
                        if (second != 0) {
                            if (offset + second >= length) {
                                continue;
                            }
                            bytes[offset + second] = stops[(first + second) % stops.size()];
                        }
                        for (const std::size_t bufferSize : bufferSizes) {
                            const std::string what =
                                "data of " + std::to_string(length) + " bytes, stop " +
                                std::to_string(static_cast<int>(stops[first])) + " at " +
                                std::to_string(offset) + ", second after " +
                                std::to_string(second) + ", filler " +
                                std::to_string(&filler - fillers) + ", buffer " +
                                std::to_string(bufferSize);
                            ExpectSameReading(bytes, bufferSize, what);
                            if (::testing::Test::HasFatalFailure()) {
                                return;
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace vemra
