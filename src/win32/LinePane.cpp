/*
 * Shows a list of text lines in a child window that scrolls, selects whole lines and copies them,
 * and that can be switched to an EDIT control laid over it. Window messages pass through
 * HandleMessage to Handle, which offers them to five handlers in turn. Relayout derives the column
 * and row counts from the font and client size, and UpdateScrollBars then brings the scroll
 * position into range; Paint and the mouse and key handling build on these values. While `editor_`
 * is set, the edit holds the current text and `lines_` keeps the older one, so readers go through
 * Lines or FirstLine.
 */
#include "win32/LinePane.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "text/WideText.h"

namespace vemra::win32 {
namespace {

constexpr wchar_t kClassName[] = L"VemraLinePane";
constexpr int kEditorId = 1;
// Rows scrolled for each full notch of the wheel.
constexpr int kWheelRows = 3;

// Scroll bars and row counts work with int, so a larger size is held at INT_MAX instead of
// wrapping to a negative number.
int ToInt(std::size_t value) {
    return value > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

// The text of an EDIT as lines, counted as a multi-line edit counts them:
// CR LF, a lone LF or a lone CR ends a line; a last line without a line end
// counts; nothing after the last line end is a line.
std::vector<std::string> SplitLines(std::wstring_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' || text[i] == L'\n') {
            lines.push_back(Utf8FromWide(text.substr(start, i - start)));
            // Steps over the LF of a CR LF pair, which would otherwise count as an empty line of
            // its own.
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < text.size()) {
        lines.push_back(Utf8FromWide(text.substr(start)));
    }
    return lines;
}

// The last line gets a line end too. That lets SplitLines restore an empty last line: "a" and ""
// become "a\r\n\r\n" and come back as two lines, while without the final end the second would be
// lost.
std::wstring JoinLines(const PaneText& lines) {
    std::wstring text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += WideFromUtf8Lenient(lines[i]);
        text += L"\r\n";
    }
    return text;
}

// Rows a line takes when wrapped; a line that fits is not converted.
int RowsOf(std::string_view line, int columns) {
    if (FitsColumns(line, static_cast<std::size_t>(columns))) {
        return 1;
    }
    // Paint breaks lines with the same WrapLine and column count, and the two must stay in step,
    // or the rows counted here would not be the rows drawn.
    return ToInt(WrapLine(WideFromUtf8Lenient(line), static_cast<std::size_t>(columns)).size());
}

// The length passed to GetWindowTextW includes the terminating null, hence the extra character;
// the resize then cuts the buffer to what was really copied.
std::wstring EditorText(HWND editor) {
    const int length = GetWindowTextLengthW(editor);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(editor, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

void SetExtendedStyle(HWND window, LONG_PTR flag, bool on) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    SetWindowLongPtrW(window, GWL_EXSTYLE, on ? (style | flag) : (style & ~flag));
}

}  // namespace

LinePane::LinePane(HWND parent, int id, bool wrap) : rows_(wrap) {
    // The pane paints every pixel: no background brush.
    WindowClass<LinePane>::Register(
        {.name = kClassName, .style = CS_DBLCLKS, .cursor = LoadCursorW(nullptr, IDC_IBEAM)});
    // For a child window the menu argument carries the control identifier. HandleMessage sets
    // `window_` at WM_NCCREATE, so messages that arrive while the window is still being created
    // already find it. The pane starts with no size, and WM_SIZE lays it out again once it is
    // given one.
    window_ = WindowClass<LinePane>::Create(
        *this, WS_EX_CLIENTEDGE, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | WS_CLIPSIBLINGS, 0, 0, 0, 0,
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
    Relayout();
}

// The window itself is not destroyed here; as a child it goes with its parent. Only its user data
// is cleared. If the window went first, WM_NCDESTROY has already set `window_` to null and nothing
// is left to do.
LinePane::~LinePane() {
    if (window_ && IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    }
}

LRESULT LinePane::HandleMessage(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        window_ = window;
    } else if (message == WM_NCDESTROY) {
        // The edit is a child and is gone by now as well, so both handles are dropped. The default
        // procedure gets the `window` parameter because the member is already null.
        window_ = nullptr;
        editor_ = nullptr;
        return DefWindowProcW(window, message, w, l);
    }
    return Handle(message, w, l);
}

// The first handler that returns a value ends the search. A returned 0 means handled with result
// 0, whereas nullopt passes the message on, at last to the system's default handling.
LRESULT LinePane::Handle(UINT message, WPARAM w, LPARAM l) {
    for (const auto handler : {&LinePane::HandleDisplayMessage, &LinePane::HandleFocusMessage,
                               &LinePane::HandleScrollMessage, &LinePane::HandleMouseMessage,
                               &LinePane::HandleKeyMessage}) {
        if (const std::optional<LRESULT> handled = (this->*handler)(message, w, l)) {
            return *handled;
        }
    }
    return DefWindowProcW(window_, message, w, l);
}

std::optional<LRESULT> LinePane::HandleDisplayMessage(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_SIZE:
            if (editor_) {
                MoveWindow(editor_, 0, 0, LOWORD(l), HIWORD(l), TRUE);
            }
            Relayout();
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(window_, &paint);
            Paint(dc, paint.rcPaint);
            EndPaint(window_, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            // Claims the background as erased: Paint fills each row and the space below them
            // itself, and erasing beforehand would make the pane flicker.
            return 1;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_);
        case WM_SETFONT:
            SetFont(reinterpret_cast<HFONT>(w));
            return 0;
        default:
            return std::nullopt;
    }
}

