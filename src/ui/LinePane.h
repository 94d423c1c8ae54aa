#pragma once

#include <QAbstractScrollArea>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/PaneContent.h"
#include "window/PaneRows.h"
#include "window/PaneSelection.h"
#include "window/PaneText.h"

class QMenu;
class QPlainTextEdit;

namespace vemra {

// A text pane of the window (Memo1..Memo3): lines of UTF-8 in a fixed-pitch
// font, with both scroll bars always shown. It keeps the lines compactly
// (PaneText) and draws only the rows in view, so a listing of 600 000 lines
// loads, scrolls and copies at once; a text document would hold every line a
// second time, laid out.
//
// Read-only, the user selects whole lines with the mouse (click, drag,
// Shift+click) or the keyboard (arrows, Page Up/Down, Home/End, Shift to
// extend, Ctrl+A for all) and copies them with Ctrl+C; the selection stays
// visible when the pane loses the focus. A pane that wraps shows a long line
// on as many rows as it needs at the pane's width; the other scrolls
// sideways.
//
// Made editable, the pane hands its lines to a QPlainTextEdit that fills it
// (typing, pasting, undo are the toolkit's), and takes them back when it is
// made read-only again. Only the measurement sheet is ever edited, and it is
// small.
//
// The caret and the selection (PaneSelection) and the rows (PaneRows) are
// the native window's too; the pane translates keys and the mouse to them
// and scrolls and paints.
class LinePane : public QAbstractScrollArea, public PaneView {
    Q_OBJECT

  public:
    LinePane(bool wrap, QWidget* parent = nullptr);
    ~LinePane() override;

    bool Wraps() const { return rows_.Wraps(); }

    void Clear();
    // Appends a line and scrolls it into view.
    void AddLine(std::string_view line) override;
    // Replaces every line; the view goes back to the first line, or with
    // `showEnd` to the last one, as after AddLine.
    void SetLines(PaneText lines, bool showEnd = false) override;
    // The lines as shown, with what the user typed while editable (a last
    // line typed without a line end counts; nothing after the last line end
    // is a line).
    std::vector<std::string> Lines() const override;
    std::optional<std::string> FirstLine() const override;
    std::size_t LineCount() const;

    void SetEditable(bool editable);
    bool IsEditable() const { return editor_ != nullptr; }
    // The edit that fills the pane while it is editable, else null.
    QPlainTextEdit* Editor() const { return editor_; }

    // The selected lines joined by line ends, as Ctrl+C puts them on the
    // clipboard; empty without a selection.
    QString SelectedText() const;
    void SelectAll();
    void CopySelection() const;
    // The first line in view, and the lines wholly or partly in view.
    std::size_t TopLine() const;
    int RowsInView() const;
    // Characters a row shows at the pane's width.
    int Columns() const { return columns_; }
    // Where a row in view is drawn (0 for the top one), in the coordinates
    // of the viewport.
    QRect RowRect(int rowInView) const;
    // The pane's own entries of its context menu: copy and select all, or
    // the edit's entries while editable. The caller owns the menu.
    QMenu* CreateStandardContextMenu();

  public slots:
    // A text edit's names for the same, so that what drives an edit (a
    // shortcut, a script) drives the pane alike.
    void selectAll() { SelectAll(); }
    void copy() const { CopySelection(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // Rows per line again, after the lines, the font or the width changed.
    void Relayout(bool linesChanged);
    void UpdateScrollBars();
    int RowCount() const;
    int FirstRowOf(std::size_t line) const;
    std::size_t LineAtRow(int row) const;
    std::size_t LineAtPoint(int y) const;
    int TopRow() const;
    void ScrollToRow(int row);
    void MakeLineVisible(std::size_t line);
    // After the selection moved: the caret's line in view, painted.
    void ShowCaret();
    int RowsOf(std::string_view line) const;

    PaneText lines_;
    PaneRows rows_;
    std::size_t widestLine_ = 0;  // UTF-16 units, without wrapping
    qreal charWidth_ = 7;         // the font's advance, in fractions of a pixel
    int lineHeight_ = 11;
    int ascent_ = 9;
    int columns_ = 1;  // characters per row
    PaneSelection selection_;
    bool dragging_ = false;
    QPlainTextEdit* editor_ = nullptr;  // owned by the pane while editable
};

}  // namespace vemra
