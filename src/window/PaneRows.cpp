#include "window/PaneRows.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace vemra {
namespace {

int ToInt(std::size_t value) {
    return static_cast<int>(std::min<std::size_t>(value, std::numeric_limits<int>::max()));
}

}  // namespace

void PaneRows::Measure(std::size_t lineCount, const std::function<int(std::size_t)>& rowsOf) {
    rowStarts_.assign(1, 0);
    if (!wrap_) {
        return;
    }
    rowStarts_.reserve(lineCount + 1);
    int row = 0;
    for (std::size_t i = 0; i < lineCount; ++i) {
        row += rowsOf(i);
        rowStarts_.push_back(row);
    }
    rowStarts_.shrink_to_fit();
}

void PaneRows::Append(int rows) {
    if (wrap_) {
        rowStarts_.push_back(rowStarts_.back() + rows);
    }
}

int PaneRows::RowCount(std::size_t lineCount) const {
    return wrap_ ? rowStarts_.back() : ToInt(lineCount);
}

int PaneRows::FirstRowOf(std::size_t line) const {
    return wrap_ ? rowStarts_[std::min(line, rowStarts_.size() - 1)] : ToInt(line);
}

std::size_t PaneRows::LineAtRow(int row) const {
    if (!wrap_) {
        return static_cast<std::size_t>(std::max(row, 0));
    }
    // The last line whose first row is at or above the row.
    const auto after = std::upper_bound(rowStarts_.begin(), rowStarts_.end() - 1, row);
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(after - rowStarts_.begin() - 1, 0));
}

std::size_t PaneRows::LineAtOffset(int topRow, int offset, int rowHeight,
                                   std::size_t lineCount) const {
    if (lineCount == 0) {
        return 0;
    }
    // Rows above the top one count down from -1: the division rounds down.
    const int row = topRow + (offset < 0 ? -1 - (-offset - 1) / rowHeight : offset / rowHeight);
    return std::min(LineAtRow(std::max(row, 0)), lineCount - 1);
}

int PaneRows::TopRowShowing(std::size_t line, int topRow, int rowsInView) const {
    const int first = FirstRowOf(line);
    const int last = FirstRowOf(line + 1) - 1;
    if (first < topRow) {
        return first;
    }
    if (last >= topRow + rowsInView) {
        return std::max(last - rowsInView + 1, first);
    }
    return topRow;
}

}  // namespace vemra
