/*
 * Builds two kinds of modal dialog in memory, one offering two buttons and one asking for a line
 * of text, and sizes them to their text. Each Show function fills a DialogTemplate with empty
 * items and hands a pointer to its content or state to the system's modal call. The dialog
 * procedure receives that pointer in WM_INITDIALOG, keeps it in DWLP_USER and runs the layout,
 * which breaks the text, measures it and places the controls and the frame. The pointers are
 * borrowed from the caller's stack, which works because the modal call does not return before the
 * dialog has ended. EndDialog's value then becomes the result.
 */
#include "win32/ChoiceBox.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "window/WindowPlacement.h"

namespace vemra::win32 {
namespace {

// Identifiers within one dialog must differ, so this one keeps clear of those in the header. The
// text item has the same identifier in both kinds of box.
constexpr int kIconId = 102;
constexpr int kTextId = kBoxTextId;

// A dialog template built in memory: the items are placed and sized when the
// dialog starts, once the text is measured in the dialog's font.
class DialogTemplate {
  public:
    // Writes the header as 16-bit words in the order the dialog manager reads them. `items` must
    // equal the number of AddItem calls that follow, four for both boxes here. `style` must
    // contain DS_SETFONT, because the point size and face name are written in any case and would
    // otherwise be read as the start of the first item.
    explicit DialogTemplate(DWORD style, std::uint16_t items = 4) {
        Align();
        Put32(style);
        Put32(0);      // extended style
        Put16(items);  // items
        Put16(0);      // x, y, cx, cy: set at start
        Put16(0);
        Put16(0);
        Put16(0);
        Put16(0);  // no menu
        Put16(0);  // the standard dialog class
        Put16(0);  // no caption yet
        Put16(8);  // DS_SETFONT: 8 points
        PutText(L"MS Shell Dlg");
    }

    // Appends one control without position, size or text; the layout functions supply these by
    // `id`. The word 0xFFFF says that the class follows as a predefined atom and not as a name.
    void AddItem(DWORD style, std::uint16_t id, std::uint16_t classAtom) {
        Align();
        Put32(style | WS_CHILD | WS_VISIBLE);
        Put32(0);
        for (int i = 0; i < 4; ++i) {
            Put16(0);
        }
        Put16(id);
        Put16(0xFFFF);
        Put16(classAtom);
        Put16(0);  // no text yet
        Put16(0);  // no creation data
    }

    // The pointer leads into the vector's own storage, so another AddItem may invalidate it. Call
    // this once the last item is in.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

  private:
    void Put16(std::uint16_t value) { words_.push_back(value); }
    // The low word goes first, the order in which a DWORD lies in memory on Windows.
    void Put32(DWORD value) {
        Put16(static_cast<std::uint16_t>(value & 0xFFFF));
        Put16(static_cast<std::uint16_t>(value >> 16));
    }
    void PutText(const wchar_t* text) {
        for (; *text; ++text) {
            Put16(static_cast<std::uint16_t>(*text));
        }
        Put16(0);
    }
    // Items start on a DWORD boundary.
    void Align() {
        if (words_.size() % 2 != 0) {
            Put16(0);
        }
    }
    std::vector<std::uint16_t> words_;
};

// Converts dialog units, which follow the dialog's font, to pixels. As left and top are 0, `right`
// of the result is the width and `bottom` the height; the layouts below read them so.
RECT DialogUnits(HWND dialog, int width, int height) {
    RECT rect = {0, 0, width, height};
    MapDialogRect(dialog, &rect);
    return rect;
}

// No repaint is asked for, since the controls are placed during WM_INITDIALOG, before the dialog
// is shown.
void Place(HWND dialog, int id, int x, int y, int width, int height) {
    MoveWindow(GetDlgItem(dialog, id), x, y, width, height, FALSE);
}

// The work area of the monitor the dialog stands on.
RECT WorkArea(HWND dialog) {
    MONITORINFO screen = {};
    // GetMonitorInfoW fails unless the size is filled in beforehand.
    screen.cbSize = sizeof screen;
    GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &screen);
    return screen.rcWork;
}

// A device context of the dialog with its font selected, for measuring.
class DialogMeasure {
  public:
    // The members are initialized in the order of their declaration, and `old_` needs `dc_`, so
    // `dc_` must stay declared before it.
    explicit DialogMeasure(HWND dialog)
        : dialog_(dialog),
          dc_(GetDC(dialog)),
          old_(SelectObject(dc_, reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)))) {
    }
    ~DialogMeasure() {
        // The dialog's font has to leave the device context before the context is given back.
        SelectObject(dc_, old_);
        ReleaseDC(dialog_, dc_);
    }
    DialogMeasure(const DialogMeasure&) = delete;
    DialogMeasure& operator=(const DialogMeasure&) = delete;

    // The size of `text`, its lines broken where it says.
    RECT Size(const std::wstring& text) const {
        RECT size = {0, 0, 0, 0};
        // DT_CALCRECT only computes the rectangle and draws nothing. DT_NOPREFIX counts an
        // ampersand as a character, in step with the SS_NOPREFIX style of the text items.
        DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &size,
                  DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
        return size;
    }
    int Width(const std::wstring& line) const { return static_cast<int>(Size(line).right); }

  private:
    HWND dialog_;
    HDC dc_;
    HGDIOBJ old_;
};

