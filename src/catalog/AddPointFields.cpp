#include "catalog/AddPointFields.h"

#include "window/Window.h"

namespace vemra {
namespace {

// Any text counts, blanks included: the fields are checked by the add
// command, not here.
void EnableAddPointWhenFilled(Window& window) {
    for (ControlId field :
         {ControlId::Edit1, ControlId::Edit2, ControlId::Edit3, ControlId::Edit4}) {
        if (window.Text(field).empty()) {
            return;
        }
    }
    window.SetEnabled(ControlId::Button4, true);
}

}  // namespace

void Edit1Change(Window& window) {
    EnableAddPointWhenFilled(window);
}
void Edit2Change(Window& window) {
    EnableAddPointWhenFilled(window);
}
void Edit3Change(Window& window) {
    EnableAddPointWhenFilled(window);
}
void Edit4Change(Window& window) {
    EnableAddPointWhenFilled(window);
}

}  // namespace vemra