std::optional<LRESULT> LinePane::HandleFocusMessage(UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_GETDLGCODE:
            // Keeps a dialog-style message loop from using the arrow keys to move between
            // controls. Tab is not claimed, so it still leaves the pane.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFOCUS:
            if (editor_) {
                SetFocus(editor_);
            }
            // Paint draws the focus rectangle only while the pane has the focus, so gaining or
            // losing it calls for a repaint.
            InvalidateRect(window_, nullptr, FALSE);
            return 0;
        case WM_KILLFOCUS:
            InvalidateRect(window_, nullptr, FALSE);
            return 0;
        default:
            return std::nullopt;
    }
}

std::optional<LRESULT> LinePane::HandleScrollMessage(UINT message, WPARAM w, LPARAM) {
    switch (message) {
        case WM_VSCROLL:
            OnVerticalScroll(LOWORD(w));
            return 0;
        case WM_HSCROLL:
            OnHorizontalScroll(LOWORD(w));
            return 0;
        case WM_MOUSEWHEEL: {
            // Fine-grained wheels send less than WHEEL_DELTA (120) at a time, so the rest is
            // carried over. Three messages of 50 add up to 150, which makes one notch and leaves
            // 30. Turning the wheel forward is positive and scrolls up, hence the subtraction.
            wheelRemainder_ += GET_WHEEL_DELTA_WPARAM(w);
            const int notches = wheelRemainder_ / WHEEL_DELTA;
            wheelRemainder_ -= notches * WHEEL_DELTA;
            ScrollToRow(topRow_ - notches * kWheelRows);
            return 0;
        }
        default:
            return std::nullopt;
    }
}

std::optional<LRESULT> LinePane::HandleMouseMessage(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_LBUTTONDOWN:
        // The class has CS_DBLCLKS, so the second of two quick presses arrives as a double click;
        // it is treated like any other press.
        case WM_LBUTTONDBLCLK:
            SetFocus(window_);
            if (selection_.MoveTo(LineAtPoint(GET_Y_LPARAM(l)), (w & MK_SHIFT) != 0,
                                  lines_.size())) {
                ShowCaret();
            }
            // With the capture the pane goes on receiving mouse moves outside its window, so a
            // drag can run past its edges.
            SetCapture(window_);
            dragging_ = true;
            return 0;
        case WM_MOUSEMOVE:
            // GET_Y_LPARAM keeps the sign: above the pane `y` is negative, where a plain HIWORD
            // would give a large positive number.
            if (dragging_ && selection_.MoveTo(LineAtPoint(GET_Y_LPARAM(l)), true, lines_.size())) {
                ShowCaret();
            }
            return 0;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            if (dragging_) {
                // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once and comes
                // back into this case; the flag then stops it. When the capture was taken by
                // another window there is nothing left to release.
                dragging_ = false;
                if (message == WM_LBUTTONUP) {
                    ReleaseCapture();
                }
            }
            return 0;
        default:
            return std::nullopt;
    }
}

