#pragma once

#include <windows.h>

namespace vemra::win32 {

// How a window class of the program looks, as RegisterClassExW takes it.
struct WindowClassLook {
    const wchar_t* name;
    UINT style = 0;
    HCURSOR cursor = nullptr;
    HICON icon = nullptr;
    HBRUSH background = nullptr;  // none: the window paints every pixel
};

// A window class whose every window belongs to an object of T: the object
// passed to Create is kept with the window (GWLP_USERDATA) from WM_NCCREATE
// on, and each message from WM_NCCREATE to WM_NCDESTROY goes to
//     LRESULT T::HandleMessage(HWND window, UINT message, WPARAM w, LPARAM l)
// which sees the window's handle with WM_NCCREATE first and answers what it
// does not handle with DefWindowProcW. The messages before WM_NCCREATE
// (WM_GETMINMAXINFO) and any after WM_NCDESTROY get the default answer.
// T may keep HandleMessage private and befriend WindowClass<T>.
template <class T>
class WindowClass {
  public:
    // Registers the class the first time it is called; true when the class
    // is registered. Later calls return the first call's answer.
    static bool Register(const WindowClassLook& look) {
        static const bool registered = [&look] {
            name_ = look.name;
            WNDCLASSEXW windowClass = {};
            windowClass.cbSize = sizeof windowClass;
            windowClass.style = look.style;
            windowClass.lpfnWndProc = &Procedure;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.hCursor = look.cursor;
            windowClass.hIcon = look.icon;
            windowClass.hbrBackground = look.background;
            windowClass.lpszClassName = look.name;
            return RegisterClassExW(&windowClass) != 0;
        }();
        return registered;
    }

    // A window of the class (registered first) for `owner`; null when it
    // could not be made (GetLastError says why).
    static HWND Create(T& owner, DWORD exStyle, const wchar_t* caption, DWORD style, int x, int y,
                       int width, int height, HWND parent, HMENU menu) {
        return CreateWindowExW(exStyle, name_, caption, style, x, y, width, height, parent, menu,
                               GetModuleHandleW(nullptr), &owner);
    }

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
        if (message == WM_NCCREATE) {
            const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(l);
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
        }
        auto* owner = reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!owner) {
            return DefWindowProcW(window, message, w, l);
        }
        if (message == WM_NCDESTROY) {
            // The window's last message: the object hears no more of it.
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        }
        return owner->HandleMessage(window, message, w, l);
    }

    static inline const wchar_t* name_ = nullptr;
};

}  // namespace vemra::win32
