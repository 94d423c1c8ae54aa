#pragma once

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "win32/LinePane.h"
#include "win32/WindowClass.h"
#include "win32/WindowFonts.h"
#include "window/Dispatcher.h"
#include "window/FormDefinition.h"
#include "window/PaintThrottle.h"
#include "window/WindowCore.h"

namespace vemra::win32 {

class NativeBoxes;

// The main window on the Win32 API: every control of the form (the same
// table as the Qt window's) at its place, scaled to the monitor, the help
// texts in the panes, and the window operations the commands use beyond those
// of the core (WindowCore), which holds the panes' lines. Each click
// and each change of Edit1..Edit4 goes through the dispatcher, whose table
// RegisterCommands fills; TfMain itself decides nothing about commands.
//
// Controls are created in the keyboard order, so that the dialog manager's
// Tab (which follows the stacking of sibling windows) visits them in the
// form's order; the labels come after them, Label6 first, so the listing
// pane Memo3 and the opaque column header Label6 lie above the project data
// block.
class TfMain : public WindowCore {
  public:
    // `boxes` shows the modal boxes and must outlive the window. When
    // `endsMessageLoop`, destroying the window posts WM_QUIT (the program);
    // the tests keep their own loop.
    explicit TfMain(NativeBoxes& boxes, bool endsMessageLoop = true);
    ~TfMain() override;
    TfMain(const TfMain&) = delete;
    TfMain& operator=(const TfMain&) = delete;

    // Shows the window centred on its monitor, the focus on the first
    // control of the keyboard order.
    void Show(int showCommand);

    HWND Handle() const { return window_; }
    // The window of a control or of any row of the form (labels too), for
    // the tests; null for an unknown name.
    HWND Control(ControlId control) const { return controls_[IndexOf(control)]; }
    HWND Named(std::string_view name) const;
    LinePane& Pane(ControlId pane) const;
    // Form pixels to screen pixels (1.0 on a monitor at 100 %).
    double Scale() const { return scale_; }

    // The context menu of a pane (a PaneMenu's) as a right click shows it
    // now; the caller destroys it. The tests read it without TrackPopupMenu.
    HMENU BuildPaneMenu(ControlId pane);
    // What choosing the entry `entry` of the menu built last for the pane
    // does (an entry TrackPopupMenu returned; 0 for none): the pane's own
    // entries act at once, a command runs when the message loop next turns.
    void RunPaneMenuEntry(ControlId pane, UINT entry);
    // The tooltip control of the working folder's tooltips
    // (kFolderToolTipControls); null until ShowWorkingFolder.
    HWND FolderToolTips() const { return toolTips_; }
    // Files dropped on the window (WM_DROPFILES): exactly one folder is
    // opened as the object's folder; anything else is ignored. Releases the
    // drop.
    void DropFiles(HDROP drop);

    // --- Window ----------------------------------------------------------
    std::string Text(ControlId edit) const override;
    void SetText(ControlId edit, std::string_view text) override;
    void ShowInformation(BoxRole role, std::string_view text) override;
    bool AskQuestion(std::string_view text, std::string_view caption) override;
    ErrorBoxAnswer ShowErrorBox(std::string_view text) override;
    // Destroys the window, which ends the program's message loop.
    void EndProgram() override;
    void FocusControl(ControlId control) override;
    // Opens the file with the program the system keeps for its kind.
    bool OpenInViewer(std::string_view fullPath) override;
    std::optional<std::string> ChooseFileToOpen(std::string_view caption, std::string_view filter,
                                                std::string_view initial) override;
    // The common folder dialog.
    std::optional<std::string> ChooseFolder(std::string_view caption,
                                            std::string_view initial) override;
    // The caption with the folder, and the folder in the tooltip of the
    // buttons under it, where the caption is cut.
    void ShowWorkingFolder(std::string_view fullPath) override;
    std::optional<std::string> AskText(std::string_view prompt, std::string_view caption,
                                       std::string_view initial) override;
    void SetRightLayout(RightLayout layout) override;
    RightLayout CurrentRightLayout() const override { return layout_; }
    // During a long command, every 100 ms (PaintThrottle): the paint
    // messages of the program's windows are handled, so the window is drawn
    // when uncovered and the system does not take it for hung. Clicks and
    // keys wait in the queue until the command ends, and a request to close
    // is refused meanwhile.
    void KeepPainting() override;
    NumberSeparators Separators() const override { return separators_; }

  private:
    friend class WindowClass<TfMain>;
    LRESULT HandleMessage(HWND window, UINT message, WPARAM w, LPARAM l);
    // The listing header's colours, the regional settings and the monitor's
    // scale; nothing where the message goes on to the default handling.
    std::optional<LRESULT> HandleDisplayMessage(UINT message, WPARAM w, LPARAM l);

    void CreateControls();
    HWND CreateControl(const FormControl& row);
    void ApplyScale(UINT dpi, const RECT& workArea);
    // The panes' font narrowed where a catalog record would not fit Memo1.
    void FitCatalogRecords();
    void PlaceControls();
    void OnCommand(WPARAM w, LPARAM l);
    bool ShowPaneMenu(HWND from, LPARAM at);
    // A command chosen from a pane's menu, posted to run when the message
    // loop turns; a press in code runs at once (Press, Dispatcher::Run).
    void RunOnceMenuClosed(Dispatcher::Command command);
    HWND EditOf(ControlId edit) const;

    // --- WindowCore --------------------------------------------------------
    // Posts kShowPendingLines: the pending lines are shown when the message
    // loop turns, after the command that loaded the file.
    bool ScheduleShowPending() override;
    // A control disabled while it has the focus passes it on.
    void EnableControl(ControlId control, bool enabled) override;
    bool IsControlEnabled(ControlId control) const override;
    void SetPaneEditable(ControlId pane, bool editable) override;
    bool IsPaneEditable(ControlId pane) const override;
    // The pump of the painting: the paint messages, and only those.
    static void PaintNow();

    NativeBoxes& boxes_;
    bool endsMessageLoop_;
    HWND window_ = nullptr;
    std::array<HWND, kControlCount> controls_{};
    std::vector<HWND> rows_;  // one per row of the form, in the form's order
    std::array<std::unique_ptr<LinePane>, 3> panes_;
    HWND listingHeader_ = nullptr;           // Label6
    HWND toolTips_ = nullptr;                // of kFolderToolTipControls
    std::vector<RecentFolder> menuFolders_;  // of the menu built last
    Dispatcher::Command menuChoice_;         // chosen from a pane's menu, posted (kRunMenuChoice)
    HWND focusBeforeDeactivation_ = nullptr;
    UINT dpi_ = 96;
    double scale_ = 1.0;
    WindowFonts fonts_;
    bool settingText_ = false;
    RightLayout layout_ = RightLayout::Listing;
    PaintThrottle painting_{&TfMain::PaintNow};
    NumberSeparators separators_;
};

}  // namespace vemra::win32