// A key the pane does not take goes on to the default handling.
std::optional<LRESULT> LinePane::HandleKeyMessage(UINT message, WPARAM w, LPARAM) {
    switch (message) {
        case WM_KEYDOWN:
            if (OnKey(w)) {
                return 0;
            }
            return std::nullopt;
        case WM_COPY:
            CopySelection();
            return 0;
        default:
            return std::nullopt;
    }
}

// The handle is kept and not copied, and the destructor does not delete it, so the caller must
// keep the font alive while the pane uses it.
void LinePane::SetFont(HFONT font) {
    font_ = font;
    if (editor_) {
        SendMessageW(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    Relayout();
}

// --- Lines -------------------------------------------------------------------

void LinePane::Clear() {
    SetLines({});
}

void LinePane::AddLine(std::string_view line) {
    if (editor_) {
        const std::wstring text = EditorText(editor_);
        std::wstring added;
        // An unfinished last line is ended first: after "a" the addition is a line end, the new
        // line and its own line end, while after "a\r\n" or an empty text no leading line end is
        // needed.
        if (!text.empty() && text.back() != L'\n' && text.back() != L'\r') {
            added = L"\r\n";
        }
        added += WideFromUtf8Lenient(line);
        added += L"\r\n";
        const auto end = static_cast<WPARAM>(text.size());
        // An empty selection at the end turns the replacement into an insertion. It also moves the
        // user's caret there.
        SendMessageW(editor_, EM_SETSEL, end, static_cast<LPARAM>(end));
        SendMessageW(editor_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
        SendMessageW(editor_, EM_SCROLLCARET, 0, 0);
        return;
    }
    // Only the new line is measured, as the others keep their rows; a full Relayout would go
    // through the whole list for each line added.
    lines_.push_back(line);
    if (rows_.Wraps()) {
        rows_.Append(RowsOf(line, columns_));
    } else {
        widestLine_ = std::max(widestLine_, LineUnits(lines_.size() - 1));
    }
    // The scroll range must grow before the new line is scrolled to, since the bar would hold the
    // position to its old range.
    UpdateScrollBars();
    MakeLineVisible(lines_.size() - 1);
    InvalidateRect(window_, nullptr, FALSE);
}

// With an edit open only its text changes: `lines_`, the selection and the scroll position stay as
// they were, and `showEnd` has no effect.
void LinePane::SetLines(PaneText lines, bool showEnd) {
    if (editor_) {
        SetWindowTextW(editor_, JoinLines(lines).c_str());
        return;
    }
    lines_ = std::move(lines);
    selection_.Reset();
    topRow_ = showEnd ? INT_MAX : 0;  // held to the last row in view by the layout
    leftColumn_ = 0;
    Relayout();
}

std::vector<std::string> LinePane::Lines() const {
    return editor_ ? SplitLines(EditorText(editor_)) : lines_.ToVector();
}

std::optional<std::string> LinePane::FirstLine() const {
    if (editor_) {
        std::vector<std::string> lines = Lines();
        return lines.empty() ? std::nullopt : std::optional<std::string>(std::move(lines[0]));
    }
    return lines_.empty() ? std::nullopt : std::optional<std::string>(lines_[0]);
}

// Moves the text between `lines_` and an edit created for the purpose. Coming back, the text is
// split into lines again, the selection is reset and the view starts at the top.
void LinePane::SetEditable(bool editable) {
    if (editable == IsEditable()) {
        return;
    }
    RECT client;
    GetClientRect(window_, &client);
    if (editable) {
        ShowScrollBar(window_, SB_BOTH, FALSE);
        // Read again because hiding the scroll bars enlarges the client area, and the edit is to
        // fill it.
        GetClientRect(window_, &client);
        // The sheet wraps as the read-only pane does, so no sideways scroll bar.
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE |
                      ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL;
        if (!rows_.Wraps()) {
            style |= WS_HSCROLL | ES_AUTOHSCROLL;
        }
        editor_ =
            CreateWindowExW(0, L"EDIT", L"", style, 0, 0, client.right, client.bottom, window_,
                            reinterpret_cast<HMENU>(kEditorId), GetModuleHandleW(nullptr), nullptr);
        SendMessageW(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        // No limit but memory: the default of a multi-line edit is 32 767.
        SendMessageW(editor_, EM_SETLIMITTEXT, 0, 0);
        SetWindowTextW(editor_, JoinLines(lines_).c_str());
        // Tab now stops at the edit inside the pane, not at the pane.
        SetExtendedStyle(window_, WS_EX_CONTROLPARENT, true);
        if (GetFocus() == window_) {
            SetFocus(editor_);
        }
        return;
    }
    // The text and the focus must be read while the edit still exists.
    std::vector<std::string> typed = Lines();
    const bool hadFocus = GetFocus() == editor_;
    DestroyWindow(editor_);
    // Must be null before the next steps: with an edit set, SetLines would send the text to it and
    // return, and UpdateScrollBars would do nothing.
    editor_ = nullptr;
    SetExtendedStyle(window_, WS_EX_CONTROLPARENT, false);
    ShowScrollBar(window_, SB_BOTH, TRUE);
    SetLines(PaneText(typed));
    if (hadFocus) {
        SetFocus(window_);
    }
}

// --- Layout and scrolling ----------------------------------------------------

std::size_t LinePane::LineUnits(std::size_t line) const {
    return Utf16Length(lines_[line]);
}

// Call after a change of font, size or the whole list. Without a font the character sizes keep
// their earlier values. The order matters: the character width gives the columns, the columns give
// the rows each line takes, and the scroll bars need the totals.
void LinePane::Relayout() {
    if (font_) {
        const HDC dc = GetDC(window_);
        const HGDIOBJ old = SelectObject(dc, font_);
        TEXTMETRICW metrics = {};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(window_, dc);
        // At least 1, since both values are divided by later.
        charWidth_ = std::max<int>(1, metrics.tmAveCharWidth);
        lineHeight_ = std::max<int>(1, metrics.tmHeight);
    }
    RECT client;
    GetClientRect(window_, &client);
    // Only whole columns count: 640 pixels at 7 per character give 91. Even a very narrow pane has
    // one, so wrapping can make progress.
    columns_ = std::max(1, static_cast<int>(client.right) / charWidth_);
    widestLine_ = 0;
    rows_.Measure(lines_.size(), [this](std::size_t i) { return RowsOf(lines_[i], columns_); });
    if (!rows_.Wraps()) {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            widestLine_ = std::max(widestLine_, LineUnits(i));
        }
    }
    UpdateScrollBars();
    InvalidateRect(window_, nullptr, FALSE);
}

int LinePane::RowCount() const {
    return rows_.RowCount(lines_.size());
}

// Counts whole rows only, and at least one, so paging moves even in a pane lower than a row.
int LinePane::RowsInView() const {
    RECT client;
    GetClientRect(window_, &client);
    return std::max(1, static_cast<int>(client.bottom) / lineHeight_);
}

int LinePane::FirstRowOf(std::size_t line) const {
    return rows_.FirstRowOf(line);
}

std::size_t LinePane::LineAtRow(int row) const {
    return rows_.LineAtRow(row);
}

std::size_t LinePane::LineAtPoint(int y) const {
    return rows_.LineAtOffset(topRow_, y, lineHeight_, lines_.size());
}

std::size_t LinePane::TopLine() const {
    return LineAtRow(topRow_);
}

void LinePane::UpdateScrollBars() {
    if (editor_) {
        return;
    }
    SCROLLINFO vertical = {};
    vertical.cbSize = sizeof vertical;
    // The bars stay shown, greyed when everything is in view.
    vertical.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    vertical.nMin = 0;
    // nMax is the last row itself, not the count. With 100 rows and 30 in view the range is 0 to
    // 99, the page 30 and the highest top row 70, so the last page ends exactly at the last row.
    // The clamp also settles the INT_MAX that SetLines uses for the end.
    vertical.nMax = std::max(RowCount() - 1, 0);
    vertical.nPage = static_cast<UINT>(RowsInView());
    topRow_ = std::clamp(topRow_, 0, std::max(RowCount() - RowsInView(), 0));
    vertical.nPos = topRow_;
    SetScrollInfo(window_, SB_VERT, &vertical, TRUE);

    // Copied for the size, mask and minimum; the other fields the call uses are set anew. When
    // wrapping, a range of 0 with a page of 1 leaves nothing to scroll and the bar is greyed.
    SCROLLINFO horizontal = vertical;
    horizontal.nMax = rows_.Wraps() ? 0 : std::max(ToInt(widestLine_), 0);
    horizontal.nPage = rows_.Wraps() ? 1 : static_cast<UINT>(columns_);
    // One blank column is left after the widest line: with 120 units and 91 columns the furthest
    // position is 120 + 1 - 91 = 30. ScrollToColumn has to keep the same limit.
    leftColumn_ = std::clamp(leftColumn_, 0, std::max(horizontal.nMax + 1 - columns_, 0));
    horizontal.nPos = rows_.Wraps() ? 0 : leftColumn_;
    SetScrollInfo(window_, SB_HORZ, &horizontal, TRUE);
}

// Accepts any row, also a negative one or one past the end, and holds it to the limits
// UpdateScrollBars uses. Callers can therefore add or subtract without checking.
void LinePane::ScrollToRow(int row) {
    const int clamped = std::clamp(row, 0, std::max(RowCount() - RowsInView(), 0));
    if (clamped != topRow_) {
        topRow_ = clamped;
        SetScrollPos(window_, SB_VERT, topRow_, TRUE);
        InvalidateRect(window_, nullptr, FALSE);
    }
}

void LinePane::ScrollToColumn(int column) {
    if (rows_.Wraps()) {
        return;
    }
    const int clamped = std::clamp(column, 0, std::max(ToInt(widestLine_) + 1 - columns_, 0));
    if (clamped != leftColumn_) {
        leftColumn_ = clamped;
        SetScrollPos(window_, SB_HORZ, leftColumn_, TRUE);
        InvalidateRect(window_, nullptr, FALSE);
    }
}

void LinePane::MakeLineVisible(std::size_t line) {
    const int top = rows_.TopRowShowing(line, topRow_, RowsInView());
    if (top != topRow_) {
        ScrollToRow(top);
    }
}

void LinePane::OnVerticalScroll(int code) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, SB_VERT, &info);
    const int page = RowsInView();
    switch (code) {
        case SB_LINEUP:
            ScrollToRow(topRow_ - 1);
            break;
        case SB_LINEDOWN:
            ScrollToRow(topRow_ + 1);
            break;
        case SB_PAGEUP:
            ScrollToRow(topRow_ - page);
            break;
        case SB_PAGEDOWN:
            ScrollToRow(topRow_ + page);
            break;
        case SB_TOP:
            ScrollToRow(0);
            break;
        case SB_BOTTOM:
            // One past the last row, which ScrollToRow brings back to the last full page: 100
            // becomes 70 with 30 rows in view.
            ScrollToRow(RowCount());
            break;
        // The 32-bit track position, not the 16 bits of the message.
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            ScrollToRow(info.nTrackPos);
            break;
        default:
            break;
    }
}

void LinePane::OnHorizontalScroll(int code) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, SB_HORZ, &info);
    switch (code) {
        case SB_LINELEFT:
            ScrollToColumn(leftColumn_ - 1);
            break;
        case SB_LINERIGHT:
            ScrollToColumn(leftColumn_ + 1);
            break;
        case SB_PAGELEFT:
            ScrollToColumn(leftColumn_ - columns_);
            break;
        case SB_PAGERIGHT:
            ScrollToColumn(leftColumn_ + columns_);
            break;
        case SB_LEFT:
            ScrollToColumn(0);
            break;
        case SB_RIGHT:
            ScrollToColumn(ToInt(widestLine_));
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            ScrollToColumn(info.nTrackPos);
            break;
        default:
            break;
    }
}