// The pieces of `text` between the separators: one more than there are
// separators.
std::vector<std::wstring> PiecesOf(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::wstring::npos;
         at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// The text with a line break (CR LF) in place of each blank after which the
// next word would pass `width`, its own line ends kept: lines break only at
// blanks. The system's breaking would also part a word at its hyphen
// ("1-й"), so the box's static text breaks none itself (SS_LEFTNOWORDWRAP).
// A word wider than `width` stands on a line of its own.
std::wstring BrokenAtBlanks(HWND dialog, const std::wstring& text, int width) {
    const DialogMeasure measure(dialog);
    std::wstring broken;
    // In a text with CR LF ends the CR stays at the end of its paragraph's last word and the LF is
    // put back below, so the pair comes out whole.
    const std::vector<std::wstring> paragraphs = PiecesOf(text, L'\n');
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        if (p > 0) {
            broken += L'\n';
        }
        const std::vector<std::wstring> words = PiecesOf(paragraphs[p], L' ');
        std::wstring line = words.front();
        for (std::size_t w = 1; w < words.size(); ++w) {
            // The whole candidate line is measured instead of adding up word widths. Two blanks in
            // a row give an empty word between them, so both blanks survive as long as the line is
            // not broken there.
            if (measure.Width(line + L' ' + words[w]) <= width) {
                line += L' ' + words[w];
            } else {
                broken += line + L"\r\n";
                line = words[w];
            }
        }
        broken += line;
    }
    return broken;
}

