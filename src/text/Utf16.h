#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vemra {

// UTF-16 as Notepad saves a file as "Unicode" (little-endian, beginning with
// the mark FF FE) or "Unicode big endian" (FE FF), read into the program's
// UTF-8. Decoded here rather than by the system's converter, so that it is
// the same on every platform.

enum class Utf16Order { LittleEndian, BigEndian };

// The byte order of bytes that begin with a UTF-16 mark, or nothing. Neither
// mark can begin well-formed UTF-8 (FE and FF are no UTF-8 bytes).
std::optional<Utf16Order> Utf16MarkOrder(std::string_view bytes);

// The encoding as the notices name it: "UTF-16LE" or "UTF-16BE".
std::string_view Utf16Name(Utf16Order order);

// UTF-16 to UTF-8 a piece at a time, for a file read through a buffer. The
// mark, when the bytes begin with one, is decoded like any character and
// comes out as the UTF-8 mark (Utf8.h), which the readers pass over.
class Utf16Decoder {
  public:
    explicit Utf16Decoder(Utf16Order order) : order_(order) {}

    // Appends the UTF-8 of the next bytes to `utf8`. A code unit or a
    // surrogate pair cut by the end of the piece is completed by the next
    // piece. A surrogate without its other half is ill-formed and gives
    // U+FFFD.
    void Decode(std::string_view bytes, std::string& utf8);
    // The end of the bytes: a last odd byte or a high surrogate still waiting
    // for its pair is ill-formed and gives U+FFFD.
    void Finish(std::string& utf8);

    // The number of bytes of UTF-8 given before the first ill-formed unit,
    // or nothing while every unit was well-formed.
    std::optional<std::size_t> FirstIllFormed() const { return firstIllFormed_; }

  private:
    void Put(char32_t code, std::string& utf8);
    void PutIllFormed(std::string& utf8);

    Utf16Order order_;
    std::size_t given_ = 0;                  // UTF-8 bytes given so far
    std::optional<unsigned char> byte_;      // the first byte of a cut code unit
    std::optional<char16_t> highSurrogate_;  // waiting for its low surrogate
    std::optional<std::size_t> firstIllFormed_;
};

}  // namespace vemra
