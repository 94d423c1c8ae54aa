#include "window/PaneSelection.h"

#include <algorithm>

namespace vemra {

std::optional<PaneSelection::Range> PaneSelection::Selected() const {
    if (!active_) {
        return std::nullopt;
    }
    return Range{std::min(anchor_, caret_), std::max(anchor_, caret_)};
}

bool PaneSelection::MoveTo(std::size_t line, bool extend, std::size_t lineCount) {
    if (lineCount == 0) {
        return false;
    }
    caret_ = std::min(line, lineCount - 1);
    if (!extend || !active_) {
        anchor_ = caret_;
    }
    active_ = true;
    return true;
}

bool PaneSelection::Move(CaretMove move, bool extend, std::size_t lineCount,
                         std::size_t pageLines) {
    const std::size_t last = lineCount == 0 ? 0 : lineCount - 1;
    switch (move) {
        case CaretMove::LineUp:
            return MoveTo(caret_ > 0 ? caret_ - 1 : 0, extend, lineCount);
        case CaretMove::LineDown:
            return MoveTo(caret_ + 1, extend, lineCount);
        case CaretMove::PageUp:
            return MoveTo(caret_ > pageLines ? caret_ - pageLines : 0, extend, lineCount);
        case CaretMove::PageDown:
            return MoveTo(caret_ + pageLines, extend, lineCount);
        case CaretMove::FirstLine:
            return MoveTo(0, extend, lineCount);
        case CaretMove::LastLine:
            return MoveTo(last, extend, lineCount);
    }
    return false;
}

bool PaneSelection::SelectAll(std::size_t lineCount) {
    if (lineCount == 0) {
        return false;
    }
    anchor_ = 0;
    caret_ = lineCount - 1;
    active_ = true;
    return true;
}

}  // namespace vemra
