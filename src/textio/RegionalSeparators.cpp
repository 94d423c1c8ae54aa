#include "textio/RegionalSeparators.h"

#ifdef _WIN32
#include <windows.h>

#include <string>

#include "textio/WideText.h"
#endif

namespace vemra {

#ifdef _WIN32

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

#else

NumberSeparators RegionalSeparators() {
    return SeparatorsFromLocale();
}

#endif

}  // namespace vemra
