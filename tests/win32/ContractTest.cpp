#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it uses.
#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <memory>

#include "BuiltMenu.h"
#include "ScriptedNativeBoxes.h"
#include "text/WideText.h"
#include "win32/Main.h"
#include "window/FormDefinition.h"
#include "window/WindowContract.h"

namespace vemra::win32 {
namespace {

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The native window under the window contract: clicks and keys as messages
// (BM_CLICK, WM_CHAR), the boxes scripted.
class NativeDriver : public ContractDriver {
  public:
    NativeDriver() : window_(std::make_unique<TfMain>(boxes_, false)) {
        window_->Show(SW_SHOWNOACTIVATE);
        Pump();
        handle_ = window_->Handle();
    }
    Window& Subject() override { return *window_; }
    Dispatcher& Commands() override { return window_->Commands(); }
    // A button is clicked; a menu item is chosen from the first pane's
    // context menu that has it, as the window builds the menu, when the
    // menu shows it enabled.
    void Click(ControlId button) override {
        if (!IsMenuItem(button)) {
            SendMessageW(window_->Control(button), BM_CLICK, 0, 0);
            Pump();
            return;
        }
        for (const PaneMenu& paneMenu : PaneMenus()) {
            for (const ControlId item : paneMenu.items) {
                if (item == button) {
                    const BuiltMenu menu(*window_, paneMenu.pane);
                    const int at = BuiltMenu::At(menu.Handle(), FormControlOf(button).text);
                    ASSERT_GE(at, 0) << ControlName(button) << " is not in the menu built";
                    if (!BuiltMenu::Grayed(menu.Handle(), at)) {
                        window_->RunPaneMenuEntry(paneMenu.pane, GetMenuItemID(menu.Handle(), at));
                    }
                    Pump();
                    return;
                }
            }
        }
        ADD_FAILURE() << ControlName(button) << " is in no pane's menu";
    }
    // At the end of the edit's text: the caret goes there first.
    void Type(ControlId edit, std::string_view characters) override {
        const LRESULT end = SendMessageW(window_->Control(edit), WM_GETTEXTLENGTH, 0, 0);
        SendMessageW(window_->Control(edit), EM_SETSEL, static_cast<WPARAM>(end), end);
        for (const wchar_t key : WideFromUtf8Lenient(characters)) {
            SendMessageW(window_->Control(edit), WM_CHAR, key, 1);
        }
    }
    bool IsOpen() override { return IsWindow(handle_) != FALSE; }
    std::optional<ControlId> FocusedControl() override {
        const HWND focused = GetFocus();
        for (std::size_t i = 0; i < kControlCount; ++i) {
            const auto control = static_cast<ControlId>(i);
            if ((IsButton(control) || IsEdit(control)) && window_->Control(control) == focused) {
                return control;
            }
        }
        return std::nullopt;
    }
    std::string SelectedText(ControlId edit) override {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(window_->Control(edit), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        const std::wstring text = WideFromUtf8Lenient(TextOf(window_->Control(edit)));
        return end > start && end <= text.size() ? Utf8FromWide(text.substr(start, end - start))
                                                 : std::string();
    }
    void AnswerQuestion(bool yes) override { boxes_.questionAnswers.push_back(yes); }
    void AnswerErrorBox(ErrorBoxAnswer answer) override { boxes_.errorAnswers.push_back(answer); }
    // --- The object folders ---------------------------------------------
    void AnswerFolderDialog(std::optional<std::string> path) override {
        boxes_.folderAnswers.push_back(path ? WideFromUtf8Lenient(*path) : std::wstring());
    }
    std::string Caption() override { return TextOf(handle_); }
    // The text the window's tooltip control holds for the control.
    std::string ToolTip(ControlId control) override {
        const HWND tips = window_->FolderToolTips();
        if (!tips) {
            return {};
        }
        std::wstring text(32768, L'\0');
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof tool;
        tool.hwnd = handle_;
        tool.uId = reinterpret_cast<UINT_PTR>(window_->Control(control));
        tool.lpszText = text.data();
        SendMessageW(tips, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
        text.resize(wcslen(text.c_str()));
        return Utf8FromWide(text);
    }
    bool RecentFolderMenuEnabled(ControlId pane) override {
        const BuiltMenu menu(*window_, pane);
        return menu.RecentFolders() && !menu.RecentFoldersGrayed();
    }
    std::vector<RecentFolder> RecentFolderMenu(ControlId pane) override {
        const BuiltMenu menu(*window_, pane);
        std::vector<RecentFolder> entries;
        const HMENU folders = menu.RecentFolders();
        for (int i = 0; folders && i < GetMenuItemCount(folders); ++i) {
            // "&&" stands for one "&" in a menu's text.
            std::string text = BuiltMenu::Text(folders, i);
            for (std::size_t amp = text.find("&&"); amp != std::string::npos;
                 amp = text.find("&&", amp + 1)) {
                text.erase(amp, 1);
            }
            entries.push_back({text, !BuiltMenu::Grayed(folders, i)});
        }
        return entries;
    }
    // Only an entry the user can reach: the submenu and the entry enabled.
    void ChooseRecentFolder(ControlId pane, std::size_t index) override {
        const BuiltMenu menu(*window_, pane);
        const HMENU folders = menu.RecentFolders();
        ASSERT_TRUE(folders) << "no submenu of recent folders";
        ASSERT_FALSE(menu.RecentFoldersGrayed());
        const int position = static_cast<int>(index);
        ASSERT_LT(position, GetMenuItemCount(folders));
        ASSERT_FALSE(BuiltMenu::Grayed(folders, position));
        window_->RunPaneMenuEntry(pane, GetMenuItemID(folders, position));
        Pump();
    }

    std::vector<ShownBox> Shown() override {
        std::vector<ShownBox> shown;
        for (const auto& box : boxes_.shown) {
            shown.push_back({box.kind, box.text, box.caption});
        }
        return shown;
    }
    // The hand-made files, copied beside the test program.
    std::filesystem::path TestExampleFixtures() override {
        wchar_t program[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, program, MAX_PATH);
        return std::filesystem::path(program).parent_path() / "fixtures";
    }

  private:
    static std::string TextOf(HWND window) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        return Utf8FromWide(text);
    }

    ScriptedNativeBoxes boxes_;
    std::unique_ptr<TfMain> window_;
    HWND handle_ = nullptr;
};

TEST(NativeWindowContract, EveryCase) {
    for (const ContractCase& contractCase : WindowContractCases()) {
        NativeDriver driver;
        for (const std::string& failure : RunContractCase(contractCase, driver)) {
            ADD_FAILURE() << failure;
        }
    }
}

}  // namespace
}  // namespace vemra::win32
