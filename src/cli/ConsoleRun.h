#pragma once

#include <iosfwd>
#include <span>

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "files/FileSystem.h"

namespace vemra::cli {

class ConsoleWindow;

// Runs the commands in order on one window whose commands are registered,
// as a user would click them: each command types its arguments into its
// edits and presses its button through the dispatcher.
//
// After each command its information boxes decide its status (their roles):
// a tolerance verdict gives OutOfTolerance and the next command runs; a
// refusal gives Refused and an error box Abandoned, and then no later
// command runs (a later command would work on the stale files of an earlier
// call: import-points after a refused compute would import old points), which
// a last line on `err` says. Before the report commands it looks at
// "Thlst.txt" in `files` where the window would rely on a disabled button: a
// printable report is made only from a computation listing, the copy for
// the word processor only from a report; otherwise the command is refused. With `showPanes` the
// panes the command changed are written to `out` after it, each under a header line.
//
// Returns the worst status of the commands that ran.
ExitStatus RunCommands(ConsoleWindow& window, FileSystem& files,
                       std::span<const ConsoleCommand> commands, bool showPanes, std::ostream& out,
                       std::ostream& err);

}  // namespace vemra::cli
