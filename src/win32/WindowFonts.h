#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace vemra::win32 {

struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// The two fonts of the window at a scale (1.0 = the form's 96 dpi).
struct WindowFonts {
    // Captions, labels and edits: the window was drawn with 8 point MS Sans
    // Serif at 96 dpi (11 pixels); the first similar TrueType font of the
    // machine, at 11 or 10 form pixels, with which every caption fits the
    // control it was drawn for.
    UniqueFont interfaceFont;
    // The three panes: "Lucida Console", 11 form pixels high, or another
    // fixed-pitch font, since the listing and the files line their columns
    // up by character.
    UniqueFont paneFont;
};

WindowFonts ChooseWindowFonts(double scale);

// A pane font of which `columns` characters pass `room` pixels, narrowed to
// fit: the same family and height, each character as wide as fits;
// nothing when they fit as they are (or the font cannot be narrowed).
UniqueFont NarrowedToFit(HFONT font, int columns, int room);

// The room a push button leaves around its caption, in form pixels.
inline constexpr int kButtonMargin = 6;

}  // namespace vemra::win32
