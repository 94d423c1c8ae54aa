#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "window/Dispatcher.h"
#include "window/FormDefinition.h"
#include "window/PaintThrottle.h"
#include "window/WindowCore.h"

class QAction;
class QLabel;
class QMenu;
class QLineEdit;

namespace vemra {

class LinePane;
class MessageBoxes;

// The main window: every control of the form at its place, the help texts
// in the panes, and the window operations the commands use beyond those of
// the core (WindowCore), which holds the panes' lines. The click of
// every button of the form (Button1Click to Button19Click) and the change of
// every edit (Edit1Change to Edit4Change) go through the dispatcher, whose
// table RegisterCommands fills; TfMain itself decides nothing about commands
// and knows no control by its number, so that a new control is a row of the
// form and a command, and nothing here.
class TfMain : public QMainWindow, public WindowCore {
    Q_OBJECT

  public:
    // `boxes` shows the modal boxes and must outlive the window.
    explicit TfMain(MessageBoxes& boxes, QWidget* parent = nullptr);
    ~TfMain() override;

    // The widget of a control, for the window tests.
    QWidget* Control(ControlId control) const { return controls_[IndexOf(control)]; }
    QLabel* Label6() const { return label6_; }
    // The context menu of a pane: the pane's own entries (copy, select all),
    // then, after a separator, the pane's entries of the form and, on the
    // catalog and sheet panes, the submenu of the folders opened last as
    // they stand now (Dispatcher::RecentFolders). The caller owns the menu.
    QMenu* CreatePaneMenu(ControlId pane);
    // The action of a menu item of the form.
    QAction* Action(ControlId item) const { return actions_[IndexOf(item)]; }

    // --- Window ----------------------------------------------------------
    std::string Text(ControlId edit) const override;
    void SetText(ControlId edit, std::string_view text) override;
    void ShowInformation(BoxRole role, std::string_view text) override;
    bool AskQuestion(std::string_view text, std::string_view caption) override;
    ErrorBoxAnswer ShowErrorBox(std::string_view text) override;
    // Closes the window, which ends the program's event loop.
    void EndProgram() override;
    // The widget takes the focus; an edit's text is selected also while the
    // window is not active (the toolkit selects only on a focus-in event).
    void FocusControl(ControlId control) override;
    // Opens the file with the desktop's program for its kind.
    bool OpenInViewer(std::string_view fullPath) override;
    std::optional<std::string> ChooseFileToOpen(std::string_view caption, std::string_view filter,
                                                std::string_view initial) override;
    // The toolkit's folder dialog, through the boxes.
    std::optional<std::string> ChooseFolder(std::string_view caption,
                                            std::string_view initial) override;
    // The folder in the caption after the form's own caption text, and in the
    // tooltip of the buttons that read the object's files.
    void ShowWorkingFolder(std::string_view fullPath) override;
    std::optional<std::string> AskText(std::string_view prompt, std::string_view caption,
                                       std::string_view initial) override;
    void SetRightLayout(RightLayout layout) override;
    RightLayout CurrentRightLayout() const override { return layout_; }
    // Lets the toolkit paint and handle the window system's events, but no
    // clicks or keys, at most every 100 ms (PaintThrottle).
    void KeepPainting() override { painting_.KeepPainting(); }
    NumberSeparators Separators() const override { return separators_; }

  protected:
    // Reads the regional separators again when the system announces a change.
    void changeEvent(QEvent* event) override;
    // Not closed from inside a command (KeepPainting), which goes on after.
    void closeEvent(QCloseEvent* event) override;
    // One local folder dragged onto the window is taken (as a link: the
    // folder where it lies is never moved), and its drop opens it as the
    // working folder (Dispatcher::OpenFolder) once the drop has ended.
    // Anything else dragged is refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The same over the edits and the sheet's editor, which would otherwise
    // take the folder's path as text.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateControls(QWidget& client);
    void CreateMenuItems();
    // Each button's click, each edit's change and each menu entry to the
    // dispatcher, in one loop over the form.
    void ConnectHandlers();
    void SetTabOrder();
    // A command chosen from a menu runs when the event loop next turns,
    // after the menu has closed, never inside the menu's event handler. A
    // press in code runs at once (Press, Dispatcher::Run).
    void RunOnceMenuClosed(std::function<void()> command);
    // The submenu "Недавние папки" at the end of a pane's menu.
    void AddRecentFolders(QMenu& menu);
    // A drag or drop of one folder accepted for the window; false (nothing
    // done) for anything else.
    bool TakeFolderDrag(QEvent& event);
    // --- WindowCore --------------------------------------------------------
    // The pending lines are shown by a timer when the event loop turns.
    bool ScheduleShowPending() override;
    void EnableControl(ControlId control, bool enabled) override;
    bool IsControlEnabled(ControlId control) const override;
    void MenuItemEnabled(ControlId item, bool enabled) override;
    void SetPaneEditable(ControlId pane, bool editable) override;
    bool IsPaneEditable(ControlId pane) const override;

    QLineEdit& EditOf(ControlId edit) const;
    LinePane& PaneOf(ControlId pane) const;
    // The pending lines of the panes shown, once the command has ended.
    void ShowAllPending();
    // The pump of the painting: the toolkit's events but user input.
    void PaintNow();

    MessageBoxes& boxes_;
    std::array<QWidget*, kControlCount> controls_{};  // owned by the client widget
    std::array<QAction*, kControlCount> actions_{};   // menu items, owned by the window
    QLabel* label6_ = nullptr;                        // the listing's header
    // The listing pane and its header, which the right-hand layout places.
    std::vector<std::pair<const FormControl*, QWidget*>> placedByLayout_;
    RightLayout layout_ = RightLayout::Listing;
    PaintThrottle painting_{[this] { PaintNow(); }};
    NumberSeparators separators_;
};

}  // namespace vemra
