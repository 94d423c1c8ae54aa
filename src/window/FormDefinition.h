#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "window/ControlId.h"
#include "window/RightLayout.h"

namespace vemra {

enum class ControlKind { Label, Button, CloseButton, Edit, Pane, MenuItem };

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

// What a window must know of a control beyond its kind and place, so that
// no window tells controls apart by their names. A control may have several.
enum class ControlRole : unsigned {
    None = 0,
    // A pane that wraps its long lines at blanks, at its width (the sheet and
    // the listing); the others scroll sideways.
    WrapsLines = 1U << 0,
    // The listing pane: it stands where the right-hand layout puts it
    // (RightLayout.h) and lies above the project data block.
    Listing = 1U << 1,
    // The listing's column header: opaque, in the colour of the scroll bars,
    // on top of every control, so that it hides the title of the project data
    // block; it stands where the right-hand layout puts it.
    ListingHeader = 1U << 2,
};

constexpr ControlRole operator|(ControlRole a, ControlRole b) {
    return static_cast<ControlRole>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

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
    ControlRole roles = ControlRole::None;
};

// Whether the row has the role.
constexpr bool Has(const FormControl& row, ControlRole role) {
    return (static_cast<unsigned>(row.roles) & static_cast<unsigned>(role)) != 0;
}

// Where the row stands in a layout of the right-hand area: the listing pane
// and its header where the layout puts them, every other control where the
// form puts it.
ControlGeometry GeometryIn(const FormControl& row, RightLayout layout);

inline constexpr int kClientWidth = 1293;
inline constexpr int kClientHeight = 582;

// "Vemra_r, v 5.2 - Вычисление координат точек отдельного теодолитного хода
// (рулетка, инвар)".
std::string_view WindowCaption();

// The caption with the working folder: WindowCaption(), " — " and the
// folder's full path, so that the user sees which object's files the
// commands read and write.
inline constexpr std::string_view kFolderAfterCaption = " — ";
std::string CaptionWithFolder(std::string_view folder);

// The same folder where the caption is cut: the tooltip of the controls in
// kFolderToolTipControls, "Папка объекта: " and the full path.
// The buttons that read the object's files and compute from them carry it.
inline constexpr std::string_view kFolderToolTipLead = "Папка объекта: ";
inline constexpr std::array kFolderToolTipControls = {ControlId::Button1, ControlId::Button2,
                                                      ControlId::Button3};
std::string FolderToolTip(std::string_view folder);

// Every control of the window, labels included, in the order the window
// creates them. The panes' texts are empty here: they start with the help
// texts (HelpTexts.h).
std::span<const FormControl> FormControls();

// The entries of the panes' context menus (kind MenuItem, no geometry, no
// tab order): commands like the buttons, enabled and disabled by the
// commands in the same way. Every window puts them into the pane's context
// menu after the pane's own entries (copy, select all) and a separator.
std::span<const FormControl> FormMenuItems();

// A pane's context menu: the pane and its entries, in menu order; then,
// where `recentFolders` is set, the submenu kRecentFoldersText of the folders
// opened last (Dispatcher::RecentFolders: each entry a full path, a missing
// folder disabled; the submenu disabled when it has no entry).
struct PaneMenu {
    ControlId pane;
    std::span<const ControlId> items;
    bool recentFolders = false;
};
inline constexpr std::string_view kRecentFoldersText = "Недавние папки";
// A recent folder's path as the text of its menu entry: every "&" doubled,
// since both toolkits take the letter after a single "&" for the entry's key
// and would not show the "&" itself.
std::string RecentFolderEntryText(std::string_view path);
std::span<const PaneMenu> PaneMenus();

// The row of a control of the enumeration, a menu item included.
const FormControl& FormControlOf(ControlId control);

}  // namespace vemra
