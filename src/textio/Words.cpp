#include "textio/Words.h"

namespace vemra {
namespace {

bool IsWordByte(char c) {
    return static_cast<unsigned char>(c) > 32;
}

}  // namespace

std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !IsWordByte(text[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && IsWordByte(text[i])) {
            ++i;
        }
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

std::string ReverseWords(std::string_view text) {
    const std::vector<std::string_view> words = SplitWords(text);
    std::string reversed;
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        if (!reversed.empty()) {
            reversed += ' ';
        }
        reversed += *it;
    }
    return reversed;
}

}  // namespace vemra