// The frame around the client area, centred over the owner (or the
// monitor's work area without one) and kept inside the work area.
void PlaceOverOwner(HWND dialog, int clientWidth, int clientHeight) {
    // AdjustWindowRectEx moves the edges outwards, making left and top negative, so the outer size
    // is right minus left and bottom minus top. The styles are read from the live dialog so that
    // the caption and border match it.
    RECT frame = {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    const RECT workArea = WorkArea(dialog);
    RECT around = workArea;
    // A hidden owner counts as none, so the box is then centred in the work area.
    if (const HWND owner = GetWindow(dialog, GW_OWNER); owner && IsWindowVisible(owner)) {
        GetWindowRect(owner, &around);
    }
    const PixelSize size = {frame.right - frame.left, frame.bottom - frame.top};
    const PixelRect work = {workArea.left, workArea.top, workArea.right, workArea.bottom};
    const PixelPoint corner =
        KeptInside(Centred({around.left, around.top, around.right, around.bottom}, size,
                           Centring::HalfTheEdges),
                   size, work);
    SetWindowPos(dialog, nullptr, corner.x, corner.y, size.width, size.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Works from the inside out: the text is broken and measured first, the client area follows from
// the text, the icon and the buttons, and the frame from the client area. It needs the dialog's
// font in place, since dialog units and text widths both depend on it.
void LayOut(HWND dialog, const ChoiceBoxContent& content) {
    SetWindowTextW(dialog, content.caption.c_str());
    SetDlgItemTextW(dialog, kFirstChoiceId, content.firstButton.c_str());
    SetDlgItemTextW(dialog, kSecondChoiceId, content.secondButton.c_str());

    const RECT margin = DialogUnits(dialog, 7, 7);
    const RECT button = DialogUnits(dialog, 50, 14);
    const RECT gap = DialogUnits(dialog, 4, 4);
    const RECT workArea = WorkArea(dialog);
    // The text may take five eighths of the work area's width: 1200 pixels of 1920.
    const int widest = (workArea.right - workArea.left) * 5 / 8;
    const std::wstring shown = BrokenAtBlanks(dialog, content.text, widest);
    SetDlgItemTextW(dialog, kTextId, shown.c_str());
    const RECT text = DialogMeasure(dialog).Size(shown);

    int iconSize = 0;
    if (content.icon) {
        iconSize = GetSystemMetrics(SM_CXICON);
        // A system icon loaded with a null module is shared, so nothing here has to destroy it.
        SendDlgItemMessageW(dialog, kIconId, STM_SETICON,
                            reinterpret_cast<WPARAM>(LoadIconW(nullptr, content.icon)), 0);
    } else {
        ShowWindow(GetDlgItem(dialog, kIconId), SW_HIDE);
    }
    // Without an icon `iconSize` is 0 and the text starts at the left margin; with one it starts a
    // further margin to the right of the icon.
    const int textLeft = margin.right + (iconSize ? iconSize + margin.right : 0);
    const int bodyHeight = std::max<int>(text.bottom, iconSize);
    const int buttonsWidth = 2 * button.right + gap.right;
    // The second margin beside the text is slack inside the text control, which is made one margin
    // wider than measured below. A short text still leaves room for both buttons: with a margin of
    // 11, buttons of 75 and a gap of 6 pixels the client area is at least 2 * 75 + 6 + 22 = 178
    // wide.
    const int clientWidth =
        std::max<int>(textLeft + text.right + 2 * margin.right, buttonsWidth + 2 * margin.right);
    const int buttonTop = margin.bottom + bodyHeight + margin.bottom;
    const int clientHeight = buttonTop + button.bottom + margin.bottom;

    Place(dialog, kIconId, margin.right, margin.bottom, iconSize, iconSize);
    // A text lower than the icon is centred beside it: 13 pixels of text by an icon of 32 start
    // (32 - 13) / 2 = 9 pixels below the margin. A taller text gets offset 0.
    Place(dialog, kTextId, textLeft, margin.bottom + (bodyHeight - text.bottom) / 2,
          text.right + margin.right, text.bottom);
    // The buttons are set from the right edge: in a client area 178 wide, with the sizes above,
    // the second starts at 178 - 11 - 75 = 92 and the first at 92 - 6 - 75 = 11.
    const int secondLeft = clientWidth - margin.right - button.right;
    Place(dialog, kFirstChoiceId, secondLeft - gap.right - button.right, buttonTop, button.right,
          button.bottom);
    Place(dialog, kSecondChoiceId, secondLeft, buttonTop, button.right, button.bottom);

    PlaceOverOwner(dialog, clientWidth, clientHeight);
}

INT_PTR CALLBACK ChoiceProcedure(HWND dialog, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_INITDIALOG: {
            const auto* content = reinterpret_cast<const ChoiceBoxContent*>(l);
            // Stored for WM_COMMAND, which does not carry the pointer.
            SetWindowLongPtrW(dialog, DWLP_USER, l);
            LayOut(dialog, *content);
            // Makes Enter press the first button, matching the focus set next.
            SendMessageW(dialog, DM_SETDEFID, kFirstChoiceId, 0);
            SetFocus(GetDlgItem(dialog, kFirstChoiceId));
            return FALSE;  // the focus is set
        }
        case WM_COMMAND: {
            const auto* content =
                reinterpret_cast<const ChoiceBoxContent*>(GetWindowLongPtrW(dialog, DWLP_USER));
            switch (LOWORD(w)) {
                case kFirstChoiceId:
                    EndDialog(dialog, 0);
                    return TRUE;
                case kSecondChoiceId:
                    EndDialog(dialog, 1);
                    return TRUE;
                // Escape and the close box.
                case IDCANCEL:
                    EndDialog(dialog, content->escapeChoice);
                    return TRUE;
                default:
                    return FALSE;
            }
        }
        default:
            return FALSE;
    }
}

}  // namespace

// Blocks until a button, Escape or the close box ends the dialog, so the reference to `content`
// stays valid for the dialog procedure.
int ShowChoiceBox(HWND owner, const ChoiceBoxContent& content) {
    DialogTemplate form(DS_SETFONT | DS_MODALFRAME | DS_NOIDLEMSG | WS_POPUP | WS_CAPTION |
                        WS_SYSMENU);
    constexpr std::uint16_t kButton = 0x0080;
    constexpr std::uint16_t kStatic = 0x0082;
    form.AddItem(SS_ICON, kIconId, kStatic);
    form.AddItem(SS_LEFTNOWORDWRAP | SS_NOPREFIX, kTextId, kStatic);
    // WS_GROUP starts a group here that the second button belongs to, so the arrow keys move
    // between the two.
    form.AddItem(BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, kFirstChoiceId, kButton);
    form.AddItem(BS_PUSHBUTTON | WS_TABSTOP, kSecondChoiceId, kButton);
    // This compares pointer values: IDI_ERROR is a resource number in the form of a pointer and
    // must not be read as a string. The dialog makes no sound of its own, hence the beep.
    if (content.icon == IDI_ERROR) {
        MessageBeep(MB_ICONHAND);
    }
    const INT_PTR chosen =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), form.Get(), owner, &ChoiceProcedure,
                                reinterpret_cast<LPARAM>(&content));
    // A box that could not be shown abandons nothing: the safe answer.
    return chosen == 1 ? 1 : (chosen == 0 ? 0 : content.escapeChoice);
}

