#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "ScriptedNativeBoxes.h"
#include "win32/Main.h"

namespace vemra::win32 {

// A shown main window with scripted boxes; its destruction ends no message
// loop, so one test program holds many windows in turn.
class WindowFixture : public ::testing::Test {
  protected:
    WindowFixture() : window_(std::make_unique<TfMain>(boxes_, false)) {
        window_->Show(SW_SHOWNOACTIVATE);
        Pump();
    }

    TfMain& fMain() { return *window_; }

    // A click as the user's mouse gives it: the button itself reports it.
    void Click(ControlId button) {
        SendMessageW(fMain().Control(button), BM_CLICK, 0, 0);
        Pump();
    }
    // The click's notification straight to the window, as the system sends it.
    void ClickByCommand(ControlId button) {
        const HWND control = fMain().Control(button);
        SendMessageW(fMain().Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                     reinterpret_cast<LPARAM>(control));
        Pump();
    }
    // Characters typed into an edit, one message each as the keyboard gives.
    void Type(ControlId edit, const wchar_t* text) {
        for (; *text; ++text) {
            SendMessageW(fMain().Control(edit), WM_CHAR, *text, 1);
        }
    }
    // A control's rectangle in the client area of the main window.
    RECT ClientRectOf(HWND control) {
        RECT rect;
        GetWindowRect(control, &rect);
        MapWindowPoints(nullptr, fMain().Handle(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    static void Pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    ScriptedNativeBoxes boxes_;
    std::unique_ptr<TfMain> window_;
};

}  // namespace vemra::win32
