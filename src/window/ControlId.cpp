#include "window/ControlId.h"

#include <array>

namespace vemra {
namespace {

// In the order of the enumeration.
constexpr std::array<std::string_view, kControlCount> kNames = {
    "Button1",   "Button2",   "Button3",    "Button4",   "Button5",   "Button6",   "Button7",
    "Button8",   "Button9",   "Button10",   "Button11",  "Button12",  "Button13",  "Button14",
    "Button15",  "Button16",  "Button17",   "Button18",  "Button19",  "BitBtn1",   "Edit1",
    "Edit2",     "Edit3",     "Edit4",      "Edit5",     "Edit6",     "Edit7",     "Edit8",
    "Edit9",     "Edit10",    "Edit11",     "Edit12",    "Edit13",    "Edit14",    "Edit15",
    "Edit16",    "Edit17",    "Edit18",     "Edit19",    "Edit20",    "Edit21",    "Edit22",
    "Edit23",    "Edit24",    "Edit25",     "Edit26",    "Memo1",     "Memo2",     "Memo3",
    "MenuItem1", "MenuItem2", "MenuItem3",  "MenuItem4", "MenuItem5", "MenuItem6", "MenuItem7",
    "MenuItem8", "MenuItem9", "MenuItem10",
};

}  // namespace

bool IsButton(ControlId control) {
    return control <= ControlId::BitBtn1;
}

bool IsEdit(ControlId control) {
    return control >= ControlId::Edit1 && control <= ControlId::Edit26;
}

bool IsPane(ControlId control) {
    return control >= ControlId::Memo1 && control <= ControlId::Memo3;
}

bool IsMenuItem(ControlId control) {
    return control >= ControlId::MenuItem1;  // the last of the enumeration
}

bool IsCommandControl(ControlId control) {
    return IsButton(control) || IsMenuItem(control);
}

std::string_view ControlName(ControlId control) {
    return kNames[IndexOf(control)];
}

std::optional<ControlId> ControlFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            return static_cast<ControlId>(i);
        }
    }
    return std::nullopt;
}

}  // namespace vemra
