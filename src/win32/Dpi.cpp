/*
 * Finds the scale of a window's monitor and converts form pixels to screen pixels. Functions that
 * older systems lack are looked up by name in user32, each with a fallback. DpiOfWindow and
 * FrameSize supply what FittingScale needs, and its factor is what Scaled and ScaledRect take.
 */
#include "win32/Dpi.h"

#include <algorithm>
#include <cmath>

namespace vemra::win32 {
namespace {

// The scaling functions of Windows 10 are looked up at run time, so the
// program still starts on older systems, at 96 dots per inch.
template <typename Function>
Function UserFunction(const char* name) {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
               : nullptr;
}

}  // namespace

void DeclareDpiAwareness() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    if (const auto set = UserFunction<SetContext>("SetProcessDpiAwarenessContext")) {
        // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, then _PER_MONITOR_AWARE.
        if (set(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4))) ||
            set(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-3)))) {
            return;
        }
    }
    using SetAware = BOOL(WINAPI*)();
    if (const auto set = UserFunction<SetAware>("SetProcessDPIAware")) {
        set();
    }
}

UINT DpiOfWindow(HWND window) {
    using GetDpi = UINT(WINAPI*)(HWND);
    if (const auto get = UserFunction<GetDpi>("GetDpiForWindow")) {
        if (const UINT dpi = get(window); dpi > 0) {
            return dpi;
        }
    }
    if (const HDC screen = GetDC(nullptr)) {
        const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
        ReleaseDC(nullptr, screen);
        if (dpi > 0) {
            return static_cast<UINT>(dpi);
        }
    }
    return kFormDpi;
}

SIZE FrameSize(DWORD style, DWORD exStyle, UINT dpi) {
    // Adjusting an empty client rectangle leaves the frame alone, so the differences are its width
    // and height.
    RECT rect = {0, 0, 0, 0};
    using Adjust = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    if (const auto adjust = UserFunction<Adjust>("AdjustWindowRectExForDpi")) {
        adjust(&rect, style, FALSE, exStyle, dpi);
    } else {
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    }
    return {rect.right - rect.left, rect.bottom - rect.top};
}

double FittingScale(UINT dpi, SIZE frame, const RECT& workArea) {
    // At 144 dpi the wanted factor is 1.5; if the width allows 1.4 and the height 1.2, the result
    // is 1.2. Spare room never raises the factor above dpi / 96.
    const double wanted = static_cast<double>(dpi) / kFormDpi;
    const double roomX = static_cast<double>(workArea.right - workArea.left - frame.cx);
    const double roomY = static_cast<double>(workArea.bottom - workArea.top - frame.cy);
    const double fits = std::min(roomX / kClientWidth, roomY / kClientHeight);
    // A tiny or unknown work area must not shrink the form to nothing.
    return std::min(wanted, std::max(fits, 0.5));
}

int Scaled(int formPixels, double scale) {
    return static_cast<int>(std::lround(formPixels * scale));
}

RECT ScaledRect(const ControlGeometry& geometry, double scale) {
    // At 1.5, a control at 3 with width 5 spans 5 to 12, and its neighbour at 8 starts at 12.
    // Scaling the width alone would give 8 and overlap it by a pixel.
    return {Scaled(geometry.left, scale), Scaled(geometry.top, scale),
            Scaled(geometry.left + geometry.width, scale),
            Scaled(geometry.top + geometry.height, scale)};
}

}  // namespace vemra::win32
