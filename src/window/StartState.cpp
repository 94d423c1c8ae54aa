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
    for (ControlId pane : {ControlId::Memo1, ControlId::Memo2, ControlId::Memo3}) {
        window.SetReadOnly(pane, true);
        std::vector<std::string> help;
        for (std::string_view line : HelpLines(pane)) {
            help.emplace_back(line);
        }
        window.SetLines(pane, std::move(help));
    }
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<ControlId>(i);
        window.SetEnabled(control, FormControlOf(control).enabledAtStart);
    }
    window.SetRightLayout(RightLayout::Listing);
    window.SetPointCount(0);
}

}  // namespace vemra
