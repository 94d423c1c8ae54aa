#include "text/Words.h"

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
    std::string reversed;
    AppendReversedWords(reversed, text);
    return reversed;
}

// The words are taken from the end of the line backwards, so no list of
// them is needed.
void AppendReversedWords(std::string& out, std::string_view text) {
    std::size_t end = text.size();
    bool first = true;
    while (end > 0) {
        while (end > 0 && !IsWordByte(text[end - 1])) {
            --end;
        }
        std::size_t start = end;
        while (start > 0 && IsWordByte(text[start - 1])) {
            --start;
        }
        if (start < end) {
            if (!first) {
                out += ' ';
            }
            out.append(text.substr(start, end - start));
            first = false;
        }
        end = start;
    }
}

}  // namespace vemra
