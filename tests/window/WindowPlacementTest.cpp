#include <gtest/gtest.h>

#include <algorithm>

#include "window/WindowPlacement.h"

namespace vemra {
namespace {

constexpr PixelSize kMainWindow = {1299, 611};  // 1293 x 582 with a frame

// Centred over an area, then kept inside the work area: each way of
// centring, on the primary monitor, on one left of it, and where the window
// is larger than the area.
TEST(WindowPlacement, CentredAndKeptInside) {
    const struct {
        const char* what;
        PixelRect area;
        PixelSize size;
        Centring centring;
        PixelPoint centred;
    } cases[] = {
        {"1600 x 900, odd spare room",
         {0, 0, 1600, 900},
         kMainWindow,
         Centring::HalfTheSpareRoom,
         {150, 144}},
        {"the same by the edges",
         {0, 0, 1600, 900},
         kMainWindow,
         Centring::HalfTheEdges,
         {150, 144}},
        {"the same by the centre pixels",
         {0, 0, 1600, 900},
         kMainWindow,
         Centring::CentrePixels,
         {150, 144}},
        // An even window in an odd area: the centre pixels put it one pixel
        // further on.
        {"even in odd", {0, 0, 1601, 899}, {1292, 582}, Centring::HalfTheSpareRoom, {154, 158}},
        {"even in odd by the edges",
         {0, 0, 1601, 899},
         {1292, 582},
         Centring::HalfTheEdges,
         {154, 158}},
        {"even in odd by the centre pixels",
         {0, 0, 1601, 899},
         {1292, 582},
         Centring::CentrePixels,
         {155, 159}},
        // A monitor left of and above the primary one: the edges' sum is
        // negative and its odd pixel goes the other way.
        {"left monitor", {-1600, -900, 0, 0}, {301, 151}, Centring::HalfTheSpareRoom, {-951, -526}},
        {"left monitor by the edges",
         {-1600, -900, 0, 0},
         {301, 151},
         Centring::HalfTheEdges,
         {-950, -525}},
        {"left monitor, odd area",
         {-1601, -901, 0, 0},
         {300, 150},
         Centring::HalfTheSpareRoom,
         {-951, -526}},
        {"left monitor, odd area by the edges",
         {-1601, -901, 0, 0},
         {300, 150},
         Centring::HalfTheEdges,
         {-950, -525}},
        {"left monitor, odd area by the centre pixels",
         {-1601, -901, 0, 0},
         {300, 150},
         Centring::CentrePixels,
         {-950, -525}},
        // Larger than the area: centred it sticks out on both sides.
        {"1280 x 600", {0, 0, 1280, 600}, kMainWindow, Centring::HalfTheSpareRoom, {-9, -5}},
        {"1280 x 600 by the centre pixels",
         {0, 0, 1280, 600},
         kMainWindow,
         Centring::CentrePixels,
         {-10, -6}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Centred(c.area, c.size, c.centring), c.centred) << c.what;
    }
}

TEST(WindowPlacement, KeptInsideMovesNoMoreThanNeeded) {
    const PixelRect work = {0, 40, 1600, 900};  // a task bar above
    const struct {
        PixelPoint corner;
        PixelSize size;
        PixelPoint kept;
    } cases[] = {
        {{150, 144}, kMainWindow, {150, 144}},  // inside: unchanged
        {{-9, 10}, kMainWindow, {0, 40}},       // over the top left edges
        {{500, 400}, kMainWindow, {301, 289}},  // over the right and bottom edges
        {{-9, -5}, {1700, 1000}, {0, 40}},      // larger: left and top edges kept
        {{900, 900}, {1700, 1000}, {0, 40}},    // larger, from the other side
        {{1300, 860}, {300, 40}, {1300, 860}},  // touching the corner
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeptInside(c.corner, c.size, work), c.kept)
            << c.corner.x << "," << c.corner.y << " " << c.size.width << "x" << c.size.height;
    }
}

// The arithmetic each window did before it placed itself through these
// functions, written as it stood, against them over areas on every side of
// the origin and windows smaller and larger than the area.
TEST(WindowPlacement, EachWindowsOwnArithmetic) {
    for (int left = -7; left <= 7; left += 7) {
        for (int extent = 5; extent <= 12; ++extent) {
            for (int length = 1; length <= 15; ++length) {
                const PixelRect area = {left, left, left + extent, left + extent};
                const PixelSize size = {length, length};
                // The native main window: the margin, not below zero.
                const int main = left + std::max((extent - length) / 2, 0);
                EXPECT_EQ(KeptInside(Centred(area, size, Centring::HalfTheSpareRoom), size, area),
                          (PixelPoint{main, main}));
                // The native boxes: the edges' middle, clamped to the area.
                const int box = std::clamp((left + left + extent - length) / 2, left,
                                           std::max(left, left + extent - length));
                EXPECT_EQ(KeptInside(Centred(area, size, Centring::HalfTheEdges), size, area),
                          (PixelPoint{box, box}));
                // The Qt window: QRect centres, not clamped.
                const int qt = (left + (left + extent - 1)) / 2 - (0 + (length - 1)) / 2;
                EXPECT_EQ(Centred(area, size, Centring::CentrePixels), (PixelPoint{qt, qt}));
            }
        }
    }
}

}  // namespace
}  // namespace vemra
