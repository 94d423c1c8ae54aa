#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/CommandLine.h"

namespace vemra::win32 {
namespace {

struct CommandLineCase {
    const wchar_t* commandLine;
    std::vector<std::string> arguments;  // UTF-8
};

TEST(ProgramArguments, SplitAsTheSystemSplitsWithoutTheProgramsName) {
    const CommandLineCase cases[] = {
        // No argument: as started from the Start menu.
        {L"\"C:\\Program Files\\Vemra_r\\Vemra_r.exe\"", {}},
        {L"Vemra_r.exe", {}},
        {L"Vemra_r.exe   ", {}},
        {L"", {}},
        // A folder dropped on the program or its shortcut: quoted by
        // Explorer, blanks and Cyrillic kept.
        {L"\"C:\\Program Files\\Vemra_r\\Vemra_r.exe\" "
         L"\"C:\\Users\\Пётр\\Documents\\Объекты\\Участок 5\"",
         {"C:\\Users\\Пётр\\Documents\\Объекты\\Участок 5"}},
        {L"Vemra_r.exe D:\\Объект", {"D:\\Объект"}},
        // Blanks between arguments, and quotes inside one.
        {L"Vemra_r.exe  D:\\a   \"D:\\b c\"", {"D:\\a", "D:\\b c"}},
        {L"Vemra_r.exe D:\\Участок\" 7\"\\съёмка", {"D:\\Участок 7\\съёмка"}},
        // A drive's root as Explorer passes it, "C:\": the backslash
        // before the closing quote stays a backslash.
        {L"\"C:\\Program Files\\Vemra_r\\Vemra_r.exe\" \"C:\\\"", {"C:\\"}},
        {L"Vemra_r.exe \"E:\\\"", {"E:\\"}},
        // The escaped form "C:\\" gives the same.
        {L"Vemra_r.exe \"C:\\\\\"", {"C:\\"}},
        // An empty argument is an argument.
        {L"Vemra_r.exe \"\"", {""}},
    };
    for (const CommandLineCase& c : cases) {
        EXPECT_EQ(ProgramArguments(c.commandLine), c.arguments)
            << std::wstring(c.commandLine).size() << "-character command line #" << (&c - cases);
    }
}

}  // namespace
}  // namespace vemra::win32
