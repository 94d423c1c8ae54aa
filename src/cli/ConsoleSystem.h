#pragma once

#include <string>
#include <vector>

namespace vemra::cli {

// The console program's contact with the operating system, where Windows
// and POSIX differ. The rest of the program speaks UTF-8.

// The command-line arguments in UTF-8, the program's name left out. On
// Windows they are read as UTF-16 (GetCommandLineW), so a Cyrillic folder or
// text arrives whole whatever the ANSI code page; argv is used on POSIX.
std::vector<std::string> ProgramArguments(int argc, char* argv[]);

// Makes the standard streams carry the program's UTF-8 to the user. On
// Windows a console gets its text through WriteConsoleW and gives the answers
// through ReadConsoleW, so Russian shows right in cmd.exe and PowerShell
// whatever the console's code page; a file or a pipe gets the UTF-8 bytes
// unchanged, with "\n" line ends as on POSIX. Nothing to do on POSIX. Call
// once at start, before anything is written.
void UseUtf8StandardStreams();

// Whether standard input is a terminal (a console on Windows), on which a
// question can be asked.
bool InputIsTerminal();

}  // namespace vemra::cli
