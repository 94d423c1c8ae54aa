#pragma once

#include <array>

#include "window/ControlId.h"

namespace vemra {

class Window;

// The four fields of a new catalog point: name, X, Y, H.
inline constexpr std::array<ControlId, 4> kAddPointFields = {ControlId::Edit1, ControlId::Edit2,
                                                             ControlId::Edit3, ControlId::Edit4};

// The change handler of each of the four fields (Edit1Change to Edit4Change
// of the window). Once all four hold text, "Добавить точку в файл Obcat.txt"
// (Button4) is enabled. It never disables it: clearing a field afterwards
// leaves the button usable, and the add command itself deals with what the
// fields hold.
void AddPointFieldChange(Window& window);

}  // namespace vemra
