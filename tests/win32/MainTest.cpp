#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BuiltMenu.h"
#include "WindowFixture.h"
#include "errors/RunTimeError.h"
#include "numbers/RegionalSeparators.h"
#include "text/WideText.h"
#include "win32/Dpi.h"
#include "win32/WindowFonts.h"
#include "window/FormDefinition.h"

namespace vemra::win32 {
namespace {

using Lines = std::vector<std::string>;

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

RECT RectOf(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

std::string WindowText(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return Utf8FromWide(text);
}

using NativeWindowTest = WindowFixture;

TEST_F(NativeWindowTest, EveryControlAtItsPlaceAtOneHundredPercent) {
    ASSERT_EQ(fMain().Scale(), 1.0) << "the test display runs at 96 dots per inch";
    RECT client;
    GetClientRect(fMain().Handle(), &client);
    EXPECT_EQ(client.right, kClientWidth);
    EXPECT_EQ(client.bottom, kClientHeight);
    for (const FormControl& row : FormControls()) {
        const ControlGeometry& g = row.geometry;
        const RECT expected = RectOf(g.left, g.top, g.width, g.height);
        const RECT actual = ClientRectOf(fMain().Named(row.name));
        EXPECT_TRUE(SameRect(actual, expected))
            << row.name << ": " << Show(actual) << " instead of " << Show(expected);
        if (row.kind == ControlKind::Label || row.kind == ControlKind::Button ||
            row.kind == ControlKind::CloseButton) {
            EXPECT_EQ(WindowText(fMain().Named(row.name)), row.text) << row.name;
        }
    }
    EXPECT_EQ(WindowText(fMain().Handle()), WindowCaption());
}

TEST_F(NativeWindowTest, FixedSizeCentredWindow) {
    const LONG_PTR style = GetWindowLongPtrW(fMain().Handle(), GWL_STYLE);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU);  // the close box
    RECT frame;
    GetWindowRect(fMain().Handle(), &frame);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(fMain().Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1);
    EXPECT_LE(std::abs((frame.top - work.top) - (work.bottom - frame.bottom)), 1);
}

TEST_F(NativeWindowTest, EditsKeepTheirLengthAndAlignment) {
    for (const FormControl& row : FormControls()) {
        if (row.kind != ControlKind::Edit) {
            continue;
        }
        const HWND edit = fMain().Named(row.name);
        const LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE);
        EXPECT_EQ((style & ES_RIGHT) != 0, row.rightAligned) << row.name;
        const auto limit = static_cast<int>(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0));
        if (row.maxLength > 0) {
            EXPECT_EQ(limit, row.maxLength) << row.name;
        } else {
            EXPECT_GT(limit, 1000) << row.name;
        }
    }
}

TEST_F(NativeWindowTest, TabOrderFollowsTheForm) {
    // The controls that take the focus, in the form's keyboard order.
    std::vector<std::pair<int, std::string_view>> expected;
    for (const FormControl& row : FormControls()) {
        const HWND control = fMain().Named(row.name);
        if (row.kind != ControlKind::Label && IsWindowEnabled(control)) {
            expected.emplace_back(row.tabOrder, row.name);
        }
    }
    std::sort(expected.begin(), expected.end());
    HWND at = fMain().Control(ControlId::Button1);
    for (std::size_t i = 1; i <= expected.size(); ++i) {
        at = GetNextDlgTabItem(fMain().Handle(), at, FALSE);
        const std::string_view want = expected[i % expected.size()].second;
        ASSERT_EQ(at, fMain().Named(want)) << "step " << i << " should reach " << want;
    }
}

