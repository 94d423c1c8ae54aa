#include "win32/Main.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "catalog/CatalogFormat.h"
#include "numbers/RegionalSeparators.h"
#include "text/DisplayName.h"
#include "text/WideText.h"
#include "win32/Dpi.h"
#include "win32/NativeBoxes.h"
#include "win32/WindowClass.h"
#include "window/FileFilter.h"
#include "window/FormDefinition.h"
#include "window/HelpTexts.h"
#include "window/InitialText.h"
#include "window/WindowPlacement.h"

namespace vemra::win32 {
namespace {

constexpr wchar_t kClassName[] = L"VemraMainWindow";
// A fixed border with a caption, a system menu and a minimise box: the user
// cannot resize the window.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;
// Child identifiers: the control's place in ControlId, after the dialog
// manager's own IDOK and IDCANCEL.
constexpr int kFirstControlId = 100;
// Posted to the window when a pane is filled from a file: the lines are
// shown when the message loop turns.
constexpr UINT kShowPendingLines = WM_APP + 1;
// Posted when a pane menu's entry is chosen: its command runs when the
// message loop turns (RunOnceMenuClosed).
constexpr UINT kRunMenuChoice = WM_APP + 2;
// The panes' context menus: the pane's own entries, the form's menu items
// (their control identifiers) and the recent folders from this one on, in
// the submenu's order.
constexpr UINT kCopyEntry = 1;
constexpr UINT kSelectAllEntry = 2;
constexpr UINT kFirstRecentFolderEntry = 0x1000;

int IdOf(ControlId control) {
    return kFirstControlId + static_cast<int>(IndexOf(control));
}

std::optional<ControlId> ControlOfId(int id) {
    if (id < kFirstControlId || id >= kFirstControlId + static_cast<int>(kControlCount)) {
        return std::nullopt;
    }
    return static_cast<ControlId>(id - kFirstControlId);
}

int PaneIndex(ControlId pane) {
    return static_cast<int>(IndexOf(pane)) - static_cast<int>(IndexOf(ControlId::Memo1));
}

RECT WorkAreaOf(HMONITOR monitor) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return info.rcWork;
}

PixelRect PixelsOf(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

PixelSize FrameSizeOf(HWND window) {
    RECT frame;
    GetWindowRect(window, &frame);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void MoveTo(HWND window, PixelPoint corner) {
    SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TfMain::TfMain(NativeBoxes& boxes, bool endsMessageLoop)
    : boxes_(boxes), endsMessageLoop_(endsMessageLoop), separators_(RegionalSeparators()) {
    if (!WindowClass<TfMain>::Register(
            {.name = kClassName,
             .cursor = LoadCursorW(nullptr, IDC_ARROW),
             .icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)),
             .background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)})) {
        throw std::runtime_error("the main window class could not be registered");
    }
    WindowClass<TfMain>::Create(*this, kExStyle, WideFromUtf8Lenient(WindowCaption()).c_str(),
                                kStyle, CW_USEDEFAULT, CW_USEDEFAULT, kClientWidth, kClientHeight,
                                nullptr, nullptr);
    if (!window_) {
        throw std::runtime_error("the main window could not be created (error " +
                                 std::to_string(GetLastError()) + ")");
    }
    CreateControls();
    // A folder dropped on the window opens it (DropFiles).
    DragAcceptFiles(window_, TRUE);
    const HMONITOR monitor = MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY);
    ApplyScale(DpiOfWindow(window_), WorkAreaOf(monitor));
    // Centred in the work area of its monitor.
    const PixelRect work = PixelsOf(WorkAreaOf(monitor));
    const PixelSize size = FrameSizeOf(window_);
    MoveTo(window_, KeptInside(Centred(work, size, Centring::HalfTheSpareRoom), size, work));
}

TfMain::~TfMain() {
    if (window_) {
        endsMessageLoop_ = false;
        DestroyWindow(window_);
    }
}

void TfMain::Show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
    SetFocus(Control(ControlId::Button1));
}

