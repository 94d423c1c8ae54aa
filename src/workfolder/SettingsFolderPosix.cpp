// The settings folder on Linux, as the XDG base directories place a
// program's configuration.

#include <cstdlib>

#include "workfolder/Settings.h"

namespace vemra {

std::optional<std::filesystem::path> UserSettingsFolder() {
    // A relative value is to be ignored, as the base directories say.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') {
        return std::filesystem::path(config) / "vemra";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".config" / "vemra";
    }
    return std::nullopt;
}

}  // namespace vemra