TEST_F(NativeWindowTest, LayoutsOfTheRightHandArea) {
    const HWND memo3 = fMain().Control(ControlId::Memo3);
    const HWND label6 = fMain().Named("Label6");
    // The topmost control at the centre of another one.
    auto topAt = [this](HWND under) {
        const RECT rect = ClientRectOf(under);
        const POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        return ChildWindowFromPointEx(fMain().Handle(), centre, CWP_SKIPINVISIBLE);
    };
    const HWND button11 = fMain().Control(ControlId::Button11);
    const HWND edit6 = fMain().Control(ControlId::Edit6);
    const HWND edit13 = fMain().Control(ControlId::Edit13);
    const HWND label9 = fMain().Named("Label9");

    EXPECT_TRUE(SameRect(ClientRectOf(memo3), RectOf(519, 50, 774, 500)));
    EXPECT_TRUE(SameRect(ClientRectOf(label6), RectOf(517, 36, 754, 13)));
    EXPECT_EQ(topAt(button11), memo3);
    EXPECT_EQ(topAt(edit6), memo3);
    EXPECT_EQ(topAt(edit13), memo3);
    EXPECT_EQ(topAt(label9), label6);

    fMain().SetRightLayout(RightLayout::ProjectData);
    EXPECT_EQ(fMain().CurrentRightLayout(), RightLayout::ProjectData);
    EXPECT_TRUE(SameRect(ClientRectOf(memo3), RectOf(519, 200, 774, 250)));
    EXPECT_TRUE(SameRect(ClientRectOf(label6), RectOf(517, 185, 754, 13)));
    for (const HWND uncovered : {button11, edit6, edit13, label9}) {
        EXPECT_EQ(topAt(uncovered), uncovered);
    }

    fMain().SetRightLayout(RightLayout::Listing);
    EXPECT_TRUE(SameRect(ClientRectOf(memo3), RectOf(519, 50, 774, 500)));
    EXPECT_TRUE(SameRect(ClientRectOf(label6), RectOf(517, 36, 754, 13)));
}

TEST_F(NativeWindowTest, Label6IsOpaque) {
    const HDC dc = GetDC(fMain().Handle());
    auto brushFor = [this, dc](HWND label) {
        return SendMessageW(fMain().Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                            reinterpret_cast<LPARAM>(label));
    };
    EXPECT_EQ(brushFor(fMain().Named("Label6")),
              reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_SCROLLBAR)));
    EXPECT_NE(brushFor(fMain().Named("Label9")),
              reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_SCROLLBAR)));
    ReleaseDC(fMain().Handle(), dc);
}

TEST_F(NativeWindowTest, PanesUseAFixedPitchFontAndBothScrollBars) {
    for (const ControlId id : {ControlId::Memo1, ControlId::Memo2, ControlId::Memo3}) {
        const HWND pane = fMain().Control(id);
        const LONG_PTR style = GetWindowLongPtrW(pane, GWL_STYLE);
        EXPECT_TRUE(style & WS_VSCROLL) << ControlName(id);
        EXPECT_TRUE(style & WS_HSCROLL) << ControlName(id);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(pane, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        const HDC dc = GetDC(pane);
        const HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICW metrics = {};
        GetTextMetricsW(dc, &metrics);
        SIZE narrow = {};
        SIZE wide = {};
        GetTextExtentPoint32W(dc, L"iiiiiiiiii", 10, &narrow);
        GetTextExtentPoint32W(dc, L"ШШШШШШШШШШ", 10, &wide);
        SelectObject(dc, old);
        ReleaseDC(pane, dc);
        EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 11) << ControlName(id);
        // Columns line up: a narrow and a wide letter take the same room.
        EXPECT_EQ(narrow.cx, wide.cx) << ControlName(id);
    }
}