// --- Selection and keyboard --------------------------------------------------

void LinePane::ShowCaret() {
    MakeLineVisible(selection_.Caret());
    InvalidateRect(window_, nullptr, FALSE);
}

void LinePane::SelectAll() {
    if (selection_.SelectAll(lines_.size())) {
        InvalidateRect(window_, nullptr, FALSE);
    }
}

// Returns whether the key was taken; HandleKeyMessage passes the others to the default handling. A
// and C count only together with Ctrl. Left and Right scroll sideways without moving the
// selection, and in a wrapping pane they are taken but do nothing.
bool LinePane::OnKey(WPARAM key) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    CaretMove move = CaretMove::LineUp;
    switch (key) {
        case 'A':
            if (control) {
                SelectAll();
            }
            return control;
        case 'C':
        case VK_INSERT:
            if (control) {
                CopySelection();
            }
            return control;
        case VK_UP:
            move = CaretMove::LineUp;
            break;
        case VK_DOWN:
            move = CaretMove::LineDown;
            break;
        case VK_PRIOR:
            move = CaretMove::PageUp;
            break;
        case VK_NEXT:
            move = CaretMove::PageDown;
            break;
        case VK_HOME:
            move = CaretMove::FirstLine;
            break;
        case VK_END:
            move = CaretMove::LastLine;
            break;
        case VK_LEFT:
            ScrollToColumn(leftColumn_ - 1);
            return true;
        case VK_RIGHT:
            ScrollToColumn(leftColumn_ + 1);
            return true;
        default:
            return false;
    }
    // Shift extends the selection instead of moving it. The page is the number of rows in view,
    // handed over as a count of lines.
    if (selection_.Move(move, shift, lines_.size(), static_cast<std::size_t>(RowsInView()))) {
        ShowCaret();
    }
    return true;
}

