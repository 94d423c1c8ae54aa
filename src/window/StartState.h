#pragma once

namespace vemra {

class Window;

// Brings every control of the window back to where a start leaves it, as
// after a start in the folder just opened: each edit holds the form's text
// (InitialText, with the window's separators; set with the change handlers
// running, so that no edit is left with a handler's effect), each control and
// menu item has its enabled state of the form, the three panes are read-only
// again (an open edit lock closed, its unsaved lines dropped) and show their
// help texts, the right-hand area has the listing layout and the point count
// is 0. It goes through the Window's own operations only, so every window
// returns to the same state.
void ReturnToStartState(Window& window);

}  // namespace vemra
