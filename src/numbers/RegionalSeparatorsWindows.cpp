#include <windows.h>

#include <string>

#include "numbers/RegionalSeparators.h"
#include "text/WideText.h"

namespace vemra {

// Windows keeps them in the user's regional settings.

namespace {

// One text of the user's locale settings; empty when Windows has none.
std::string UserLocaleText(LCTYPE item) {
    wchar_t text[16];  // a separator holds at most four characters
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, text, 16);
    return length > 1 ? Utf8FromWide(std::wstring_view(text, static_cast<std::size_t>(length - 1)))
                      : std::string();
}

}  // namespace

NumberSeparators RegionalSeparators() {
    NumberSeparators separators;
    if (std::string decimal = UserLocaleText(LOCALE_SDECIMAL); !decimal.empty()) {
        separators.decimal = std::move(decimal);
    }
    separators.thousands = UserLocaleText(LOCALE_STHOUSAND);
    return separators;
}

}  // namespace vemra