std::string LinePane::SelectedText() const {
    const std::optional<PaneSelection::Range> selected = selection_.Selected();
    if (!selected || lines_.empty()) {
        return {};
    }
    const std::size_t first = selected->first;
    // `last` is included in the range and held to the last existing line. Line ends stand only
    // between lines, so a single selected line is copied without one.
    const std::size_t last = std::min(selected->last, lines_.size() - 1);
    std::string text;
    for (std::size_t i = first; i <= last; ++i) {
        if (i > first) {
            text += "\r\n";
        }
        text += lines_[i];
    }
    return text;
}

void LinePane::CopySelection() const {
    if (!selection_.Any()) {
        return;
    }
    const std::wstring text = WideFromUtf8Lenient(SelectedText());
    // The terminating null is part of the clipboard format: "ab" takes 3 * 2 = 6 bytes.
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    // The block is prepared before the clipboard is opened, so running out of memory leaves the
    // clipboard's old content in place. SetClipboardData requires movable memory.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) {
        return;
    }
    if (void* target = GlobalLock(memory)) {
        CopyMemory(target, text.c_str(), bytes);
        GlobalUnlock(memory);
    }
    if (OpenClipboard(window_)) {
        EmptyClipboard();
        if (SetClipboardData(CF_UNICODETEXT, memory)) {
            CloseClipboard();
            return;  // the clipboard owns it now
        }
        CloseClipboard();
    }
    // Reached when the clipboard could not be opened or refused the data; the block then still
    // belongs to this method.
    GlobalFree(memory);
}

