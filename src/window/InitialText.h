#pragma once

#include <string>

#include "numbers/TypedNumber.h"
#include "window/FormDefinition.h"

namespace vemra {

// The text an edit shows when the window starts, for every window alike.
//
// A typed number of the form (InitialTextKind::TypedNumber) is written there
// with "." and shown with the regional decimal separator: "0.10" becomes
// "0,10" where the separator is a comma, so that the default tolerance
// converts by the rule for typed numbers on that machine as it does where
// the separator is a point. An empty decimal separator counts as ".", as in
// NumberFromEdit. Every other text, and the text of any other kind of
// control, is returned as the form gives it.
std::string InitialText(const FormControl& row, const NumberSeparators& separators);

}  // namespace vemra
