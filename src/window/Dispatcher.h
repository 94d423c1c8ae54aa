#pragma once

#include <array>
#include <functional>

#include "window/ControlId.h"

namespace vemra {

class Window;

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

  private:
    void RunOutermost(const Command& command);

    Window& window_;
    std::array<Command, kControlCount> commands_;
    int depth_ = 0;  // commands running, the outermost included
};

}  // namespace vemra
