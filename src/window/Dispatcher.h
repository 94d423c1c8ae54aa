#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "window/ControlId.h"

namespace vemra {

class Window;

// An entry of the submenu of the folders opened last: the folder's full path
// and whether it is there to be opened (a missing one is shown disabled).
struct RecentFolder {
    std::string path;
    bool present = false;
    friend bool operator==(const RecentFolder&, const RecentFolder&) = default;
};

// The one place that decides what a button click or an edit change does: a
// table from control to command, filled by RegisterCommands.
//
// Run is both the user's click and a press in code. The outermost Run (no
// command running) is the user's: it runs the command to completion and, when
// a RunTimeError abandons it, shows the error box on the window; OK returns
// with the window usable, Cancel ends the program. A Run from inside a
// running command (a command pressing another button, or setting an edit's
// text) runs the other command at once and lets any error pass up to the
// outermost command, so the whole user action is abandoned.
class Dispatcher {
  public:
    using Command = std::function<void()>;

    // `window` shows the error box and ends the program on Cancel; it must
    // outlive the dispatcher.
    explicit Dispatcher(Window& window);
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // Binds a control to its command, replacing an earlier binding; an empty
    // command unbinds it.
    void Bind(ControlId control, Command command);
    bool IsBound(ControlId control) const;

    // Runs the command bound to the control; a control without a command
    // does nothing.
    void Run(ControlId control);

    // Runs an action bound to no control exactly as Run runs a command: as
    // the user's action with the error box when nothing runs, nested
    // otherwise. The console uses it for its own checks before a press.
    void RunAction(const Command& action);

    // True while a command runs.
    bool IsRunning() const { return depth_ > 0; }
    // True while a command runs inside another (a press in code).
    bool IsNested() const { return depth_ > 1; }
    // True once Cancel in the error box has ended the program, which keeps
    // nothing at its end (the tolerances typed, KeepTypedTolerances).
    bool EndedByErrorBox() const { return endedByErrorBox_; }

    // --- The object folders -----------------------------------------------
    // The windows' submenu of recent folders and a folder dropped on the
    // window or chosen from that submenu go through these two, which the
    // folder commands bind (RegisterFolderCommands); unbound (the console,
    // a test window) there are no entries and opening does nothing.
    using RecentFolderList = std::function<std::vector<RecentFolder>()>;
    using FolderOpener = std::function<void(const std::string& path)>;
    void BindFolders(RecentFolderList list, FolderOpener open);
    // The entries as they stand now, newest first, the working folder left
    // out; read when a menu is about to show them.
    std::vector<RecentFolder> RecentFolders() const;
    // Opens the folder as the user's action (RunAction: its errors in the
    // error box). Nothing happens while a command runs: a folder is never
    // changed under a command.
    void OpenFolder(const std::string& path);

  private:
    void RunOutermost(const Command& command);

    Window& window_;
    std::array<Command, kControlCount> commands_;
    RecentFolderList recentFolders_;
    FolderOpener openFolder_;
    int depth_ = 0;  // commands running, the outermost included
    bool endedByErrorBox_ = false;
};

}  // namespace vemra
