#include "sketch/TraverseSketch.h"

#include <cmath>
#include <cstddef>

#include "text/Utf8.h"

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

}  // namespace vemra