LRESULT TfMain::HandleMessage(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_NCCREATE:
            window_ = window;
            break;
        case WM_COMMAND:
            OnCommand(w, l);
            return 0;
        case WM_CONTEXTMENU:
            // A pane passes the right click on to its parent.
            if (ShowPaneMenu(reinterpret_cast<HWND>(w), l)) {
                return 0;
            }
            break;
        case WM_CTLCOLORSTATIC:
        case WM_SETTINGCHANGE:
        case WM_DPICHANGED:
            if (const std::optional<LRESULT> handled = HandleDisplayMessage(message, w, l)) {
                return *handled;
            }
            break;
        case WM_ACTIVATE:
            // The focus returns to the control that had it.
            if (LOWORD(w) == WA_INACTIVE) {
                focusBeforeDeactivation_ = GetFocus();
            } else if (focusBeforeDeactivation_ && IsWindow(focusBeforeDeactivation_)) {
                SetFocus(focusBeforeDeactivation_);
                return 0;
            }
            break;
        case WM_CLOSE:
            // A close requested while a command paints waits for its end.
            if (painting_.Painting()) {
                return 0;
            }
            break;
        case WM_DESTROY:
            if (endsMessageLoop_) {
                PostQuitMessage(0);
            }
            break;
        case kShowPendingLines:
            ShowPendingLines();
            return 0;
        case kRunMenuChoice:
            if (const Dispatcher::Command choice = std::exchange(menuChoice_, nullptr)) {
                choice();
            }
            return 0;
        case WM_DROPFILES:
            DropFiles(reinterpret_cast<HDROP>(w));
            return 0;
        case WM_NCDESTROY:
            window_ = nullptr;
            return DefWindowProcW(window, message, w, l);
        default:
            break;
    }
    return DefWindowProcW(window_, message, w, l);
}

std::optional<LRESULT> TfMain::HandleDisplayMessage(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_CTLCOLORSTATIC:
            // The listing's header is opaque in the colour of the scroll
            // bars, so that it hides the title of the project data block
            // under it.
            if (reinterpret_cast<HWND>(l) == listingHeader_) {
                const HDC dc = reinterpret_cast<HDC>(w);
                SetBkColor(dc, GetSysColor(COLOR_SCROLLBAR));
                SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_SCROLLBAR));
            }
            return std::nullopt;
        case WM_SETTINGCHANGE:
            // The user changed the regional settings: typed numbers follow.
            if (l == 0 || lstrcmpiW(reinterpret_cast<const wchar_t*>(l), L"intl") == 0) {
                separators_ = RegionalSeparators();
            }
            return std::nullopt;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(l);
            const RECT work = WorkAreaOf(MonitorFromRect(suggested, MONITOR_DEFAULTTONEAREST));
            ApplyScale(LOWORD(w), work);
            MoveTo(window_, KeptInside({suggested->left, suggested->top}, FrameSizeOf(window_),
                                       PixelsOf(work)));
            return 0;
        }
        default:
            return std::nullopt;
    }
}

// --- Creation and scale --------------------------------------------------------

