#pragma once

#include <string>
#include <vector>

namespace vemra {

// The window's command line, shared between the toolkit and the program:
// the toolkit takes its own options (-platform, -style, -reverse, ...) from
// the arguments before the first "--", and every argument after it is the
// program's, whatever it starts with, so that a folder named "-reverse" is
// never read as an option.
//
//     CommandLine line(argc, argv);
//     QApplication application(line.ToolkitCount(), argv);
//     std::vector<std::string> arguments = line.ProgramArguments(argv);
class CommandLine {
  public:
    // Keeps the arguments after the first "--" (argv[0] is the program).
    CommandLine(int argc, char** argv);

    // The count of the arguments the toolkit may read, argv[0] included:
    // those before "--". The toolkit lowers it as it removes its options
    // from argv, so it lives as long as the application object.
    int& ToolkitCount() { return toolkitCount_; }

    // The program's own arguments once the toolkit has removed its options:
    // what is left of argv before "--" (the program's name left out), then
    // everything after "--". Each is the system's bytes as they were given,
    // UTF-8 on a UTF-8 system, so that even a folder whose name is not
    // UTF-8 is opened as named.
    std::vector<std::string> ProgramArguments(char** argv) const;

  private:
    int toolkitCount_;
    std::vector<std::string> afterDashes_;
};

}  // namespace vemra
