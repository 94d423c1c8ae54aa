#include "text/Utf16.h"

namespace vemra {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::optional<Utf16Order> Utf16MarkOrder(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        return Utf16Order::LittleEndian;
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return Utf16Order::BigEndian;
    }
    return std::nullopt;
}

std::string_view Utf16Name(Utf16Order order) {
    return order == Utf16Order::LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

void Utf16Decoder::Put(char32_t code, std::string& utf8) {
    const std::size_t before = utf8.size();
    if (code < 0x80) {
        utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
        utf8 += static_cast<char>(0xC0 | (code >> 6));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (code >> 12));
        utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (code >> 18));
        utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
    given_ += utf8.size() - before;
}

void Utf16Decoder::PutIllFormed(std::string& utf8) {
    if (!firstIllFormed_) {
        firstIllFormed_ = given_;
    }
    Put(kReplacement, utf8);
}

void Utf16Decoder::Decode(std::string_view bytes, std::string& utf8) {
    for (const char byte : bytes) {
        if (!byte_) {
            byte_ = static_cast<unsigned char>(byte);
            continue;
        }
        const auto second = static_cast<unsigned char>(byte);
        const char32_t unit = order_ == Utf16Order::LittleEndian
                                  ? static_cast<char32_t>(*byte_ | (second << 8))
                                  : static_cast<char32_t>((*byte_ << 8) | second);
        byte_.reset();
        if (highSurrogate_) {
            const char32_t high = *highSurrogate_;
            highSurrogate_.reset();
            if (IsLowSurrogate(unit)) {
                Put(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00), utf8);
                continue;
            }
            PutIllFormed(utf8);
        }
        if (IsHighSurrogate(unit)) {
            highSurrogate_ = static_cast<char16_t>(unit);
        } else if (IsLowSurrogate(unit)) {
            PutIllFormed(utf8);
        } else {
            Put(unit, utf8);
        }
    }
}

void Utf16Decoder::Finish(std::string& utf8) {
    if (highSurrogate_) {
        highSurrogate_.reset();
        PutIllFormed(utf8);
    }
    if (byte_) {
        byte_.reset();
        PutIllFormed(utf8);
    }
}

}  // namespace vemra
