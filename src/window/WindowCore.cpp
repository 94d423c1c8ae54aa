#include "window/WindowCore.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "window/PaneText.h"

namespace vemra {

const PaneMenu* PaneMenuOf(ControlId pane) {
    const auto menus = PaneMenus();
    const auto menu = std::find_if(menus.begin(), menus.end(),
                                   [pane](const PaneMenu& m) { return m.pane == pane; });
    return menu == menus.end() ? nullptr : &*menu;
}

WindowCore::WindowCore() {
    for (const FormControl& row : FormMenuItems()) {
        menuEnabled_[IndexOf(*ControlFromName(row.name))] = row.enabledAtStart;
    }
}

WindowCore::~WindowCore() = default;

void WindowCore::AttachPane(ControlId pane, PaneView& view, std::function<void()> keepPainting) {
    contents_[IndexOf(pane)] = std::make_unique<PaneContent>(view, std::move(keepPainting));
}

void WindowCore::SetEnabled(ControlId control, bool enabled) {
    if (IsMenuItem(control)) {
        menuEnabled_[IndexOf(control)] = enabled;
        MenuItemEnabled(control, enabled);
    } else {
        EnableControl(control, enabled);
    }
}

bool WindowCore::IsEnabled(ControlId control) const {
    return IsMenuItem(control) ? menuEnabled_[IndexOf(control)] : IsControlEnabled(control);
}

PaneContent& WindowCore::ContentOf(ControlId pane) const {
    if (!IsPane(pane) || !contents_[IndexOf(pane)]) {
        throw std::invalid_argument(std::string(ControlName(pane)) + " is not a pane");
    }
    return *contents_[IndexOf(pane)];
}

void WindowCore::ClearLines(ControlId pane) {
    ContentOf(pane).Clear();
}

void WindowCore::AddLine(ControlId pane, std::string_view line) {
    ContentOf(pane).AddLine(line);
}

void WindowCore::SetLines(ControlId pane, std::vector<std::string> lines) {
    ContentOf(pane).SetLines(PaneText(lines));
}

void WindowCore::SetLinesFromFile(ControlId pane, FileSystem& files, std::string_view name) {
    ContentOf(pane).SetLinesFromFile(files, name);
    if (!pendingScheduled_) {
        pendingScheduled_ = ScheduleShowPending();
    }
}

std::vector<std::string> WindowCore::Lines(ControlId pane) const {
    return ContentOf(pane).Lines();
}

std::optional<std::string> WindowCore::FirstLine(ControlId pane) const {
    return ContentOf(pane).FirstLine();
}

void WindowCore::ShowPending(ControlId pane) {
    PaneContent& content = ContentOf(pane);
    if (content.HasPending()) {
        dispatcher_.RunAction([&content] { content.ShowPending(); });
    }
}

void WindowCore::ShowPendingLines() {
    pendingScheduled_ = false;
    for (const ControlId pane : {ControlId::Memo1, ControlId::Memo2, ControlId::Memo3}) {
        ShowPending(pane);
    }
}

void WindowCore::SetReadOnly(ControlId pane, bool readOnly) {
    if (readOnly == IsReadOnly(pane)) {
        return;
    }
    ShowPending(pane);
    SetPaneEditable(pane, !readOnly);
}

bool WindowCore::IsReadOnly(ControlId pane) const {
    ContentOf(pane);  // a pane, or std::invalid_argument
    return !IsPaneEditable(pane);
}

void WindowCore::Press(ControlId button) {
    if (!IsCommandControl(button)) {
        throw std::invalid_argument(std::string(ControlName(button)) + " is not a button");
    }
    dispatcher_.Run(button);
}

}  // namespace vemra