TEST_F(NativeWindowTest, Memo2IsEditedInAnEditControlAndReadBack) {
    fMain().SetLines(ControlId::Memo2, {"pp2222", "pp1111 56 25 48"});
    fMain().SetReadOnly(ControlId::Memo2, false);
    EXPECT_FALSE(fMain().IsReadOnly(ControlId::Memo2));
    const HWND editor = fMain().Pane(ControlId::Memo2).Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(WindowText(editor), "pp2222\r\npp1111 56 25 48\r\n");
    // What the user types counts, also a last line without a line end.
    SetWindowTextW(editor, L"a\r\nb");
    EXPECT_EQ(fMain().Lines(ControlId::Memo2), (Lines{"a", "b"}));
    fMain().AddLine(ControlId::Memo2, "c");
    EXPECT_EQ(fMain().Lines(ControlId::Memo2), (Lines{"a", "b", "c"}));
    fMain().SetReadOnly(ControlId::Memo2, true);
    EXPECT_TRUE(fMain().IsReadOnly(ControlId::Memo2));
    EXPECT_EQ(fMain().Pane(ControlId::Memo2).Editor(), nullptr);
    EXPECT_EQ(fMain().Lines(ControlId::Memo2), (Lines{"a", "b", "c"}));
}

TEST_F(NativeWindowTest, LinesAreSelectedAndCopied) {
    LinePane& pane = fMain().Pane(ControlId::Memo1);
    fMain().SetLines(ControlId::Memo1, {"     2", "Helen  588240.000", "BazaQRX0 593500.000"});
    const HWND window = pane.Handle();
    TEXTMETRICW metrics = {};
    const HDC dc = GetDC(window);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    // A click on the second line, a Shift+click on the third.
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, metrics.tmHeight + 2));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, metrics.tmHeight + 2));
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT,
                 MAKELPARAM(5, 2 * metrics.tmHeight + 2));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 2 * metrics.tmHeight + 2));
    EXPECT_EQ(pane.SelectedText(), "Helen  588240.000\r\nBazaQRX0 593500.000");

    pane.SelectAll();
    SendMessageW(window, WM_COPY, 0, 0);
    ASSERT_TRUE(OpenClipboard(fMain().Handle()));
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    const std::wstring copied = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(copied, L"     2\r\nHelen  588240.000\r\nBazaQRX0 593500.000");
}

TEST_F(NativeWindowTest, ALargeListingLoadsAtOnce) {
    // The listing of a 100 000-point traverse: six lines a point, about 85
    // bytes a line (50 MB).
    const std::string line =
        "      T12345   232 31 48.0    2.69   45 12 33.1     125.122    -88.165    88.781  "
        "  593669.632";
    Lines listing(600000, line);
    const auto start = std::chrono::steady_clock::now();
    fMain().SetLines(ControlId::Memo3, std::move(listing));
    const auto loaded = std::chrono::steady_clock::now();
    SendMessageW(fMain().Control(ControlId::Memo3), WM_VSCROLL, SB_BOTTOM, 0);
    UpdateWindow(fMain().Handle());
    const auto drawn = std::chrono::steady_clock::now();
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    const auto loadMs = duration_cast<milliseconds>(loaded - start).count();
    const auto drawMs = duration_cast<milliseconds>(drawn - loaded).count();
    RecordProperty("load_ms", static_cast<int>(loadMs));
    RecordProperty("scroll_and_draw_ms", static_cast<int>(drawMs));
    std::cout << "600 000 lines: loaded in " << loadMs << " ms, scrolled to the end and drawn in "
              << drawMs << " ms\n";
    EXPECT_EQ(fMain().Lines(ControlId::Memo3).size(), 600000u);
    EXPECT_GT(fMain().Pane(ControlId::Memo3).TopLine(), 590000u);
}

