#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "window/PaneRows.h"

namespace vemra {
namespace {

// Lines of 1, 3, 1 and 2 rows at the pane's width: rows 0 | 1 2 3 | 4 | 5 6.
TEST(PaneRowsTest, WrappingPaneFindsTheLineOfEveryRow) {
    const std::vector<int> rows = {1, 3, 1, 2};
    PaneRows pane(true);
    pane.Measure(rows.size(), [&rows](std::size_t i) { return rows[i]; });
    EXPECT_EQ(pane.RowCount(rows.size()), 7);
    struct Case {
        int row;
        std::size_t line;
    };
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 1}, {3, 1}, {4, 2}, {5, 3}, {6, 3}, {99, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(pane.LineAtRow(c.row), c.line) << "row " << c.row;
    }
    const int firstRows[] = {0, 1, 4, 5, 7, 7};
    for (std::size_t line = 0; line < std::size(firstRows); ++line) {
        EXPECT_EQ(pane.FirstRowOf(line), firstRows[line]) << "line " << line;
    }
    // A line added takes its rows after the others; measured again, the
    // rows start over.
    pane.Append(4);
    EXPECT_EQ(pane.RowCount(5), 11);
    EXPECT_EQ(pane.LineAtRow(10), 4u);
    pane.Measure(2, [](std::size_t) { return 1; });
    EXPECT_EQ(pane.RowCount(2), 2);
    EXPECT_EQ(pane.LineAtRow(1), 1u);
}

TEST(PaneRowsTest, PaneThatScrollsSidewaysHasOneRowALine) {
    PaneRows pane(false);
    pane.Measure(3, [](std::size_t) -> int {
        ADD_FAILURE() << "measured";
        return 5;
    });
    pane.Append(5);
    EXPECT_EQ(pane.RowCount(4), 4);
    EXPECT_EQ(pane.FirstRowOf(3), 3);
    EXPECT_EQ(pane.LineAtRow(2), 2u);
    EXPECT_EQ(pane.LineAtRow(-3), 0u);
}

// The line under the mouse: rows of 10 pixels, the view starting at row 1
// (the second row of line 1) of the wrapping pane above.
TEST(PaneRowsTest, LineAtAnOffsetFromTheTopRow) {
    const std::vector<int> rows = {1, 3, 1, 2};
    PaneRows pane(true);
    pane.Measure(rows.size(), [&rows](std::size_t i) { return rows[i]; });
    struct Case {
        int offset;
        std::size_t line;
    };
    const Case cases[] = {{0, 1},  {9, 1},   {29, 1},  {30, 2}, {40, 3},
                          {-1, 0}, {-10, 0}, {-11, 0}, {500, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(pane.LineAtOffset(1, c.offset, 10, rows.size()), c.line) << c.offset;
    }
    // Held to the lines there are; none at all gives 0.
    EXPECT_EQ(pane.LineAtOffset(1, 40, 10, 2), 1u);
    EXPECT_EQ(PaneRows(false).LineAtOffset(0, 25, 10, 0), 0u);
    EXPECT_EQ(PaneRows(false).LineAtOffset(5, -1, 10, 9), 4u);
}

// The top row that shows a line, for a view of 3 rows. Wrapping: lines of
// 1, 3, 1, 2 and 5 rows, rows 0 | 1 2 3 | 4 | 5 6 | 7..11.
TEST(PaneRowsTest, TopRowThatShowsALine) {
    const std::vector<int> rows = {1, 3, 1, 2, 5};
    PaneRows wrapping(true);
    wrapping.Measure(rows.size(), [&rows](std::size_t i) { return rows[i]; });
    const PaneRows sideways(false);
    struct Case {
        const char* name;
        const PaneRows& pane;
        std::size_t line;
        int topRow;
        int expected;
    };
    const Case cases[] = {
        {"in view stays", sideways, 5, 4, 4},
        {"at the top row stays", sideways, 4, 4, 4},
        {"at the bottom row stays", sideways, 6, 4, 4},
        {"above comes to the top", sideways, 3, 4, 3},
        {"below comes to the top", sideways, 7, 4, 7},
        {"far below", sideways, 99, 0, 99},
        {"wrapped line in view", wrapping, 1, 1, 1},
        {"wrapped line partly above", wrapping, 1, 2, 1},
        {"wrapped line partly below", wrapping, 1, 0, 1},
        {"line after a wrapped one, below", wrapping, 3, 2, 5},
        {"line taller than the view, below: its last rows", wrapping, 4, 0, 9},
        {"line taller than the view, partly above", wrapping, 4, 9, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pane.TopRowShowing(c.line, c.topRow, 3), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace vemra
