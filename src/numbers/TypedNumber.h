#pragma once

#include <string>
#include <string_view>

namespace vemra {

// The decimal and thousands separators of the user's regional settings.
// Strings, since a thousands separator may be a multi-byte character (a
// no-break space in Russian settings); an empty one does not occur in text.
struct NumberSeparators {
    std::string decimal = ".";
    std::string thousands;
};

// The number typed into an edit field (tolerances, coordinates of a new
// point), converted with the given separators:
// 1. a text holding the thousands separator (when it differs from the
//    decimal separator) fails;
// 2. when the decimal separator is not ".", a text holding a "." fails;
// 3. the first decimal separator is read as ".";
// 4. the text is trimmed and the rest must match the number syntax in full.
// An empty decimal separator is taken as ".". A failure throws RunTimeError
// with the typed text between double quotes followed by " is an invalid
// float", e.g. "0.10" is an invalid float.
long double NumberFromEdit(std::string_view text, const NumberSeparators& separators);

// The separators of the current C locale (LC_NUMERIC as the program set it
// with setlocale; Qt sets the locale of the environment at start). Read each
// time it is called, so a change of the settings shows at the next call.
// Not safe against a concurrent setlocale on another thread.
NumberSeparators SeparatorsFromLocale();

}  // namespace vemra
