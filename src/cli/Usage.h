#pragma once

#include <string>

namespace vemra::cli {

// The synopsis and the list of commands with their arguments, printed with a
// usage error.
std::string UsageText();

// The full help of --help, in Russian with the English command names.
std::string HelpText();

// The line of --version: the program's name and version.
std::string VersionText();

}  // namespace vemra::cli
