#include "ui/CommandLine.h"

#include <string_view>

namespace vemra {

CommandLine::CommandLine(int argc, char** argv) : toolkitCount_(argc) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--") {
            toolkitCount_ = i;
            afterDashes_.assign(argv + i + 1, argv + argc);
            break;
        }
    }
}

std::vector<std::string> CommandLine::ProgramArguments(char** argv) const {
    std::vector<std::string> arguments;
    for (int i = 1; i < toolkitCount_; ++i) {
        arguments.emplace_back(argv[i]);
    }
    arguments.insert(arguments.end(), afterDashes_.begin(), afterDashes_.end());
    return arguments;
}

}  // namespace vemra
