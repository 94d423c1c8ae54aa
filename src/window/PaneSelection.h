#pragma once

#include <cstddef>
#include <optional>

namespace vemra {

// The keys that move a pane's caret: a line up or down, a page of the
// pane's rows up or down, the first line (Home) and the last (End).
enum class CaretMove { LineUp, LineDown, PageUp, PageDown, FirstLine, LastLine };

// The whole lines selected in a read-only pane, as both windows' panes keep
// them: the caret is the line the user moved to last, the anchor the line
// the selection started from (the same line without Shift). Nothing is
// selected in a pane that was just given its lines. The pane passes its line
// count in, so the caret always stays on one of its lines; with no line at
// all nothing moves and nothing is selected.
class PaneSelection {
  public:
    // The lines selected, first and last, in the order of the pane.
    struct Range {
        std::size_t first = 0;
        std::size_t last = 0;
        bool Contains(std::size_t line) const { return line >= first && line <= last; }
    };

    // Nothing selected, the caret on the first line: the pane has new lines.
    void Reset() { *this = PaneSelection(); }

    bool Any() const { return active_; }
    std::size_t Caret() const { return caret_; }
    // The selected lines; none when nothing is selected.
    std::optional<Range> Selected() const;

    // The caret to `line` (held to the last of `lineCount` lines): with
    // `extend` (Shift) the selection reaches from the anchor to it, else it
    // is that line alone. False, and nothing changed, without lines.
    bool MoveTo(std::size_t line, bool extend, std::size_t lineCount);
    // The caret moved by a key; a page is `pageLines` lines (the rows in
    // view). Above the first line it stops at the first, below the last at
    // the last.
    bool Move(CaretMove move, bool extend, std::size_t lineCount, std::size_t pageLines);
    // Every line, the caret on the last. False without lines.
    bool SelectAll(std::size_t lineCount);

  private:
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    bool active_ = false;
};

}  // namespace vemra
