#include "window/StartState.h"

#include <string>
#include <string_view>
#include <vector>

#include "window/ControlId.h"
#include "window/FormDefinition.h"
#include "window/HelpTexts.h"
#include "window/InitialText.h"
#include "window/Window.h"

namespace vemra {

void ReturnToStartState(Window& window) {
    // The texts first: a change handler may enable a control (the four fields
    // of a new point enable Button4), and the enabled states below come last.
    const NumberSeparators separators = window.Separators();
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<ControlId>(i);
        if (IsEdit(control)) {
            window.SetText(control, InitialText(FormControlOf(control), separators));
        }
    }
    // The help texts replace the lines before anything else touches a pane:
    // a pane still waiting to read a file of the folder left (a listing
    // loaded and not yet shown) must never read it from the folder opened.
    // Then read-only, which closes an open edit; then the help once more, in
    // case closing the edit handed the edited lines back.
    for (ControlId pane : {ControlId::Memo1, ControlId::Memo2, ControlId::Memo3}) {
        std::vector<std::string> help;
        for (std::string_view line : HelpLines(pane)) {
            help.emplace_back(line);
        }
        window.SetLines(pane, help);
        if (!window.IsReadOnly(pane)) {
            window.SetReadOnly(pane, true);
            window.SetLines(pane, std::move(help));
        }
    }
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<ControlId>(i);
        window.SetEnabled(control, FormControlOf(control).enabledAtStart);
    }
    window.SetRightLayout(RightLayout::Listing);
    window.SetPointCount(0);
}

}  // namespace vemra