// --- Drawing -----------------------------------------------------------------

void LinePane::Paint(HDC dc, const RECT& update) {
    RECT client;
    GetClientRect(window_, &client);
    const HGDIOBJ oldFont = font_ ? SelectObject(dc, font_) : nullptr;
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    // The selection keeps its colours when the pane loses the focus.
    const COLORREF selectedBackground = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF selectedText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    const std::optional<PaneSelection::Range> selection = selection_.Selected();
    const bool focused = GetFocus() == window_;

    // Only rows touching the invalid area are drawn. With top row 10, rows 11 pixels high and an
    // area from 22 to 55, these are rows 12 to 15, and `y` starts at 22.
    const int firstRow = topRow_ + static_cast<int>(update.top) / lineHeight_;
    const int lastRow =
        std::min(topRow_ + static_cast<int>(update.bottom) / lineHeight_, RowCount() - 1);
    int y = (firstRow - topRow_) * lineHeight_;
    std::size_t line = LineAtRow(firstRow);
    // The outer loop steps through lines and the inner one through their rows, advancing `row` and
    // `y`. The first line may begin above `firstRow`: if it starts at row 11 and drawing at row
    // 12, `part` starts at 1 and its first row is skipped.
    for (int row = firstRow; row <= lastRow && line < lines_.size(); ++line) {
        const std::wstring wide = WideFromUtf8Lenient(lines_[line]);
        const bool selected = selection && selection->Contains(line);
        SetTextColor(dc, selected ? selectedText : text);
        SetBkColor(dc, selected ? selectedBackground : background);
        const int lineFirstRow = FirstRowOf(line);
        // Asks for the row after the line even when it is the last one, so `rows_` must also
        // answer for an index equal to the number of lines.
        const int lineRows = rows_.Wraps() ? FirstRowOf(line + 1) - lineFirstRow : 1;
        const RECT lineRect = {0, (lineFirstRow - topRow_) * lineHeight_, client.right,
                               (lineFirstRow - topRow_ + lineRows) * lineHeight_};
        const std::vector<RowSpan> spans = rows_.Wraps()
                                               ? WrapLine(wide, static_cast<std::size_t>(columns_))
                                               : std::vector<RowSpan>{{0, wide.size()}};
        // Sideways scrolling shifts the whole line left: 5 columns of 7 pixels give -35, and
        // ETO_CLIPPED cuts off what falls outside the row.
        const int x = rows_.Wraps() ? 0 : -leftColumn_ * charWidth_;
        for (int part = row - lineFirstRow; part < lineRows && row <= lastRow; ++part, ++row) {
            const RECT rowRect = {0, y, client.right, y + lineHeight_};
            // The index is held to the last span in case there are fewer spans than rows counted.
            // WrapLine has to give at least one span, also for an empty line.
            const RowSpan span = spans[std::min(static_cast<std::size_t>(part), spans.size() - 1)];
            // ETO_OPAQUE fills the full width of the row with the background colour in the same
            // call as the text, so highlighted lines reach the right edge.
            ExtTextOutW(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &rowRect, wide.c_str() + span.start,
                        static_cast<UINT>(span.count), nullptr);
            y += lineHeight_;
        }
        // Drawn after the line's rows, which would otherwise paint over it. The rectangle spans
        // all rows of a wrapped line.
        if (focused && selection && line == selection_.Caret()) {
            DrawFocusRect(dc, &lineRect);
        }
    }
    // Fills the space below the last line. In an empty pane the loop draws nothing and this covers
    // the invalid area.
    if (y < update.bottom) {
        SetBkColor(dc, background);
        const RECT rest = {0, y, client.right, client.bottom};
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rest, L"", 0, nullptr);
    }
    if (oldFont) {
        SelectObject(dc, oldFont);
    }
}

}  // namespace vemra::win32
