#pragma once

#include <windows.h>

#include "window/FormDefinition.h"

namespace vemra::win32 {

// The form is drawn in pixels at 96 dots per inch; on a monitor of another
// scale every position, size and font is multiplied by the monitor's scale,
// reduced where needed so that the whole window fits the monitor's work
// area (the 1293-pixel form does not fit 1920 x 1080 at 150 %).

inline constexpr UINT kFormDpi = 96;

// Declares the process aware of each monitor's scale (per-monitor v2, else
// per-monitor, else system), so that the system does not stretch the window
// as a bitmap. Call before the first window is created. The manifest says
// the same; this call serves when the program runs without it.
void DeclareDpiAwareness();

// The scale the window stands at on its monitor (96 when the system cannot
// say).
UINT DpiOfWindow(HWND window);

// Width and height that the frame and caption add to a client area of a
// window of these styles at this scale.
SIZE FrameSize(DWORD style, DWORD exStyle, UINT dpi);

// The factor from form pixels to screen pixels: dpi / 96, reduced so that a
// client area of kClientWidth x kClientHeight with its frame fits `workArea`.
double FittingScale(UINT dpi, SIZE frame, const RECT& workArea);

// A length or position of the form at a scale; at 1.0 exactly the form's.
int Scaled(int formPixels, double scale);

// A control's rectangle in client pixels. Right and bottom edges are scaled
// rather than widths, so controls that touch on the form still touch.
RECT ScaledRect(const ControlGeometry& geometry, double scale);

}  // namespace vemra::win32
