#include "win32/RegionalSeparators.h"

#include <windows.h>

#include "win32/Utf16.h"

namespace vemra::win32 {
namespace {

// One locale value as UTF-8; empty when the system cannot say.
std::string UserLocaleValue(LCTYPE type) {
    // LOCALE_SDECIMAL and LOCALE_STHOUSAND hold at most four characters.
    wchar_t value[16] = {};
    const int written = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, value, 16);
    if (written <= 1) {
        return {};
    }
    return Narrow(std::wstring_view(value, static_cast<std::size_t>(written - 1)));
}

}  // namespace

NumberSeparators RegionalSeparators() {
    NumberSeparators separators;
    separators.decimal = UserLocaleValue(LOCALE_SDECIMAL);
    separators.thousands = UserLocaleValue(LOCALE_STHOUSAND);
    if (separators.decimal.empty()) {
        separators.decimal = ".";
    }
    return separators;
}

}  // namespace vemra::win32
