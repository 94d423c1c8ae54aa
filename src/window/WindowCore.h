#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/Dispatcher.h"
#include "window/FormDefinition.h"
#include "window/PaneContent.h"
#include "window/Window.h"

namespace vemra {

// The pane menu of the form for a pane (PaneMenus); null for a pane
// without one.
const PaneMenu* PaneMenuOf(ControlId pane);

// What the Qt window and the native window do alike, below their toolkits:
// the lines of the three panes with the lines still to be shown, the press
// of a button in code, the switch of a pane between read-only and editable,
// the enabled states of the panes' menu items, the traverse's point count
// and the dispatcher the commands run through. Each toolkit's window keeps
// only its own: its controls and their events, its painting, its boxes and
// dialogs, and the pump of its event loop, which it lends the core through
// the few operations below.
class WindowCore : public Window {
  public:
    WindowCore(const WindowCore&) = delete;
    WindowCore& operator=(const WindowCore&) = delete;

    Dispatcher& Commands() { return dispatcher_; }

    // A menu item's state is kept here (the toolkit draws it when its menu
    // opens); any other control's is the toolkit's.
    void SetEnabled(ControlId control, bool enabled) final;
    bool IsEnabled(ControlId control) const final;
    void ClearLines(ControlId pane) final;
    void AddLine(ControlId pane, std::string_view line) final;
    void SetLines(ControlId pane, std::vector<std::string> lines) final;
    // Reads the file to its end but hands its lines to the view only when
    // the event loop turns (ScheduleShowPending), or when a command asks
    // for them (PaneContent).
    void SetLinesFromFile(ControlId pane, FileSystem& files, std::string_view name) final;
    std::vector<std::string> Lines(ControlId pane) const final;
    std::optional<std::string> FirstLine(ControlId pane) const final;
    // A pane made editable shows the lines still to be read first, so the
    // user edits what the pane holds. A switch to the state the pane is in
    // does nothing: lines still to be read stay so (after a change of
    // folder the start state replaces them unread, their file being the old
    // folder's).
    void SetReadOnly(ControlId pane, bool readOnly) final;
    bool IsReadOnly(ControlId pane) const final;
    void Press(ControlId button) final;
    int PointCount() const final { return pointCount_; }
    void SetPointCount(int count) final { pointCount_ = count; }

  protected:
    // The menu items take their states of the form.
    WindowCore();
    ~WindowCore() override;

    // The toolkit's view of a pane, given once when the pane is made;
    // `keepPainting` is called while a long file is read into it.
    void AttachPane(ControlId pane, PaneView& view, std::function<void()> keepPainting);
    // Every pane's lines still to be shown handed to its view; a failure to
    // read them is shown in the error box, as any command's.
    void ShowPendingLines();
    // A ShowPendingLines is to come when the event loop turns.
    bool PendingLinesScheduled() const { return pendingScheduled_; }

  private:
    // Arranges for ShowPendingLines when the event loop next turns; false
    // when it cannot (a window not made yet).
    virtual bool ScheduleShowPending() = 0;
    // The toolkit's side of a control's enabled state (not a menu item's).
    virtual void EnableControl(ControlId control, bool enabled) = 0;
    virtual bool IsControlEnabled(ControlId control) const = 0;
    // A menu item's new state, for a toolkit whose menus hold their own.
    virtual void MenuItemEnabled(ControlId /*item*/, bool /*enabled*/) {}
    // The toolkit's pane made editable or read-only.
    virtual void SetPaneEditable(ControlId pane, bool editable) = 0;
    virtual bool IsPaneEditable(ControlId pane) const = 0;

    // The pane's content; std::invalid_argument for a control not a pane.
    PaneContent& ContentOf(ControlId pane) const;
    void ShowPending(ControlId pane);

    std::array<std::unique_ptr<PaneContent>, kControlCount> contents_;  // of the panes
    std::array<bool, kControlCount> menuEnabled_{};                     // of the menu items
    bool pendingScheduled_ = false;
    int pointCount_ = 0;
    Dispatcher dispatcher_{*this};
};

}  // namespace vemra