// A long command keeps the window painting at every leg. Every 100 ms the
// window then handles its paint messages, and only those: a click waits in
// the queue, and a request to close (sent here from another thread, as
// another program would) is refused until the command has ended.
TEST_F(NativeWindowTest, PaintsDuringALongCommandAndNothingElse) {
    const HWND handle = fMain().Handle();
    const HWND button = fMain().Control(ControlId::Button1);
    constexpr UINT kWaiting = WM_APP + 7;
    PostMessageW(handle, kWaiting, 0, 0);
    InvalidateRect(handle, nullptr, TRUE);
    InvalidateRect(button, nullptr, TRUE);
    const HANDLE closer = CreateThread(
        nullptr, 0,
        [](void* window) -> DWORD {
            SendMessageW(static_cast<HWND>(window), WM_CLOSE, 0, 0);
            return 0;
        },
        handle, 0, nullptr);
    ASSERT_NE(closer, nullptr);
    Sleep(150);

    fMain().SetPointCount(7);
    fMain().KeepPainting();
    EXPECT_EQ(WaitForSingleObject(closer, 5000), WAIT_OBJECT_0);
    CloseHandle(closer);

    RECT update;
    EXPECT_FALSE(GetUpdateRect(handle, &update, FALSE));
    EXPECT_FALSE(GetUpdateRect(button, &update, FALSE));
    EXPECT_EQ(fMain().PointCount(), 7);
    EXPECT_TRUE(IsWindow(handle));
    MSG waiting;
    EXPECT_TRUE(PeekMessageW(&waiting, handle, kWaiting, kWaiting, PM_REMOVE));
    // Within 100 ms of that, a second leg paints nothing.
    InvalidateRect(button, nullptr, TRUE);
    fMain().KeepPainting();
    EXPECT_TRUE(GetUpdateRect(button, &update, FALSE));
    Pump();
}

// The click's notification sent to the window as the system sends it runs
// the command only for an enabled button.
// A command chosen from a pane's menu runs once the message loop turns, not
// inside the pane's right click (the menu is shown from the pane's
// WM_CONTEXTMENU): its boxes and its painting run the message loop, and a
// Cancel in its error box ends the program, with the pane's window procedure
// still under way. A button the command presses in code still runs at once.
TEST_F(NativeWindowTest, APaneMenuCommandRunsWhenTheMessageLoopTurns) {
    struct Case {
        ControlId pane;
        std::string entry;  // a form item's text; empty: the first recent folder
    };
    const Case cases[] = {
        {ControlId::Memo2, "Импорт измерений тахеометра…"},
        {ControlId::Memo1, "Открыть папку объекта…"},
        {ControlId::Memo3, "Система ходов (Thsys.txt)"},
        {ControlId::Memo1, ""},
        {ControlId::Memo2, ""},
    };
    std::vector<std::string> log;
    bool choosing = false;
    const auto command = [this, &log, &choosing] {
        log.push_back(choosing ? "chosen, inside the choice" : "chosen");
        fMain().KeepPainting();  // paints at once
        fMain().Press(ControlId::Button1);
        log.push_back("done");
    };
    fMain().Commands().Bind(ControlId::Button1, [&log] { log.push_back("pressed"); });
    fMain().Commands().BindFolders(
        [] {
            return std::vector<RecentFolder>{{"C:\\А", true}};
        },
        [&command](const std::string&) { command(); });
    for (const ControlId item :
         {ControlId::MenuItem5, ControlId::MenuItem8, ControlId::MenuItem6}) {
        fMain().Commands().Bind(item, command);
    }
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(ControlName(test.pane)) + " " + test.entry);
        log.clear();
        UINT entry = 0;
        {
            const BuiltMenu menu(fMain(), test.pane);
            const HMENU from = test.entry.empty() ? menu.RecentFolders() : menu.Handle();
            ASSERT_TRUE(from);
            const int at = test.entry.empty() ? 0 : BuiltMenu::At(from, test.entry);
            ASSERT_GE(at, 0);
            ASSERT_FALSE(BuiltMenu::Grayed(from, at));
            entry = GetMenuItemID(from, at);
        }
        choosing = true;
        fMain().RunPaneMenuEntry(test.pane, entry);
        choosing = false;
        EXPECT_TRUE(log.empty());
        Pump();
        EXPECT_EQ(log, (std::vector<std::string>{"chosen", "pressed", "done"}));
    }
    fMain().Commands().BindFolders(nullptr, nullptr);
}

