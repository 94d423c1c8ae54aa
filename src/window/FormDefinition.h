#pragma once

#include <span>
#include <string_view>

#include "window/ControlId.h"

namespace vemra {

enum class ControlKind { Label, Button, CloseButton, Edit, Pane };

// What the initial text of an edit holds; InitialText (InitialText.h) shows it.
enum class InitialTextKind {
    // Shown as written: names, project data, and the sheet-entry texts, whose
    // numbers go into the sheet file as they stand and so keep their ".".
    Plain,
    // A number the commands convert by the rule for typed numbers (the
    // tolerances): written here with ".", shown with the regional decimal
    // separator so that the default converts on every machine.
    TypedNumber,
};

// Position and size in pixels of the window's client area (1293 x 582).
struct ControlGeometry {
    int left;
    int top;
    int width;
    int height;
};

// One control of the main window as it stands at start.
struct FormControl {
    std::string_view name;  // "Button7", "Label6"
    ControlKind kind;
    ControlGeometry geometry;
    // Keyboard order; -1 for labels, which take no focus.
    int tabOrder;
    // Caption of a button or label, initial text of an edit.
    std::string_view text;
    bool enabledAtStart;
    // Characters an edit accepts (point names: 8); 0 for no limit.
    int maxLength;
    // Coordinates read better flush right.
    bool rightAligned;
    InitialTextKind initialTextKind = InitialTextKind::Plain;
};

inline constexpr int kClientWidth = 1293;
inline constexpr int kClientHeight = 582;

// "Vemra_r, v 5.2 - Вычисление координат точек отдельного теодолитного хода
// (рулетка, инвар)".
std::string_view WindowCaption();

// Every control of the window, labels included, in the order the window
// creates them. The panes' texts are empty here: they start with the help
// texts (HelpTexts.h).
std::span<const FormControl> FormControls();

// The row of a control of the enumeration.
const FormControl& FormControlOf(ControlId control);

}  // namespace vemra
