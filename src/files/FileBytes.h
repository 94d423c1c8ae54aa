#pragma once

#include <string>
#include <string_view>

#include "files/FileSystem.h"

namespace vemra {

// Every byte of a file as it stands, line ends and Ctrl-Z bytes included,
// for copying a file the field readers would change. A failure is the
// input/output error ("File not found" for a missing file).
std::string ReadAllBytes(FileSystem& files, std::string_view name);

}  // namespace vemra