namespace {

// In the modal loop of a tracked popup menu: posts the keys (the timer's
// identifier points to them) to the menu once it is shown.
void CALLBACK PressMenuKeys(HWND window, UINT, UINT_PTR keys, DWORD) {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    if (menu == nullptr || !IsWindowVisible(menu)) {
        return;  // not yet shown: the next tick
    }
    KillTimer(window, keys);
    for (const WPARAM key : *reinterpret_cast<const std::vector<WPARAM>*>(keys)) {
        PostMessageW(menu, WM_KEYDOWN, key, 0);
    }
}

}  // namespace

// The same with the user's right click on the pane and the menu the system
// tracks, the entry chosen with the keyboard: the last entry of the
// listing's menu, the one before the submenu on the sheet's, the first
// recent folder on the catalog's.
TEST_F(NativeWindowTest, ARightClickedPaneMenuRunsItsCommandAfterTheClick) {
    struct Case {
        ControlId pane;
        std::optional<ControlId> item;  // none: the recent folder's opener
        std::vector<WPARAM> keys;
    };
    const Case cases[] = {
        {ControlId::Memo3, ControlId::MenuItem10, {VK_UP, VK_RETURN}},
        {ControlId::Memo2, ControlId::MenuItem8, {VK_UP, VK_UP, VK_RETURN}},
        {ControlId::Memo1, std::nullopt, {VK_UP, VK_RIGHT, VK_RETURN}},
    };
    std::vector<std::string> log;
    bool clicking = false;
    const auto command = [this, &log, &clicking] {
        log.push_back(clicking ? "chosen, inside the click" : "chosen");
        fMain().KeepPainting();  // paints at once
        log.push_back("done");
    };
    fMain().Commands().BindFolders(
        [] {
            return std::vector<RecentFolder>{{"C:\\А", true}};
        },
        [&command](const std::string&) { command(); });
    for (const Case& test : cases) {
        SCOPED_TRACE(ControlName(test.pane));
        log.clear();
        if (test.item) {
            fMain().Commands().Bind(*test.item, command);
        }
        const HWND pane = fMain().Control(test.pane);
        ASSERT_NE(SetTimer(pane, reinterpret_cast<UINT_PTR>(&test.keys), 20, PressMenuKeys), 0u);
        clicking = true;
        SendMessageW(pane, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 20));
        SendMessageW(pane, WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
        clicking = false;
        KillTimer(pane, reinterpret_cast<UINT_PTR>(&test.keys));
        Pump();
        EXPECT_EQ(log, (std::vector<std::string>{"chosen", "done"}));
        if (test.item) {
            fMain().Commands().Bind(*test.item, nullptr);
        }
    }
    fMain().Commands().BindFolders(nullptr, nullptr);
}

TEST_F(NativeWindowTest, ClickNotificationsRunOnlyEnabledButtons) {
    int runs = 0;
    fMain().Commands().Bind(ControlId::Button1, [&runs] { ++runs; });
    ClickByCommand(ControlId::Button1);
    EXPECT_EQ(runs, 1);
    int disabledRuns = 0;
    fMain().Commands().Bind(ControlId::Button18, [&disabledRuns] { ++disabledRuns; });
    ClickByCommand(ControlId::Button18);
    EXPECT_EQ(disabledRuns, 0);
}

TEST_F(NativeWindowTest, AnInformationBoxWithoutARoleIsAProgrammingError) {
    EXPECT_THROW(fMain().ShowInformation(static_cast<BoxRole>(7), "?"), std::invalid_argument);
}

}  // namespace
}  // namespace vemra::win32

