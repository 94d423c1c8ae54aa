#include "textio/Text.h"

#include <charconv>

namespace vemra {
namespace {

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

std::string Trim(std::string_view text) {
    while (!text.empty() && IsBlankOrControl(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlankOrControl(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::string BoundedText(std::string_view text, int byteCount) {
    if (byteCount <= 0) {
        return {};
    }
    return std::string(text.substr(0, static_cast<std::size_t>(byteCount)));
}

std::string CountAsText(long long count) {
    char digits[24];  // 19 digits, the sign and room to spare
    const auto result = std::to_chars(digits, digits + sizeof digits, count);
    return std::string(digits, result.ptr);
}

}  // namespace vemra