namespace {

// Unlike LayOut, this starts from a fixed width, that of the edit, and breaks the prompt to fit
// it; only the height depends on the text. The rows from top to bottom are prompt, edit and
// buttons.
void LayOutTextBox(HWND dialog, const TextBoxContent& content) {
    SetWindowTextW(dialog, content.caption.c_str());
    SetDlgItemTextW(dialog, kTextBoxEditId, content.initial.c_str());
    SetDlgItemTextW(dialog, IDOK, SystemButtonCaption(IDOK).c_str());
    SetDlgItemTextW(dialog, IDCANCEL, SystemButtonCaption(IDCANCEL).c_str());

    const RECT margin = DialogUnits(dialog, 7, 7);
    const RECT button = DialogUnits(dialog, 50, 14);
    const RECT gap = DialogUnits(dialog, 4, 4);
    const RECT body = DialogUnits(dialog, 320, 12);  // the edit: wide enough for a route
    const std::wstring shown = BrokenAtBlanks(dialog, content.prompt, body.right);
    SetDlgItemTextW(dialog, kTextId, shown.c_str());
    const RECT text = DialogMeasure(dialog).Size(shown);

    const int clientWidth = body.right + 2 * margin.right;
    const int editTop = margin.bottom + text.bottom + gap.bottom;
    const int buttonTop = editTop + body.bottom + margin.bottom;
    const int clientHeight = buttonTop + button.bottom + margin.bottom;
    Place(dialog, kTextId, margin.right, margin.bottom, body.right, text.bottom);
    Place(dialog, kTextBoxEditId, margin.right, editTop, body.right, body.bottom);
    const int cancelLeft = clientWidth - margin.right - button.right;
    Place(dialog, IDOK, cancelLeft - gap.right - button.right, buttonTop, button.right,
          button.bottom);
    Place(dialog, IDCANCEL, cancelLeft, buttonTop, button.right, button.bottom);

    PlaceOverOwner(dialog, clientWidth, clientHeight);
}

// The text typed, kept in DWLP_USER's string when OK ends the box.
struct TextBoxState {
    // Borrowed from ShowTextBox's caller, whereas `typed` belongs to the state and stays empty
    // unless OK is pressed.
    const TextBoxContent* content;
    std::wstring typed;
};

INT_PTR CALLBACK TextBoxProcedure(HWND dialog, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_INITDIALOG: {
            SetWindowLongPtrW(dialog, DWLP_USER, l);
            LayOutTextBox(dialog, *reinterpret_cast<TextBoxState*>(l)->content);
            const HWND edit = GetDlgItem(dialog, kTextBoxEditId);
            SetFocus(edit);
            // Selects the whole initial text, so that typing replaces it.
            SendMessageW(edit, EM_SETSEL, 0, -1);
            return FALSE;  // the focus is set
        }
        case WM_COMMAND:
            switch (LOWORD(w)) {
                case IDOK: {
                    auto* state =
                        reinterpret_cast<TextBoxState*>(GetWindowLongPtrW(dialog, DWLP_USER));
                    const HWND edit = GetDlgItem(dialog, kTextBoxEditId);
                    // One character more than the length makes room for the terminating null that
                    // GetWindowTextW writes. For "abc" the buffer holds 4, the call returns 3, and
                    // the resize drops the null.
                    std::wstring typed(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1,
                                       L'\0');
                    typed.resize(static_cast<std::size_t>(
                        GetWindowTextW(edit, typed.data(), static_cast<int>(typed.size()))));
                    // The text must be taken out before the dialog ends, as the edit is destroyed
                    // with it.
                    state->typed = std::move(typed);
                    EndDialog(dialog, IDOK);
                    return TRUE;
                }
                case IDCANCEL:
                    EndDialog(dialog, IDCANCEL);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

}  // namespace

std::optional<std::wstring> ShowTextBox(HWND owner, const TextBoxContent& content) {
    DialogTemplate form(DS_SETFONT | DS_MODALFRAME | DS_NOIDLEMSG | WS_POPUP | WS_CAPTION |
                        WS_SYSMENU);
    constexpr std::uint16_t kButton = 0x0080;
    constexpr std::uint16_t kEdit = 0x0081;
    constexpr std::uint16_t kStatic = 0x0082;
    form.AddItem(SS_LEFTNOWORDWRAP | SS_NOPREFIX, kTextId, kStatic);
    form.AddItem(ES_AUTOHSCROLL | ES_LEFT | WS_BORDER | WS_TABSTOP | WS_GROUP, kTextBoxEditId,
                 kEdit);
    form.AddItem(BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, kButton);
    form.AddItem(BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, kButton);
    TextBoxState state{&content, {}};
    const INT_PTR ended =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), form.Get(), owner, &TextBoxProcedure,
                                reinterpret_cast<LPARAM>(&state));
    // Cancel and a dialog that failed to open both give no value. OK on an empty edit is
    // different: it returns an empty string.
    if (ended != IDOK) {
        return std::nullopt;
    }
    return state.typed;
}

std::wstring SystemButtonCaption(int id) {
    // user32's MB_GetString gives the captions of the system's message box
    // in the user's language; looked up at run time, since not every
    // system and header has it.
    using GetString = LPCWSTR(WINAPI*)(UINT);
    if (const HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
        if (const auto get = reinterpret_cast<GetString>(
                reinterpret_cast<void*>(GetProcAddress(user32, "MB_GetString")))) {
            // MB_GetString counts from 0 while the identifiers count from 1, so IDOK (1) asks for
            // 0 and IDYES (6) for 5. A null or empty answer falls through to the captions below.
            if (const LPCWSTR caption = get(static_cast<UINT>(id - 1)); caption && *caption) {
                return caption;
            }
        }
    }
    const bool russian = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN;
    switch (id) {
        case IDOK:
            return russian ? L"ОК" : L"OK";
        case IDCANCEL:
            return russian ? L"Отмена" : L"Cancel";
        case IDYES:
            return russian ? L"&Да" : L"&Yes";
        case IDNO:
            return russian ? L"&Нет" : L"&No";
        default:
            return L"?";
    }
}

}  // namespace vemra::win32
