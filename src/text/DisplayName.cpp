#include "text/DisplayName.h"

#include <cstddef>

#include "text/Text.h"
#include "text/Utf8.h"

namespace vemra {

std::string DisplayName(std::string_view name) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string shown;
    shown.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        if (lead < 0x80) {
            if (lead < 0x20 || lead == 0x7F) {
                shown += kReplacement;
            } else {
                shown += name[i];
            }
            ++i;
            continue;
        }
        const std::size_t length = Utf8CharacterBytes(name, i);
        if (length == 0) {
            shown += kReplacement;
            ++i;
        } else {
            shown.append(name.substr(i, length));
            i += length;
        }
    }
    return shown;
}

std::string ShownInMessage(std::string_view text) {
    // A run of bytes that start no character counts as one: the byte bound
    // keeps such a run short too.
    constexpr int kShownBytes = 4 * kShownCharacters;
    std::string shown = CutToCharacters(BoundedText(text, kShownBytes), kShownCharacters);
    if (shown.size() < text.size()) {
        shown += "…";
    }
    return shown;
}

std::string QuotedInMessage(std::string_view text) {
    return "\"" + ShownInMessage(text) + "\"";
}

std::string CutToCharacters(std::string_view text, int characters) {
    std::size_t end = 0;
    for (int kept = 0; end < text.size(); ++end) {
        const bool startsCharacter = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        if (startsCharacter && kept++ == characters) {
            break;
        }
    }
    return std::string(text.substr(0, end));
}

}  // namespace vemra