void TfMain::CreateControls() {
    const auto rows = FormControls();
    rows_.assign(rows.size(), nullptr);
    // Keyboard order first (the stacking is the Tab order), then the labels
    // with the listing's header on top of them.
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    auto rank = [&rows](std::size_t i) {
        const FormControl& row = rows[i];
        if (row.kind != ControlKind::Label) {
            return row.tabOrder;
        }
        return Has(row, ControlRole::ListingHeader) ? 1000 : 1001;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&rank](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
    HWND above = HWND_TOP;
    for (const std::size_t i : order) {
        const HWND control = CreateControl(rows[i]);
        SetWindowPos(control, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        above = control;
        rows_[i] = control;
        if (const std::optional<ControlId> id = ControlFromName(rows[i].name)) {
            controls_[IndexOf(*id)] = control;
        }
        if (Has(rows[i], ControlRole::ListingHeader)) {
            listingHeader_ = control;
        }
    }
}

HWND TfMain::CreateControl(const FormControl& row) {
    const std::optional<ControlId> control = ControlFromName(row.name);
    const auto id = control ? static_cast<INT_PTR>(IdOf(*control)) : static_cast<INT_PTR>(-1);
    const auto menu = reinterpret_cast<HMENU>(id);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    if (!row.enabledAtStart) {
        style |= WS_DISABLED;
    }
    // A typed number's initial text carries the regional decimal separator,
    // so that the defaults convert as they stand.
    const std::wstring text = WideFromUtf8Lenient(InitialText(row, separators_));
    HWND made = nullptr;
    switch (row.kind) {
        case ControlKind::Label:
            // One line, centred in its height as the form was drawn.
            style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_CENTERIMAGE;
            made = CreateWindowExW(0, L"STATIC", text.c_str(), style, 0, 0, 0, 0, window_, menu,
                                   instance, nullptr);
            break;
        case ControlKind::Button:
        case ControlKind::CloseButton:
            style |= WS_TABSTOP | BS_PUSHBUTTON;
            made = CreateWindowExW(0, L"BUTTON", text.c_str(), style, 0, 0, 0, 0, window_, menu,
                                   instance, nullptr);
            break;
        case ControlKind::Edit:
            style |= WS_TABSTOP | ES_AUTOHSCROLL | (row.rightAligned ? ES_RIGHT : ES_LEFT);
            made = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text.c_str(), style, 0, 0, 0, 0,
                                   window_, menu, instance, nullptr);
            if (row.maxLength > 0) {
                // Counts UTF-16 units: the same as characters for every
                // letter a point name is written in.
                SendMessageW(made, EM_LIMITTEXT, static_cast<WPARAM>(row.maxLength), 0);
            }
            break;
        case ControlKind::MenuItem:
            // Not a row of FormControls(): the menu items live in the panes'
            // context menus (ShowPaneMenu).
            throw std::logic_error("a menu item is no control: " + std::string(row.name));
        case ControlKind::Pane: {
            auto pane = std::make_unique<LinePane>(window_, static_cast<int>(id),
                                                   Has(row, ControlRole::WrapsLines));
            PaneText help;
            for (const std::string_view line : HelpLines(*control)) {
                help.push_back(line);
            }
            pane->SetLines(std::move(help));
            made = pane->Handle();
            AttachPane(*control, *pane, [this] { KeepPainting(); });
            panes_[static_cast<std::size_t>(PaneIndex(*control))] = std::move(pane);
            break;
        }
    }
    if (!made) {
        throw std::runtime_error("the control " + std::string(row.name) + " could not be created");
    }
    return made;
}

void TfMain::ApplyScale(UINT dpi, const RECT& workArea) {
    dpi_ = dpi;
    const SIZE frame = FrameSize(kStyle, kExStyle, dpi);
    scale_ = FittingScale(dpi, frame, workArea);
    // The controls take the new fonts before the old ones are deleted.
    WindowFonts fonts = ChooseWindowFonts(scale_);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (FormControls()[i].kind != ControlKind::Pane) {
            SendMessageW(rows_[i], WM_SETFONT, reinterpret_cast<WPARAM>(fonts.interfaceFont.get()),
                         FALSE);
        }
    }
    for (const auto& pane : panes_) {
        pane->SetFont(fonts.paneFont.get());
    }
    fonts_ = std::move(fonts);
    const int clientWidth = Scaled(kClientWidth, scale_);
    const int clientHeight = Scaled(kClientHeight, scale_);
    SetWindowPos(window_, nullptr, 0, 0, frame.cx + clientWidth, frame.cy + clientHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the frame the system drew differs from the reckoned one (a
    // system that scales frames only later), the client area is made exact.
    RECT client;
    GetClientRect(window_, &client);
    if (client.right != clientWidth || client.bottom != clientHeight) {
        RECT outer;
        GetWindowRect(window_, &outer);
        SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left + clientWidth - client.right,
                     outer.bottom - outer.top + clientHeight - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    PlaceControls();
    FitCatalogRecords();
    InvalidateRect(window_, nullptr, TRUE);
}

void TfMain::FitCatalogRecords() {
    // A normalised record (name, X, Y, H) and the column the pane keeps after
    // a line's end.
    constexpr int kColumns =
        kNameWidth + kNormalisedXWidth + kNormalisedYWidth + kNormalisedHWidth + 1;
    // At 11 pixels the fixed-pitch fonts take 7 pixels a character, and the
    // catalog pane, drawn for narrower glyphs, would cut the H column: its
    // rectangle stays, the panes' glyphs narrow.
    RECT room;
    GetClientRect(Control(ControlId::Memo1), &room);
    if (UniqueFont narrowed = NarrowedToFit(fonts_.paneFont.get(), kColumns, room.right)) {
        for (const auto& pane : panes_) {
            pane->SetFont(narrowed.get());
        }
        fonts_.paneFont = std::move(narrowed);
    }
}

void TfMain::PlaceControls() {
    const auto rows = FormControls();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RECT rect = ScaledRect(GeometryIn(rows[i], layout_), scale_);
        SetWindowPos(rows_[i], nullptr, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

HWND TfMain::Named(std::string_view name) const {
    const auto rows = FormControls();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].name == name) {
            return rows_[i];
        }
    }
    return nullptr;
}

// --- Clicks and changes --------------------------------------------------------

void TfMain::OnCommand(WPARAM w, LPARAM l) {
    const HWND from = reinterpret_cast<HWND>(l);
    const std::optional<ControlId> control = ControlOfId(LOWORD(w));
    // Menus, accelerators and the dialog manager's Enter and Escape on no
    // particular control do nothing.
    if (!from || !control || from != Control(*control)) {
        return;
    }
    const UINT code = HIWORD(w);
    if (IsButton(*control) && code == BN_CLICKED) {
        // A disabled button cannot be clicked, whatever sent the message.
        if (!IsWindowEnabled(from)) {
            return;
        }
        if (*control == ControlId::BitBtn1) {
            // "Выход" closes the window and so ends the program, without a
            // question.
            EndProgram();
            return;
        }
        Commands().Run(*control);
    } else if (IsEdit(*control) && code == EN_CHANGE && !settingText_) {
        // The user typed, pasted or cut: the edit's change handler runs.
        Commands().Run(*control);
    }
}

// --- Window --------------------------------------------------------------------

HWND TfMain::EditOf(ControlId edit) const {
    if (!IsEdit(edit)) {
        throw std::invalid_argument(std::string(ControlName(edit)) + " is not an edit");
    }
    return Control(edit);
}

LinePane& TfMain::Pane(ControlId pane) const {
    if (!IsPane(pane)) {
        throw std::invalid_argument(std::string(ControlName(pane)) + " is not a pane");
    }
    return *panes_[static_cast<std::size_t>(PaneIndex(pane))];
}

// The pane's own entries (copy, select all), a separator, then the form's
// entries of the pane's menu, disabled as the commands left them, and where
// the pane has it the submenu of the folders opened last. The chosen entry
// runs once the menu has closed and the pane's right click has been handled
// (RunPaneMenuEntry); a form entry through the dispatcher, like a button.
bool TfMain::ShowPaneMenu(HWND from, LPARAM at) {
    for (const PaneMenu& paneMenu : PaneMenus()) {
        if (Control(paneMenu.pane) != from) {
            continue;
        }
        const HMENU menu = BuildPaneMenu(paneMenu.pane);
        if (!menu) {
            return false;
        }
        POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
        if (at == -1) {
            // From the keyboard (Shift+F10, the menu key): at the pane's corner.
            RECT rect;
            GetWindowRect(from, &rect);
            point = {rect.left + 8, rect.top + 8};
        }
        const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                          point.x, point.y, 0, window_, nullptr);
        DestroyMenu(menu);
        RunPaneMenuEntry(paneMenu.pane, static_cast<UINT>(std::max(chosen, 0)));
        return true;
    }
    return false;
}

HMENU TfMain::BuildPaneMenu(ControlId paneId) {
    const PaneMenu* paneMenu = PaneMenuOf(paneId);
    if (paneMenu == nullptr) {
        throw std::invalid_argument(std::string(ControlName(paneId)) + " has no context menu");
    }
    LinePane& pane = Pane(paneId);
    const HMENU menu = CreatePopupMenu();
    if (!menu) {
        return nullptr;
    }
    const UINT copyState = pane.SelectedText().empty() ? MF_GRAYED : MF_ENABLED;
    AppendMenuW(menu, MF_STRING | copyState, kCopyEntry, L"Копировать\tCtrl+C");
    AppendMenuW(menu, MF_STRING, kSelectAllEntry, L"Выделить всё\tCtrl+A");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (const ControlId item : paneMenu->items) {
        const UINT state = IsEnabled(item) ? MF_ENABLED : MF_GRAYED;
        AppendMenuW(menu, MF_STRING | state, static_cast<UINT_PTR>(IdOf(item)),
                    WideFromUtf8Lenient(FormControlOf(item).text).c_str());
    }
    menuFolders_.clear();
    if (paneMenu->recentFolders) {
        // Read now: another window of the program may have opened a folder.
        menuFolders_ = Commands().RecentFolders();
        const HMENU folders = CreatePopupMenu();
        for (std::size_t i = 0; i < menuFolders_.size(); ++i) {
            AppendMenuW(folders, MF_STRING | (menuFolders_[i].present ? MF_ENABLED : MF_GRAYED),
                        kFirstRecentFolderEntry + i,
                        WideFromUtf8Lenient(RecentFolderEntryText(menuFolders_[i].path)).c_str());
        }
        AppendMenuW(menu, MF_POPUP | (menuFolders_.empty() ? MF_GRAYED : MF_ENABLED),
                    reinterpret_cast<UINT_PTR>(folders),
                    WideFromUtf8Lenient(kRecentFoldersText).c_str());
    }
    return menu;
}

void TfMain::RunPaneMenuEntry(ControlId paneId, UINT entry) {
    LinePane& pane = Pane(paneId);
    if (entry == kCopyEntry) {
        SendMessageW(pane.Handle(), WM_COPY, 0, 0);
    } else if (entry == kSelectAllEntry) {
        pane.SelectAll();
    } else if (entry >= kFirstRecentFolderEntry &&
               entry - kFirstRecentFolderEntry < menuFolders_.size()) {
        // The path kept with the choice: the next menu built replaces the list.
        std::string path = menuFolders_[entry - kFirstRecentFolderEntry].path;
        RunOnceMenuClosed([this, path = std::move(path)] { Commands().OpenFolder(path); });
    } else if (const std::optional<ControlId> item = ControlOfId(static_cast<int>(entry));
               item && IsMenuItem(*item) && IsEnabled(*item)) {
        RunOnceMenuClosed([this, id = *item] { Commands().Run(id); });
    }
}

void TfMain::RunOnceMenuClosed(Dispatcher::Command command) {
    // Not inside the right click's messages: the menu is shown from the
    // pane's WM_CONTEXTMENU, and a command's boxes and painting would run
    // the message loop, or end the program, with the pane's window
    // procedure still under way.
    menuChoice_ = std::move(command);
    if (window_ == nullptr || !PostMessageW(window_, kRunMenuChoice, 0, 0)) {
        menuChoice_ = nullptr;
    }
}

void TfMain::DropFiles(HDROP drop) {
    std::optional<std::wstring> folder;
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 1) {
        const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
        std::wstring path(static_cast<std::size_t>(length) + 1, L'\0');
        path.resize(DragQueryFileW(drop, 0, path.data(), length + 1));
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            folder = std::move(path);
        }
    }
    DragFinish(drop);
    if (folder) {
        Commands().OpenFolder(Utf8FromWide(*folder));
    }
}

