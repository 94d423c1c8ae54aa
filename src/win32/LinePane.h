#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/WindowClass.h"
#include "window/PaneContent.h"
#include "window/PaneRows.h"
#include "window/PaneSelection.h"
#include "window/PaneText.h"
#include "window/WrapLine.h"

namespace vemra::win32 {

// The rows of a wrapped line, shared with the Qt window's pane.
using ::vemra::RowSpan;
using ::vemra::WrapLine;

// A text pane of the window (Memo1..Memo3): a list of UTF-8 lines in a
// fixed-pitch font, with both scroll bars. It keeps the lines compactly
// (PaneText) and draws only the rows in view, so a listing of 600 000 lines
// loads and scrolls at once (a multi-line EDIT holds the whole text as one
// buffer and re-measures it on every change).
//
// Read-only, the user selects whole lines with the mouse (click, drag,
// Shift+click) or the keyboard (arrows, Page Up/Down, Home/End, Shift to
// extend, Ctrl+A for all) and copies them with Ctrl+C; the selection stays
// visible when the pane loses the focus. A pane that wraps shows a long line
// on as many rows as it needs at the pane's width; the other scrolls
// sideways.
//
// Made editable, the pane hands its lines to a multi-line EDIT that fills it
// (typing, pasting, undo are the system's), and takes them back when it is
// made read-only again. Only the measurement sheet is ever edited, and it is
// small.
//
// The caret and the selection (PaneSelection) and the rows (PaneRows) are
// the Qt window's too; the pane translates keys and the mouse to them and
// scrolls and paints.
class LinePane : public PaneView {
  public:
    // Creates the pane as a child of `parent` with the control identifier
    // `id`; the font is set later (SetFont) and not owned.
    LinePane(HWND parent, int id, bool wrap);
    ~LinePane() override;
    LinePane(const LinePane&) = delete;
    LinePane& operator=(const LinePane&) = delete;

    HWND Handle() const { return window_; }
    void SetFont(HFONT font);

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

    void SetEditable(bool editable);
    bool IsEditable() const { return editor_ != nullptr; }
    HWND Editor() const { return editor_; }

    // The selected lines joined by CR LF, as Ctrl+C puts them on the
    // clipboard; empty without a selection.
    std::string SelectedText() const;
    void SelectAll();
    // The first line in view.
    std::size_t TopLine() const;

  private:
    friend class WindowClass<LinePane>;
    LRESULT HandleMessage(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT Handle(UINT message, WPARAM w, LPARAM l);
    // One group of messages each; nothing for a message of another group.
    std::optional<LRESULT> HandleDisplayMessage(UINT message, WPARAM w, LPARAM l);
    std::optional<LRESULT> HandleFocusMessage(UINT message, WPARAM w, LPARAM l);
    std::optional<LRESULT> HandleScrollMessage(UINT message, WPARAM w, LPARAM l);
    std::optional<LRESULT> HandleMouseMessage(UINT message, WPARAM w, LPARAM l);
    std::optional<LRESULT> HandleKeyMessage(UINT message, WPARAM w, LPARAM l);

    void Relayout();
    void UpdateScrollBars();
    int RowCount() const;
    int RowsInView() const;
    int FirstRowOf(std::size_t line) const;
    std::size_t LineAtRow(int row) const;
    std::size_t LineAtPoint(int y) const;
    void ScrollToRow(int row);
    void ScrollToColumn(int column);
    void MakeLineVisible(std::size_t line);
    // After the selection moved: the caret's line in view, painted.
    void ShowCaret();
    void Paint(HDC dc, const RECT& update);
    void OnVerticalScroll(int code);
    void OnHorizontalScroll(int code);
    bool OnKey(WPARAM key);
    void CopySelection() const;
    std::size_t LineUnits(std::size_t line) const;

    HWND window_ = nullptr;
    HWND editor_ = nullptr;
    HFONT font_ = nullptr;
    PaneText lines_;
    PaneRows rows_;
    std::size_t widestLine_ = 0;  // UTF-16 units, without wrapping
    int charWidth_ = 7;
    int lineHeight_ = 11;
    int columns_ = 1;  // characters per row when wrapping
    int topRow_ = 0;
    int leftColumn_ = 0;
    PaneSelection selection_;
    bool dragging_ = false;
    int wheelRemainder_ = 0;
};

}  // namespace vemra::win32
