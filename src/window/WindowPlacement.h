#pragma once

namespace vemra {

// Where a top-level window goes on the screen: centred over an area (the
// work area of its monitor, or the window a box belongs to) and held inside
// the work area. Plain pixels, no toolkit: the Qt window and the native
// windows and boxes all place themselves through these two functions.

// A rectangle of screen pixels; right and bottom lie just outside it, as in
// a Win32 RECT.
struct PixelRect {
    int left;
    int top;
    int right;
    int bottom;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelSize {
    int width;
    int height;
};

struct PixelPoint {
    int x;
    int y;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Where an odd pixel of the spare room goes when a window is centred. Each
// window keeps the way it has always been placed, so none moves by a pixel:
enum class Centring {
    // The margin before the window is half the spare room, rounded toward
    // zero: area.left + (area width - width) / 2 (the native main window).
    HalfTheSpareRoom,
    // Half the sum of the area's edges less the window's size, rounded
    // toward zero: (area.left + area.right - width) / 2 (the native boxes;
    // left of the primary monitor an odd pixel goes the other way).
    HalfTheEdges,
    // The window's centre pixel on the area's centre pixel, each the one
    // before the middle when two share it, as Qt's QRect::center() counts:
    // (area.left + area.right - 1) / 2 - (width - 1) / 2 (the Qt window).
    CentrePixels,
};

// The top-left corner of a window of `size` centred over `area`.
PixelPoint Centred(const PixelRect& area, PixelSize size, Centring centring);

// The corner moved as little as needed for the window to lie inside `area`;
// a window larger than the area keeps its left (top) edge on the area's.
PixelPoint KeptInside(PixelPoint corner, PixelSize size, const PixelRect& area);

}  // namespace vemra
