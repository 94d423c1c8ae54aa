#pragma once

#include <string>
#include <vector>

namespace vemra::win32 {

// The program's arguments, without the program's name, as UTF-8, from the
// command line as the system hands it over (GetCommandLineW), split by the
// system's rules (CommandLineToArgvW: blanks separate, quotes group, a
// backslash before a quote escapes it).
//
// Explorer starts the program with a dropped drive as "C:\": by those rules
// the backslash escapes the closing quote and the argument reads C:". No
// file name holds a quote, so a quote ending an argument is read as the
// backslash it was.
std::vector<std::string> ProgramArguments(const wchar_t* commandLine);

}  // namespace vemra::win32
