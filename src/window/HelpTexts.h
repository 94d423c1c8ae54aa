#pragma once

#include <span>
#include <string_view>

#include "window/ControlId.h"

namespace vemra {

// The lines a pane shows at start, before any command has filled it:
// Memo1 the first step of the work (the catalog of control points), Memo2
// the second (the measurement sheet) and the standard tolerances, Memo3 the
// traverse schemes, the coordinate file and how to print the report.
// Empty for a control that is not a pane.
std::span<const std::string_view> HelpLines(ControlId pane);

}  // namespace vemra
