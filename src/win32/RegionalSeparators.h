#pragma once

#include "textio/TypedNumber.h"

namespace vemra::win32 {

// The decimal and thousands separators of the user's regional settings,
// with the user's own choices (Control Panel, Region), read anew at each
// call; the window calls it at start and when the system announces a change
// of the settings (WM_SETTINGCHANGE "intl").
NumberSeparators RegionalSeparators();

}  // namespace vemra::win32
