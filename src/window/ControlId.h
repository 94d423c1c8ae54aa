#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vemra {

// The controls of the main window that a command can act on, named as the
// window names them. Every front end (the Qt window, the recording test
// window, the console) uses this one list. Labels are not here: no command
// touches a label (the layout switch moves Label6 as part of the layout).
enum class ControlId {
    Button1,
    Button2,
    Button3,
    Button4,
    Button5,
    Button6,
    Button7,
    Button8,
    Button9,
    Button10,
    Button11,
    Button12,
    Button13,
    Button14,
    Button15,
    Button16,
    Button17,
    Button18,
    Button19,
    BitBtn1,
    Edit1,
    Edit2,
    Edit3,
    Edit4,
    Edit5,
    Edit6,
    Edit7,
    Edit8,
    Edit9,
    Edit10,
    Edit11,
    Edit12,
    Edit13,
    Edit14,
    Edit15,
    Edit16,
    Edit17,
    Edit18,
    Edit19,
    Edit20,
    Edit21,
    Edit22,
    Edit23,
    Edit24,
    Edit25,
    Edit26,
    Memo1,
    Memo2,
    Memo3,
    // The entries that the listing pane's context menu adds to the pane's
    // own: open the sketch, export the points to CSV, export them to DXF,
    // the rigorous (least-squares) adjustment; the approximate and the
    // rigorous adjustment of a system of traverses ("Thsys.txt"). The menu
    // items come last.
    MenuItem1,
    MenuItem2,
    MenuItem3,
    MenuItem4,
    // The sheet pane's entry: the import of a total station's readings.
    MenuItem5,
    // The listing pane's entry: the system of traverses.
    MenuItem6,
    MenuItem7,
    // The catalog and the sheet pane's entry: open another object's folder.
    MenuItem8,
    // The listing pane's entry: the method and the tolerances of the heights.
    MenuItem9,
    // The listing pane's entry: the side shots of the detail survey.
    MenuItem10,
};

inline constexpr std::size_t kControlCount = static_cast<std::size_t>(ControlId::MenuItem10) + 1;

// Position of a control in arrays indexed by control.
constexpr std::size_t IndexOf(ControlId control) {
    return static_cast<std::size_t>(control);
}

// Buttons are Button1..Button19 and the close button BitBtn1; edits are
// single-line fields; panes are the three multi-line text views; menu items
// are the entries of a pane's context menu, commands like the buttons.
bool IsButton(ControlId control);
bool IsEdit(ControlId control);
bool IsPane(ControlId control);
bool IsMenuItem(ControlId control);
// What a command can press: a button or a menu item.
bool IsCommandControl(ControlId control);

// "Button7", "Edit14", "Memo2", "BitBtn1", "MenuItem2".
std::string_view ControlName(ControlId control);

// The control of that exact name (case matters); nothing for a label or an
// unknown name.
std::optional<ControlId> ControlFromName(std::string_view name);

}  // namespace vemra
