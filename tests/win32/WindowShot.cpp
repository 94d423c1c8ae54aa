// Shows the main window in its start state (or, with "project-data", in the
// project data layout; with "selection FILE", a listing of the current folder
// in the listing pane, its last lines selected; with "catalog FILE", a
// catalog of the current folder in the catalog pane; with "folder FOLDER", started
// in FOLDER as the program is with a folder argument, the first button's
// tooltip shown; with "menu A B C", started in A, then B and C opened, the
// catalog pane's context menu open with its submenu of recent folders) and
// saves what the screen shows of it, frame included, as a 24-bit BMP: for
// the screenshots of the documentation (scripts/windows-screenshot.sh). Not
// a test.

#include <windows.h>
// After windows.h, whose types it uses.
#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/RegisterCommands.h"
#include "files/LocalFileSystem.h"
#include "files/WorkingFolder.h"
#include "text/WideText.h"
#include "win32/Dpi.h"
#include "win32/Main.h"
#include "win32/NativeBoxes.h"
#include "workfolder/FolderCommands.h"

namespace {

// Handles the thread's messages until the time is up, so that the window can paint while the
// program waits. The sleep between rounds keeps the loop from using a whole processor, and can
// make the wait some 20 ms longer than asked.
void PumpFor(DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    while (GetTickCount() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(20);
    }
}

// Copies the pixels from the screen itself, so a window lying over the area is saved with it. True
// means that both headers, the pixels and the closing of the file all succeeded.
bool SaveScreenArea(const RECT& area, const wchar_t* path) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as a BMP file stores it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    // GDI may hold drawing calls back in a batch; the flush completes the copy before bits is read
    // directly.
    GdiFlush();
    // BMP rows are padded to a multiple of 4 bytes: a width of 101 gives 303 bytes of colour and a
    // stride of 304.
    const DWORD stride = ((static_cast<DWORD>(width) * 3 + 3) / 4) * 4;
    const DWORD imageSize = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + imageSize;
    bool saved = false;
    if (FILE* out = _wfopen(path, L"wb")) {
        saved = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
                std::fwrite(bits, imageSize, 1, out) == 1;
        // The close comes first in the expression so that it happens even after a failed write; it
        // can itself fail while writing out buffered data.
        saved = std::fclose(out) == 0 && saved;
    }
    // A bitmap can't be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return saved;
}

// The menu's steps, run by a timer inside the menu's own loop: the last
// entry (the submenu) opened, then the screen saved, then the menu closed.
struct MenuShot {
    const wchar_t* path = nullptr;
    RECT area = {};
    int step = 0;
    bool saved = false;
};
MenuShot menuShot;

void CALLBACK MenuShotStep(HWND, UINT, UINT_PTR, DWORD) {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    switch (menuShot.step++) {
        case 0:
            PostMessageW(menu, WM_KEYDOWN, VK_END, 0);
            PostMessageW(menu, WM_KEYDOWN, VK_RIGHT, 0);
            break;
        case 1:
            menuShot.saved = SaveScreenArea(menuShot.area, menuShot.path);
            break;
        default:
            EndMenu();
            break;
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: vemra_win32_window_shot OUT.bmp [project-data | selection FILE]\n");
        return 64;
    }
    vemra::win32::DeclareDpiAwareness();
    vemra::win32::NativeBoxes boxes;
    vemra::win32::TfMain fMain(boxes, false);
    if (argc > 2 && std::wstring(argv[2]) == L"project-data") {
        fMain.SetRightLayout(vemra::RightLayout::ProjectData);
    }
    fMain.Show(SW_SHOWNORMAL);
    SetForegroundWindow(fMain.Handle());
    PumpFor(1500);
    if (argc > 3 && (std::wstring(argv[2]) == L"folder" || std::wstring(argv[2]) == L"menu")) {
        // The folders opened last are kept beside the pictures.
        vemra::WorkingFolder folder(".");
        const vemra::FolderSettings settings{std::filesystem::current_path() / L"settings"};
        vemra::RegisterCommands(fMain.Commands(), fMain, folder, settings);
        const std::string start = vemra::Utf8FromWide(argv[3]);
        vemra::OpenStartFolder(fMain, folder, settings, {&start, 1});
        for (int i = 4; i < argc; ++i) {
            fMain.Commands().OpenFolder(vemra::Utf8FromWide(argv[i]));
        }
        PumpFor(500);
        if (std::wstring(argv[2]) == L"folder") {
            // The pointer over Button1: its tooltip shows the folder too.
            RECT button;
            GetWindowRect(fMain.Control(vemra::ControlId::Button1), &button);
            SetCursorPos((button.left + button.right) / 2, (button.top + button.bottom) / 2);
            PumpFor(200);
            SendMessageW(fMain.FolderToolTips(), TTM_POPUP, 0, 0);
            PumpFor(700);
        }
        if (std::wstring(argv[2]) == L"menu") {
            // The window's frame, the menus opened over its catalog pane.
            menuShot.path = argv[1];
            GetWindowRect(fMain.Handle(), &menuShot.area);
            SetTimer(nullptr, 0, 700, &MenuShotStep);
            RECT pane;
            GetWindowRect(fMain.Control(vemra::ControlId::Memo1), &pane);
            SendMessageW(fMain.Handle(), WM_CONTEXTMENU,
                         reinterpret_cast<WPARAM>(fMain.Control(vemra::ControlId::Memo1)),
                         MAKELPARAM(pane.left + 60, pane.top + 60));
            return menuShot.saved ? 0 : 1;
        }
        RECT frame;
        GetWindowRect(fMain.Handle(), &frame);
        return SaveScreenArea(frame, argv[1]) ? 0 : 1;
    }
    vemra::LocalFileSystem files(".");
    std::string name;
    for (const wchar_t* c = argc > 3 ? argv[3] : L""; *c; ++c) {
        name += static_cast<char>(*c);  // a plain ASCII name
    }
    if (argc > 3 && std::wstring(argv[2]) == L"catalog") {
        fMain.SetLinesFromFile(vemra::ControlId::Memo1, files, name);
        PumpFor(500);
    }
    if (argc > 3 && std::wstring(argv[2]) == L"selection") {
        const auto start = GetTickCount64();
        fMain.SetLinesFromFile(vemra::ControlId::Memo3, files, name);
        const auto loaded = GetTickCount64();
        PumpFor(1);  // the message loop turns: the pane shows the file
        const auto shown = GetTickCount64();
        std::printf("loaded in %llu ms, shown in %llu ms\n",
                    static_cast<unsigned long long>(loaded - start),
                    static_cast<unsigned long long>(shown - loaded));
        // A click on the third row in view, a Shift+click on the eighth.
        const HWND pane = fMain.Control(vemra::ControlId::Memo3);
        TEXTMETRICW metrics = {};
        const HDC dc = GetDC(pane);
        const HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(pane, WM_GETFONT, 0, 0)));
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(pane, dc);
        const int row = metrics.tmHeight;
        SendMessageW(pane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2 * row + row / 2));
        SendMessageW(pane, WM_LBUTTONUP, 0, MAKELPARAM(5, 2 * row + row / 2));
        SendMessageW(pane, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, 7 * row + row / 2));
        SendMessageW(pane, WM_LBUTTONUP, 0, MAKELPARAM(5, 7 * row + row / 2));
        PumpFor(500);
    }
    RECT frame;
    GetWindowRect(fMain.Handle(), &frame);
    return SaveScreenArea(frame, argv[1]) ? 0 : 1;
}
