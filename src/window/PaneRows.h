#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace vemra {

// The rows a pane draws its lines on: one row a line in a pane that scrolls
// sideways, or in a pane that wraps at its width as many rows as each line
// takes there (WrapLine), kept as the first row of every line so that the
// line at any row is found by a binary search. Both windows' panes use it.
class PaneRows {
  public:
    explicit PaneRows(bool wrap) : wrap_(wrap) {}

    bool Wraps() const { return wrap_; }

    // Every line measured again (new lines, or a new width): `rowsOf(i)` is
    // the number of rows line i takes. A pane that does not wrap measures
    // nothing.
    void Measure(std::size_t lineCount, const std::function<int(std::size_t)>& rowsOf);
    // A line appended after the others, taking `rows` rows when wrapping.
    void Append(int rows);

    int RowCount(std::size_t lineCount) const;
    // The row a line starts on; past the last line, the row after the last.
    int FirstRowOf(std::size_t line) const;
    // The line drawn on a row (the first for a row above the first).
    std::size_t LineAtRow(int row) const;
    // The line drawn `offset` pixels below the top of row `topRow` (above
    // it when negative), rows being `rowHeight` pixels high: the line under
    // the mouse. Held to the last of `lineCount` lines; 0 when there is none.
    std::size_t LineAtOffset(int topRow, int offset, int rowHeight, std::size_t lineCount) const;
    // The top row from which a view of `rowsInView` rows, now from
    // `topRow`, shows a line (the caret's, a line added): `topRow` itself
    // when the line is wholly in view; else the line's first row, so that a
    // line above or below the view comes to its top, except that a line
    // below it with more rows than the view has shows its last rows at the
    // bottom. The pane holds the row to its scroll range.
    int TopRowShowing(std::size_t line, int topRow, int rowsInView) const;

  private:
    bool wrap_;
    std::vector<int> rowStarts_{0};  // when wrapping: every line's, then the total
};

}  // namespace vemra
