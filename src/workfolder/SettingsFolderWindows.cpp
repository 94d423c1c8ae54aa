// The settings folder on Windows: the program's folder in the user's roaming
// application data, which the system names in APPDATA for every session.

#include <cstdlib>

#include "workfolder/Settings.h"

namespace vemra {

std::optional<std::filesystem::path> UserSettingsFolder() {
    const wchar_t* data = _wgetenv(L"APPDATA");
    if (data == nullptr || data[0] == L'\0') {
        return std::nullopt;
    }
    const std::filesystem::path folder(data);
    if (!folder.is_absolute()) {
        return std::nullopt;
    }
    return folder / L"Vemra_r";
}

}  // namespace vemra
