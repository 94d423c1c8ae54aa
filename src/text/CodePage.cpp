#include "text/CodePage.h"

#include <algorithm>

#include "text/CodePageConverter.h"
#include "text/DisplayName.h"

namespace vemra {
namespace {

bool IsNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool IsUtf8CodePage(std::string_view codePage) {
    const std::string name = UpperCaseAscii(codePage);
    return name == "UTF-8" || name == "UTF8" || name == "65001" || name == "CP65001";
}

std::string CodePageDisplayName(std::string_view codePage) {
    const std::string name = UpperCaseAscii(codePage);
    for (const std::string_view prefix : {"CP", "WINDOWS-", ""}) {
        if (name.starts_with(prefix) && IsNumber(std::string_view(name).substr(prefix.size()))) {
            return "Windows-" + name.substr(prefix.size());
        }
    }
    return std::string(codePage);
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 128; });
}

std::string UpperCaseAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

std::string UnknownCodePageMessage(std::string_view codePage) {
    return "Unknown code page \"" + ShownInMessage(codePage) + "\"";
}

std::string ToCodePage(std::string_view utf8, std::string_view codePage) {
    if (IsUtf8CodePage(codePage)) {
        return std::string(utf8);
    }
    return EncodeInCodePage(utf8, codePage);
}

std::string FromCodePage(std::string_view bytes, std::string_view codePage) {
    if (IsUtf8CodePage(codePage)) {
        return std::string(bytes);
    }
    return DecodeFromCodePage(bytes, codePage);
}

}  // namespace vemra
