#include "window/WindowPlacement.h"

#include <algorithm>

namespace vemra {
namespace {

// One axis of Centred; C++ division rounds toward zero, as every window's
// own arithmetic did.
int CentredStart(int start, int end, int length, Centring centring) {
    switch (centring) {
        case Centring::HalfTheSpareRoom:
            return start + (end - start - length) / 2;
        case Centring::HalfTheEdges:
            return (start + end - length) / 2;
        case Centring::CentrePixels:
            break;
    }
    // 64 bits, as QRect::center() adds the edges without overflow.
    const long long areaCentre = (static_cast<long long>(start) + end - 1) / 2;
    return static_cast<int>(areaCentre - (length - 1) / 2);
}

int KeptInsideStart(int at, int length, int start, int end) {
    return std::clamp(at, start, std::max(start, end - length));
}

}  // namespace

PixelPoint Centred(const PixelRect& area, PixelSize size, Centring centring) {
    return {CentredStart(area.left, area.right, size.width, centring),
            CentredStart(area.top, area.bottom, size.height, centring)};
}

PixelPoint KeptInside(PixelPoint corner, PixelSize size, const PixelRect& area) {
    return {KeptInsideStart(corner.x, size.width, area.left, area.right),
            KeptInsideStart(corner.y, size.height, area.top, area.bottom)};
}

}  // namespace vemra
