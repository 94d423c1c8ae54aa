#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "text/WideText.h"
#include "win32/Main.h"

namespace vemra::win32 {

// A pane's context menu as the window builds it for a right click, read
// without TrackPopupMenu.
class BuiltMenu {
  public:
    BuiltMenu(TfMain& window, ControlId pane) : handle_(window.BuildPaneMenu(pane)) {}
    ~BuiltMenu() { DestroyMenu(handle_); }
    BuiltMenu(const BuiltMenu&) = delete;
    BuiltMenu& operator=(const BuiltMenu&) = delete;

    HMENU Handle() const { return handle_; }

    // An entry's text as the menu holds it (UTF-8; "&&" for one "&").
    static std::string Text(HMENU menu, int position) {
        std::wstring text(32768, L'\0');
        const int length = GetMenuStringW(menu, static_cast<UINT>(position), text.data(),
                                          static_cast<int>(text.size()), MF_BYPOSITION);
        text.resize(static_cast<std::size_t>(std::max(length, 0)));
        return Utf8FromWide(text);
    }
    static bool Grayed(HMENU menu, int position) {
        return (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_GRAYED) != 0;
    }
    // The position of the entry with the text; -1 without one.
    static int At(HMENU menu, std::string_view text) {
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            if (Text(menu, i) == text) {
                return i;
            }
        }
        return -1;
    }
    // The submenu of the folders opened last; null without one.
    HMENU RecentFolders() const {
        const int at = At(handle_, kRecentFoldersText);
        return at < 0 ? nullptr : GetSubMenu(handle_, at);
    }
    bool RecentFoldersGrayed() const { return Grayed(handle_, At(handle_, kRecentFoldersText)); }

  private:
    HMENU handle_;
};

}  // namespace vemra::win32
