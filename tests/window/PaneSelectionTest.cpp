#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

#include "window/PaneSelection.h"

namespace vemra {
namespace {

// The caret and the selection after one move from a selection anchored at
// line `anchor` with the caret at `caret`, in a pane of `lines` lines whose
// page is 3 lines.
struct MoveCase {
    const char* name;
    std::size_t lines;
    std::size_t anchor;
    std::size_t caret;
    CaretMove move;
    bool extend;
    std::size_t caretAfter;
    std::size_t first;
    std::size_t last;
};

TEST(PaneSelectionTest, KeysMoveTheCaretAndStopAtTheEdges) {
    using enum CaretMove;
    constexpr std::size_t kPage = 3;
    const MoveCase cases[] = {
        {"up from the middle", 10, 4, 4, LineUp, false, 3, 3, 3},
        {"up at the first line stays", 10, 0, 0, LineUp, false, 0, 0, 0},
        {"down from the middle", 10, 4, 4, LineDown, false, 5, 5, 5},
        {"down at the last line stays", 10, 9, 9, LineDown, false, 9, 9, 9},
        {"shift+down extends from the anchor", 10, 4, 5, LineDown, true, 6, 4, 6},
        {"shift+up back over the anchor", 10, 4, 4, LineUp, true, 3, 3, 4},
        {"page up", 10, 7, 7, PageUp, false, 4, 4, 4},
        {"page up near the top stops at the first", 10, 2, 2, PageUp, false, 0, 0, 0},
        {"page up from exactly a page", 10, 3, 3, PageUp, false, 0, 0, 0},
        {"page down", 10, 2, 2, PageDown, false, 5, 5, 5},
        {"page down near the end stops at the last", 10, 8, 8, PageDown, false, 9, 9, 9},
        {"shift+page down", 10, 2, 2, PageDown, true, 5, 2, 5},
        {"home", 10, 6, 6, FirstLine, false, 0, 0, 0},
        {"shift+end", 10, 6, 6, LastLine, true, 9, 6, 9},
        {"end of one line", 1, 0, 0, LastLine, false, 0, 0, 0},
        {"without shift the anchor follows", 10, 2, 8, LineUp, false, 7, 7, 7},
    };
    for (const MoveCase& c : cases) {
        PaneSelection selection;
        ASSERT_TRUE(selection.MoveTo(c.anchor, false, c.lines)) << c.name;
        ASSERT_TRUE(selection.MoveTo(c.caret, true, c.lines)) << c.name;
        EXPECT_TRUE(selection.Move(c.move, c.extend, c.lines, kPage)) << c.name;
        EXPECT_EQ(selection.Caret(), c.caretAfter) << c.name;
        const std::optional<PaneSelection::Range> selected = selection.Selected();
        ASSERT_TRUE(selected) << c.name;
        EXPECT_EQ(selected->first, c.first) << c.name;
        EXPECT_EQ(selected->last, c.last) << c.name;
    }
}

TEST(PaneSelectionTest, NothingIsSelectedUntilTheUserMoves) {
    PaneSelection selection;
    EXPECT_FALSE(selection.Any());
    EXPECT_FALSE(selection.Selected());
    // The first move selects the line it reaches; Shift has nothing to
    // extend yet.
    EXPECT_TRUE(selection.Move(CaretMove::LineDown, true, 5, 3));
    EXPECT_EQ(selection.Selected()->first, 1u);
    EXPECT_EQ(selection.Selected()->last, 1u);
    // A click past the last line selects the last.
    EXPECT_TRUE(selection.MoveTo(99, false, 5));
    EXPECT_EQ(selection.Caret(), 4u);
    // New lines: nothing selected, the caret back on the first line.
    selection.Reset();
    EXPECT_FALSE(selection.Any());
    EXPECT_EQ(selection.Caret(), 0u);
}

TEST(PaneSelectionTest, APaneWithoutLinesSelectsNothing) {
    PaneSelection selection;
    for (CaretMove move : {CaretMove::LineUp, CaretMove::LineDown, CaretMove::PageUp,
                           CaretMove::PageDown, CaretMove::FirstLine, CaretMove::LastLine}) {
        EXPECT_FALSE(selection.Move(move, false, 0, 3));
    }
    EXPECT_FALSE(selection.MoveTo(0, false, 0));
    EXPECT_FALSE(selection.SelectAll(0));
    EXPECT_FALSE(selection.Any());
}

TEST(PaneSelectionTest, SelectAllPutsTheCaretOnTheLastLine) {
    PaneSelection selection;
    ASSERT_TRUE(selection.MoveTo(3, false, 8));
    EXPECT_TRUE(selection.SelectAll(8));
    EXPECT_EQ(selection.Caret(), 7u);
    EXPECT_EQ(selection.Selected()->first, 0u);
    EXPECT_EQ(selection.Selected()->last, 7u);
    EXPECT_TRUE(selection.Selected()->Contains(0));
    EXPECT_FALSE(selection.Selected()->Contains(8));
    // Shift+Up then shrinks the selection from the first line.
    EXPECT_TRUE(selection.Move(CaretMove::LineUp, true, 8, 3));
    EXPECT_EQ(selection.Selected()->last, 6u);
    EXPECT_EQ(selection.Selected()->first, 0u);
}

}  // namespace
}  // namespace vemra
