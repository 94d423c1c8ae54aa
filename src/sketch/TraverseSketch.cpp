#include "sketch/TraverseSketch.h"

#include <cmath>
#include <cstddef>

namespace vemra {

bool AnglesWithinTolerance(const SketchMisclosures& m) {
    return !(std::abs(m.angular) > m.angularTolerance);
}

bool AbsoluteWithinTolerance(const SketchMisclosures& m) {
    return !(m.absolute > m.absoluteTolerance);
}

bool RelativeWithinTolerance(const SketchMisclosures& m) {
    if (m.truncatedAbsolute <= 0.0) {
        return true;
    }
    return m.perimeter / m.truncatedAbsolute >= m.relativeTolerance;
}

namespace {

// The length of the valid UTF-8 sequence that starts at `i`, 0 when none
// does (overlong forms, surrogates and values above U+10FFFF are invalid).
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned int low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

}  // namespace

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
        const std::size_t length = SequenceLength(name, i);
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

}  // namespace vemra
