#pragma once

#include <QFont>

namespace vemra {

// The font of captions, labels and edits. The window was drawn with 8 point
// MS Sans Serif at 96 dpi (11 pixels); where that font is missing, the first
// similar sans-serif font of the machine, at 11 or 10 pixels, with which
// every caption fits the control it was drawn for.
QFont InterfaceFont();

// The room a button leaves around its caption, in pixels, as InterfaceFont
// reckons it.
int InterfaceButtonMargin();

// The font of the three panes: "Lucida Console", 11 pixels high, or the
// machine's fixed-pitch font, since the listing and the files line their
// columns up by character.
QFont PaneFont();

}  // namespace vemra