void TfMain::EnableControl(ControlId control, bool enabled) {
    const HWND window = Control(control);
    // A command that disables the focused control (a button disabling
    // itself) moves the focus on, so the keyboard still works.
    const bool hadFocus = !enabled && GetFocus() == window;
    EnableWindow(window, enabled ? TRUE : FALSE);
    if (hadFocus) {
        SetFocus(GetNextDlgTabItem(window_, window, FALSE));
    }
}

void TfMain::FocusControl(ControlId control) {
    if (IsMenuItem(control) || !IsWindowEnabled(Control(control))) {
        return;
    }
    SetFocus(Control(control));
    if (IsEdit(control)) {
        // As the dialog manager selects an edit reached by Tab.
        SendMessageW(Control(control), EM_SETSEL, 0, -1);
    }
}

bool TfMain::IsControlEnabled(ControlId control) const {
    return IsWindowEnabled(Control(control)) != FALSE;
}

std::string TfMain::Text(ControlId edit) const {
    const HWND field = EditOf(edit);
    const int length = GetWindowTextLengthW(field);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(field, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return Utf8FromWide(text);
}

void TfMain::SetText(ControlId edit, std::string_view text) {
    const HWND field = EditOf(edit);
    const int maxLength = FormControlOf(edit).maxLength;
    const std::string kept = maxLength > 0 ? CutToCharacters(text, maxLength) : std::string(text);
    if (kept == Text(edit)) {
        return;
    }
    {
        // The change handler is run here rather than from EN_CHANGE, so
        // that a run-time error in it passes up to the command that set the
        // text without unwinding through the window procedure.
        settingText_ = true;
        SetWindowTextW(field, WideFromUtf8Lenient(kept).c_str());
        settingText_ = false;
    }
    Commands().Run(edit);
}

bool TfMain::ScheduleShowPending() {
    return window_ != nullptr && PostMessageW(window_, kShowPendingLines, 0, 0) != 0;
}

void TfMain::KeepPainting() {
    if (window_ != nullptr) {
        painting_.KeepPainting();
    }
}

void TfMain::PaintNow() {
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
}

void TfMain::SetPaneEditable(ControlId pane, bool editable) {
    Pane(pane).SetEditable(editable);
}

bool TfMain::IsPaneEditable(ControlId pane) const {
    return Pane(pane).IsEditable();
}

void TfMain::ShowInformation(BoxRole role, std::string_view text) {
    RequireBoxRole(role);  // the window shows every role alike
    boxes_.Information(window_, WideFromUtf8Lenient(text));
}

bool TfMain::AskQuestion(std::string_view text, std::string_view caption) {
    return boxes_.Question(window_, WideFromUtf8Lenient(text), WideFromUtf8Lenient(caption));
}

ErrorBoxAnswer TfMain::ShowErrorBox(std::string_view text) {
    return boxes_.Error(window_, WideFromUtf8Lenient(text));
}

void TfMain::EndProgram() {
    if (window_) {
        DestroyWindow(window_);
    }
}

bool TfMain::OpenInViewer(std::string_view fullPath) {
    // The program the user's system keeps for the kind of file.
    const HINSTANCE started = ShellExecuteW(window_, L"open", WideFromUtf8Lenient(fullPath).c_str(),
                                            nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(started) > 32;
}

std::optional<std::string> TfMain::ChooseFileToOpen(std::string_view caption,
                                                    std::string_view filter,
                                                    std::string_view initial) {
    const std::string pairs = WindowsFileFilter(filter);
    const std::optional<std::wstring> path =
        boxes_.ChooseFileToOpen(window_, WideFromUtf8Lenient(caption),
                                WideFromUtf8Lenient(std::string_view(pairs.data(), pairs.size())),
                                WideFromUtf8Lenient(initial));
    if (!path) {
        return std::nullopt;
    }
    return Utf8FromWide(*path);
}

std::optional<std::string> TfMain::ChooseFolder(std::string_view caption,
                                                std::string_view initial) {
    const std::optional<std::wstring> path =
        boxes_.ChooseFolder(window_, WideFromUtf8Lenient(caption), WideFromUtf8Lenient(initial));
    if (!path) {
        return std::nullopt;
    }
    return Utf8FromWide(*path);
}

void TfMain::ShowWorkingFolder(std::string_view fullPath) {
    SetWindowTextW(window_, WideFromUtf8Lenient(CaptionWithFolder(fullPath)).c_str());
    std::wstring tip = WideFromUtf8Lenient(FolderToolTip(fullPath));
    const bool made = toolTips_ != nullptr;
    if (!made) {
        INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&classes);
        toolTips_ =
            CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!toolTips_) {
            return;  // the caption says it all the same
        }
    }
    for (const ControlId control : kFolderToolTipControls) {
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(Control(control));
        tool.lpszText = tip.data();
        SendMessageW(toolTips_, made ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0,
                     reinterpret_cast<LPARAM>(&tool));
    }
}

std::optional<std::string> TfMain::AskText(std::string_view prompt, std::string_view caption,
                                           std::string_view initial) {
    const std::optional<std::wstring> text =
        boxes_.AskText(window_, WideFromUtf8Lenient(prompt), WideFromUtf8Lenient(caption),
                       WideFromUtf8Lenient(initial));
    if (!text) {
        return std::nullopt;
    }
    return Utf8FromWide(*text);
}

void TfMain::SetRightLayout(RightLayout layout) {
    layout_ = layout;
    PlaceControls();
}

}  // namespace vemra::win32
