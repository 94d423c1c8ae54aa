#include <unistd.h>

#include "cli/ConsoleSystem.h"

namespace vemra::cli {

std::vector<std::string> ProgramArguments(int argc, char* argv[]) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void UseUtf8StandardStreams() {}

bool InputIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}

}  // namespace vemra::cli
