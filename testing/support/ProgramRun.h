#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vemra::test {

// What a run of a program left: its exit status (minus the signal number
// when a signal ended it) and everything it wrote.
struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `program` with `arguments` in `workingFolder` as a shell would, with
// `input` as its standard input (a file, so never a terminal) and its two
// output streams captured. The environment is the test's, with the locale
// set to "C" (LANG and LC_* removed) unless `environment` sets it: entries
// "NAME=VALUE" added last.
ProgramResult RunProgram(const std::filesystem::path& program,
                         const std::filesystem::path& workingFolder,
                         const std::vector<std::string>& arguments, std::string_view input = {},
                         const std::vector<std::string>& environment = {});

// The lines of a program's output, each without its "\n".
std::vector<std::string> OutputLines(std::string_view output);

}  // namespace vemra::test
