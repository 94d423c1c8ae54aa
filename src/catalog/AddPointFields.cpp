#include "catalog/AddPointFields.h"

#include "window/Window.h"

namespace vemra {

// Any text counts, blanks included: the fields are checked by the add
// command, not here.
void AddPointFieldChange(Window& window) {
    for (ControlId field : kAddPointFields) {
        if (window.Text(field).empty()) {
            return;
        }
    }
    window.SetEnabled(ControlId::Button4, true);
}

}  // namespace vemra
