/*
 * Turns the system's command line into UTF-8 arguments, undoing the quote that a trailing
 * backslash leaves behind.
 */
#include "win32/CommandLine.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <string_view>

#include "text/WideText.h"

namespace vemra::win32 {

std::vector<std::string> ProgramArguments(const wchar_t* commandLine) {
    std::vector<std::string> arguments;
    if (commandLine == nullptr || commandLine[0] == L'\0') {
        // CommandLineToArgvW would give the path of the running program.
        return arguments;
    }
    int count = 0;
    wchar_t** split = CommandLineToArgvW(commandLine, &count);
    if (split == nullptr) {
        return arguments;
    }
    // Index 0 is the program's name.
    for (int i = 1; i < count; ++i) {
        std::wstring_view argument(split[i]);
        std::wstring repaired(argument);
        if (!repaired.empty() && repaired.back() == L'"') {
            repaired.back() = L'\\';
        }
        arguments.push_back(Utf8FromWide(repaired));
    }
    // The array and its strings are one block, so one call frees both; the arguments were
    // converted to strings of their own before.
    LocalFree(split);
    return arguments;
}

}  // namespace vemra::win32
