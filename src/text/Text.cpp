#include "text/Text.h"

#include <algorithm>
#include <charconv>

#include "text/Utf8.h"

namespace vemra {
namespace {

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

std::string Trim(std::string_view text) {
    return std::string(TrimmedView(text));
}

std::string_view TrimmedView(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlankOrControl(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string BoundedText(std::string_view text, int byteCount) {
    if (byteCount <= 0) {
        return {};
    }
    const auto limit = static_cast<std::size_t>(byteCount);
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t character = std::max<std::size_t>(Utf8CharacterBytes(text, end), 1);
        if (end + character > limit) {
            break;
        }
        end += character;
    }
    return std::string(text.substr(0, end));
}

std::string CountAsText(long long count) {
    char digits[24];  // 19 digits, the sign and room to spare
    const auto result = std::to_chars(digits, digits + sizeof digits, count);
    return std::string(digits, result.ptr);
}

}  // namespace vemra