namespace vemra::win32 {
namespace {

TEST_F(NativeWindowTest, EveryCaptionFitsItsControl) {
    for (const FormControl& row : FormControls()) {
        if (row.kind != ControlKind::Label && row.kind != ControlKind::Button &&
            row.kind != ControlKind::CloseButton) {
            continue;
        }
        const HWND control = fMain().Named(row.name);
        const HDC dc = GetDC(control);
        const HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        const std::wstring caption = WideFromUtf8Lenient(row.text);
        SIZE size = {};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(control, dc);
        RECT client;
        GetClientRect(control, &client);
        const int room = client.right - (row.kind == ControlKind::Label ? 0 : kButtonMargin);
        EXPECT_LE(size.cx, room) << row.name << " in " << Utf8FromWide(face);
    }
}

}  // namespace
}  // namespace vemra::win32

namespace vemra::win32 {
namespace {

TEST_F(NativeWindowTest, MovedToAMonitorOfAnotherScaleTheFormScalesAndStillFits) {
    RECT suggested;
    GetWindowRect(fMain().Handle(), &suggested);
    SendMessageW(fMain().Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    const double scale = fMain().Scale();
    EXPECT_GT(scale, 1.0);
    EXPECT_LE(scale, 1.5);
    RECT client;
    GetClientRect(fMain().Handle(), &client);
    EXPECT_EQ(client.right, Scaled(kClientWidth, scale));
    EXPECT_EQ(client.bottom, Scaled(kClientHeight, scale));
    const RECT memo3 = ClientRectOf(fMain().Control(ControlId::Memo3));
    EXPECT_TRUE(SameRect(memo3, ScaledRect({519, 50, 774, 500}, scale))) << Show(memo3);
    RECT frame;
    GetWindowRect(fMain().Handle(), &frame);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(fMain().Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    EXPECT_LE(frame.right - frame.left, monitor.rcWork.right - monitor.rcWork.left);
    EXPECT_LE(frame.bottom - frame.top, monitor.rcWork.bottom - monitor.rcWork.top);

    // Back on a monitor at 100 %: the form's own pixels again.
    SendMessageW(fMain().Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(fMain().Scale(), 1.0);
    EXPECT_TRUE(
        SameRect(ClientRectOf(fMain().Control(ControlId::Memo3)), RectOf(519, 50, 774, 500)));
}

}  // namespace
}  // namespace vemra::win32

namespace vemra::win32 {
namespace {

// The catalog pane shows a normalised record whole, its H column too,
// without scrolling sideways, at every scale of the form.
TEST_F(NativeWindowTest, TheCatalogPaneShowsANormalisedRecordWhole) {
    const Lines catalog = {"     2", "   Helen 588240.000 2254100.000   325.000",
                           "  pp1111 593718.950 2324953.470 12345.123"};
    RECT suggested;
    GetWindowRect(fMain().Handle(), &suggested);
    for (const WORD dpi : {96, 120, 144, 96}) {
        SendMessageW(fMain().Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        fMain().SetLines(ControlId::Memo1, catalog);
        Pump();
        SCROLLINFO sideways = {};
        sideways.cbSize = sizeof sideways;
        sideways.fMask = SIF_ALL;
        GetScrollInfo(fMain().Control(ControlId::Memo1), SB_HORZ, &sideways);
        EXPECT_LE(sideways.nMax + 1, static_cast<int>(sideways.nPage))
            << "at " << dpi << " dpi: " << sideways.nPage << " columns in view";
    }
    EXPECT_TRUE(SameRect(ClientRectOf(fMain().Control(ControlId::Memo1)), RectOf(1, 50, 299, 390)));
}

TEST_F(NativeWindowTest, DisablingTheFocusedButtonMovesTheFocusOn) {
    SetFocus(fMain().Control(ControlId::Button2));
    ASSERT_EQ(GetFocus(), fMain().Control(ControlId::Button2));
    fMain().SetEnabled(ControlId::Button2, false);
    EXPECT_EQ(GetFocus(), fMain().Control(ControlId::Button3));
}

}  // namespace
}  // namespace vemra::win32
