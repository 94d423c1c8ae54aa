#include "window/Dispatcher.h"

#include <exception>
#include <string>
#include <utility>

#include "errors/RunTimeError.h"
#include "window/Window.h"

namespace vemra {
namespace {

// Counts a running command for as long as it runs, also when an error
// unwinds it.
class RunningCommand {
  public:
    explicit RunningCommand(int& depth) : depth_(depth) { ++depth_; }
    ~RunningCommand() { --depth_; }
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;

  private:
    int& depth_;
};

}  // namespace

Dispatcher::Dispatcher(Window& window) : window_(window) {}

void Dispatcher::Bind(ControlId control, Command command) {
    commands_[IndexOf(control)] = std::move(command);
}

bool Dispatcher::IsBound(ControlId control) const {
    return static_cast<bool>(commands_[IndexOf(control)]);
}

void Dispatcher::BindFolders(RecentFolderList list, FolderOpener open) {
    recentFolders_ = std::move(list);
    openFolder_ = std::move(open);
}

std::vector<RecentFolder> Dispatcher::RecentFolders() const {
    return recentFolders_ ? recentFolders_() : std::vector<RecentFolder>{};
}

void Dispatcher::OpenFolder(const std::string& path) {
    if (!openFolder_ || IsRunning()) {
        return;
    }
    const FolderOpener open = openFolder_;  // kept while it runs
    RunAction([&open, &path] { open(path); });
}

void Dispatcher::Run(ControlId control) {
    // A copy, so that a command that rebinds its own control cannot destroy
    // the function that is running.
    const Command command = commands_[IndexOf(control)];
    if (command) {
        RunAction(command);
    }
}

void Dispatcher::RunAction(const Command& action) {
    if (IsRunning()) {
        RunningCommand running(depth_);
        action();
        return;
    }
    RunOutermost(action);
}

void Dispatcher::RunOutermost(const Command& command) {
    std::string message;
    try {
        RunningCommand running(depth_);
        command();
        return;
    } catch (const std::exception& error) {
        // A RunTimeError (failed file operation or typed number) carries the
        // exact message for the box. Any other failure (a fault, memory
        // exhausted) would otherwise pass through the toolkit's event loop and
        // end the program without a word; it gets the same box and choice.
        message = error.what();
    }
    // The command has unwound and closed its files before the box shows.
    if (window_.ShowErrorBox(ErrorBoxText(message)) == ErrorBoxAnswer::Cancel) {
        endedByErrorBox_ = true;
        window_.EndProgram();
    }
}

}  // namespace vemra
