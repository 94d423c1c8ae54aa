#pragma once

#include "numbers/TypedNumber.h"

namespace vemra {

// The decimal and thousands separators of the user's regional settings, as
// the operating system has them at the moment of the call, in UTF-8:
//   - Windows: GetLocaleInfoEx of the user's default locale (LOCALE_SDECIMAL,
//     LOCALE_STHOUSAND). A window calls it at start and again when the
//     system announces a change of the settings (WM_SETTINGCHANGE "intl").
//   - POSIX: those of the current C locale (SeparatorsFromLocale).
// A separator the system does not give stays at its default ("." and none).
NumberSeparators RegionalSeparators();

}  // namespace vemra
