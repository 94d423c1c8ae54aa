#pragma once

#include <initializer_list>

#include "window/ControlId.h"
#include "window/Window.h"

namespace vemra {

// Enables or disables the controls of one row of the enabling flow at once,
// so a command's step reads like its row: "off Button2, Button8, Button3".
inline void SetControlsEnabled(Window& window, std::initializer_list<ControlId> controls,
                               bool enabled) {
    for (ControlId control : controls) {
        window.SetEnabled(control, enabled);
    }
}

}  // namespace vemra
