#include "ReferenceEncoding.h"

#include <iconv.h>

#include <cstdint>
#include <optional>

namespace vemra::fuzz {
namespace {

constexpr std::string_view kMark = "\xEF\xBB\xBF";
constexpr char kCtrlZ = 26;

// The code point of the valid UTF-8 character at `at` and its length, or
// nothing. Decoded by value, then checked against the shortest form, the
// surrogates and the last code point.
struct Decoded {
    std::uint32_t code;
    std::size_t length;
};
std::optional<Decoded> DecodeAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) {
        return Decoded{lead, 1};
    }
    std::size_t length = 0;
    std::uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return std::nullopt;
    }
    if (at + length > text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code = (code << 6) | (byte(at + i) & 0x3Fu);
    }
    const std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < shortest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return std::nullopt;
    }
    return Decoded{code, length};
}

// One byte of a single-byte code page as UTF-8, "?" when it has none.
std::string CodePageByte(iconv_t converter, char byte) {
    char in[1] = {byte};
    char out[8];
    char* inAt = in;
    char* outAt = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1)) {
        return "?";
    }
    return std::string(out, static_cast<std::size_t>(outAt - out));
}

bool NamesUtf8(std::string_view codePage) {
    std::string name;
    for (const char c : codePage) {
        name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return name == "UTF-8" || name == "UTF8" || name == "65001" || name == "CP65001";
}

}  // namespace

InputReading ReadInputReference(std::string_view bytes, std::string_view codePage) {
    InputReading reading;
    if (bytes.substr(0, kMark.size()) == kMark) {
        bytes.remove_prefix(kMark.size());
    }
    reading.original = std::string(bytes);
    const std::string_view data = bytes.substr(0, bytes.find(kCtrlZ));

    bool invalid = false;
    bool letters = false;
    for (std::size_t at = 0; at < data.size();) {
        const std::optional<Decoded> decoded = DecodeAt(data, at);
        invalid = invalid || !decoded;
        letters = letters || (decoded && decoded->length > 1);
        at += decoded ? decoded->length : 1;
    }
    if (!invalid) {
        reading.text = std::string(bytes);
        return reading;
    }
    if (letters || NamesUtf8(codePage)) {
        reading.kind = InputReading::Kind::Refused;
        return reading;
    }
    reading.kind = InputReading::Kind::Converted;
    const std::string from =
        (!codePage.empty() && codePage.find_first_not_of("0123456789") == std::string_view::npos)
            ? "CP" + std::string(codePage)
            : std::string(codePage);
    const iconv_t converter = iconv_open("UTF-8", from.c_str());
    for (const char byte : bytes) {
        reading.text += static_cast<unsigned char>(byte) < 0x80 ? std::string(1, byte)
                                                                : CodePageByte(converter, byte);
    }
    iconv_close(converter);
    return reading;
}

std::string CutBetweenLetters(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) {
        return std::string(text);
    }
    // Back from the byte after the cut over the continuation bytes of the
    // letter it falls in.
    std::size_t end = bytes;
    while (end > 0 && (static_cast<std::uint8_t>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(text.substr(0, end));
}

}  // namespace vemra::fuzz
