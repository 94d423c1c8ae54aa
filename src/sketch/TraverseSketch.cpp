#include "sketch/TraverseSketch.h"

#include <algorithm>
#include <cmath>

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

void NewPointTrack::Take(double x, double y) {
    if (count++ == 0) {
        first = {{}, x, y};
        minX = maxX = x;
        minY = maxY = y;
    }
    last = {{}, x, y};
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
}

}  // namespace vemra
