#include "window/MemoryWindow.h"

#include <stdexcept>
#include <utility>

#include "text/DisplayName.h"
#include "window/FormDefinition.h"
#include "window/HelpTexts.h"
#include "window/InitialText.h"

namespace vemra {
namespace {

void Require(bool isOfKind, ControlId control, const char* kind) {
    if (!isOfKind) {
        throw std::invalid_argument(std::string(ControlName(control)) + " is not " + kind);
    }
}

}  // namespace

MemoryWindow::MemoryWindow(NumberSeparators separators, PaneKeeping keeping)
    : keeping_(keeping), separators_(std::move(separators)) {
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<ControlId>(i);
        const FormControl& row = FormControlOf(control);
        enabled_[i] = row.enabledAtStart;
        maxLengths_[i] = row.maxLength;
        if (IsEdit(control)) {
            texts_[i] = InitialText(row, separators_);
        }
        if (IsPane(control)) {
            for (std::string_view line : HelpLines(control)) {
                if (!Full(lines_[i])) {
                    lines_[i].push_back(line);
                }
            }
            readOnly_[i] = true;
        }
    }
}

void MemoryWindow::SetEnabled(ControlId control, bool enabled) {
    enabled_[IndexOf(control)] = enabled;
    if (!enabled && focus_ == control) {
        focus_.reset();  // a disabled control loses the focus, to no other
    }
}

bool MemoryWindow::IsEnabled(ControlId control) const {
    return enabled_[IndexOf(control)];
}

std::string MemoryWindow::Text(ControlId edit) const {
    Require(IsEdit(edit), edit, "an edit");
    return texts_[IndexOf(edit)];
}

void MemoryWindow::SetText(ControlId edit, std::string_view text) {
    Require(IsEdit(edit), edit, "an edit");
    const int maxLength = maxLengths_[IndexOf(edit)];
    std::string kept = maxLength > 0 ? CutToCharacters(text, maxLength) : std::string(text);
    if (kept == texts_[IndexOf(edit)]) {
        return;
    }
    texts_[IndexOf(edit)] = std::move(kept);
    // The change handler runs as in the real window, nested when a command
    // set the text.
    dispatcher_.Run(edit);
}

void MemoryWindow::ClearLines(ControlId pane) {
    Require(IsPane(pane), pane, "a pane");
    lines_[IndexOf(pane)].clear();
    PaneChanged(pane);
}

void MemoryWindow::AddLine(ControlId pane, std::string_view line) {
    Require(IsPane(pane), pane, "a pane");
    PaneText& lines = lines_[IndexOf(pane)];
    if (!Full(lines)) {
        lines.push_back(line);
    }
    PaneChanged(pane);
}

void MemoryWindow::SetLines(ControlId pane, std::vector<std::string> lines) {
    Require(IsPane(pane), pane, "a pane");
    PaneText kept;
    for (const std::string& line : lines) {
        if (Full(kept)) {
            break;
        }
        kept.push_back(line);
    }
    Replace(pane, std::move(kept));
}

void MemoryWindow::SetLinesFromFile(ControlId pane, FileSystem& files, std::string_view name) {
    Require(IsPane(pane), pane, "a pane");
    // The file is read to its end whatever is kept, so that a failure to
    // read it is reported alike by every window.
    PaneText kept;
    if (keeping_ == PaneKeeping::FirstLineOnly) {
        if (const std::optional<std::string> first = FirstLineOf(files, name)) {
            kept.push_back(*first);
        }
    } else {
        ForEachLine(files, name, ByteOrderMark::Keep,
                    [&kept](std::string_view line) { kept.push_back(line); });
        kept.shrink_to_fit();
    }
    Replace(pane, std::move(kept));
}

void MemoryWindow::Replace(ControlId pane, PaneText lines) {
    lines_[IndexOf(pane)] = std::move(lines);
    PaneChanged(pane);
}

const PaneText& MemoryWindow::LinesOf(ControlId pane) const {
    Require(IsPane(pane), pane, "a pane");
    if (keeping_ == PaneKeeping::FirstLineOnly) {
        throw std::logic_error(std::string(ControlName(pane)) + " keeps its first line only");
    }
    return lines_[IndexOf(pane)];
}

std::vector<std::string> MemoryWindow::Lines(ControlId pane) const {
    return LinesOf(pane).ToVector();
}

std::optional<std::string> MemoryWindow::FirstLine(ControlId pane) const {
    Require(IsPane(pane), pane, "a pane");
    const PaneText& lines = lines_[IndexOf(pane)];
    if (lines.empty()) {
        return std::nullopt;
    }
    return std::string(lines[0]);
}

void MemoryWindow::SetReadOnly(ControlId pane, bool readOnly) {
    Require(IsPane(pane), pane, "a pane");
    readOnly_[IndexOf(pane)] = readOnly;
}

bool MemoryWindow::IsReadOnly(ControlId pane) const {
    Require(IsPane(pane), pane, "a pane");
    return readOnly_[IndexOf(pane)];
}

void MemoryWindow::FocusControl(ControlId control) {
    if (!IsMenuItem(control) && IsEnabled(control)) {
        focus_ = control;
    }
}

void MemoryWindow::Press(ControlId button) {
    Require(IsCommandControl(button), button, "a button or a menu item");
    dispatcher_.Run(button);
}

}  // namespace vemra
