#include "ReferenceEncoding.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <cstdint>
#include <optional>
#include <string>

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

// One byte of a single-byte code page as UTF-8, "?" when it has none, by the
// operating system's converter called byte by byte (the program converts
// whole lines through its own layer).
class ByteDecoder {
  public:
    // `codePage`: "CP1251", "WINDOWS-1251" or a plain number.
    explicit ByteDecoder(const std::string& codePage);
    ~ByteDecoder();
    ByteDecoder(const ByteDecoder&) = delete;
    ByteDecoder& operator=(const ByteDecoder&) = delete;

    std::string Decode(char byte) const;

  private:
#ifdef _WIN32
    UINT page_;
#else
    iconv_t converter_;
#endif
};

#ifdef _WIN32
ByteDecoder::ByteDecoder(const std::string& codePage)
    : page_(static_cast<UINT>(std::stoul(codePage.substr(codePage.find_first_of("0123456789"))))) {}

ByteDecoder::~ByteDecoder() = default;

std::string ByteDecoder::Decode(char byte) const {
    wchar_t wide[2];
    const int units = MultiByteToWideChar(page_, MB_ERR_INVALID_CHARS, &byte, 1, wide, 2);
    char out[8];
    const int length = units <= 0 ? 0
                                  : WideCharToMultiByte(CP_UTF8, 0, wide, units, out, sizeof out,
                                                        nullptr, nullptr);
    return length <= 0 ? std::string("?") : std::string(out, static_cast<std::size_t>(length));
}
#else
ByteDecoder::ByteDecoder(const std::string& codePage)
    : converter_(iconv_open("UTF-8", codePage.c_str())) {}

ByteDecoder::~ByteDecoder() {
    iconv_close(converter_);
}

std::string ByteDecoder::Decode(char byte) const {
    char in[1] = {byte};
    char out[8];
    char* inAt = in;
    char* outAt = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter_, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1)) {
        return "?";
    }
    return std::string(out, static_cast<std::size_t>(outAt - out));
}
#endif

bool NamesUtf8(std::string_view codePage) {
    std::string name;
    for (const char c : codePage) {
        name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return name == "UTF-8" || name == "UTF8" || name == "65001" || name == "CP65001";
}

void AppendUtf8(std::string& text, std::uint32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A file that begins with a UTF-16 mark, unit by unit after the mark.
InputReading ReadUtf16(std::string_view bytes, bool littleEndian) {
    InputReading reading;
    reading.utf16 = true;
    reading.original = std::string(bytes);
    const auto unitAt = [&](std::size_t at) -> std::uint32_t {
        const auto first = static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at]));
        const auto second = static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 1]));
        return littleEndian ? first | (second << 8U) : (first << 8U) | second;
    };
    reading.kind = InputReading::Kind::Converted;
    for (std::size_t at = 2; at < bytes.size(); at += 2) {
        if (at + 1 == bytes.size()) {
            reading.kind = InputReading::Kind::Refused;  // an odd last byte
            break;
        }
        std::uint32_t code = unitAt(at);
        if (code >= 0xDC00 && code <= 0xDFFF) {
            reading.kind = InputReading::Kind::Refused;
            break;
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            const std::uint32_t low = at + 3 < bytes.size() ? unitAt(at + 2) : 0;
            if (low < 0xDC00 || low > 0xDFFF) {
                reading.kind = InputReading::Kind::Refused;
                break;
            }
            code = 0x10000 + ((code - 0xD800) << 10U) + (low - 0xDC00);
            at += 2;
        }
        AppendUtf8(reading.text, code);
        if (code == static_cast<std::uint32_t>(kCtrlZ)) {
            // Only blanks, tabs, line ends and Ctrl-Z may follow, unit by unit.
            for (std::size_t rest = at + 2; rest < bytes.size(); rest += 2) {
                const std::uint32_t unit = rest + 1 < bytes.size() ? unitAt(rest) : 0xFFFF;
                if (unit != 0x20 && unit != 0x09 && unit != 0x0D && unit != 0x0A &&
                    unit != static_cast<std::uint32_t>(kCtrlZ)) {
                    reading.kind = InputReading::Kind::Refused;
                    break;
                }
            }
            break;
        }
    }
    if (reading.kind == InputReading::Kind::Refused) {
        reading.text.clear();
    }
    return reading;
}

}  // namespace

InputReading ReadInputReference(std::string_view bytes, std::string_view codePage) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        return ReadUtf16(bytes, bytes.front() == '\xFF');
    }
    InputReading reading;
    if (bytes.substr(0, kMark.size()) == kMark) {
        bytes.remove_prefix(kMark.size());
    }
    reading.original = std::string(bytes);
    const std::string_view data = bytes.substr(0, bytes.find(kCtrlZ));
    if (data.size() < bytes.size() &&
        bytes.find_first_not_of(" \t\r\n\x1A", data.size()) != std::string_view::npos) {
        reading.kind = InputReading::Kind::Refused;  // data after the Ctrl-Z
        return reading;
    }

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
    const ByteDecoder decoder(from);
    for (const char byte : bytes) {
        reading.text +=
            static_cast<unsigned char>(byte) < 0x80 ? std::string(1, byte) : decoder.Decode(byte);
    }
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
