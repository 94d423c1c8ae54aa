#include "win32/NativeBoxes.h"

#include <commdlg.h>

#include <vector>

#include "win32/ChoiceBox.h"

namespace vemra::win32 {

void NativeBoxes::Information(HWND owner, const std::wstring& text) {
    MessageBoxW(owner, text.c_str(), kProgramTitle, MB_OK);
}

bool NativeBoxes::Question(HWND owner, const std::wstring& text, const std::wstring& caption) {
    ChoiceBoxContent content;
    content.caption = caption;
    content.text = text;
    content.firstButton = SystemButtonCaption(IDYES);
    content.secondButton = SystemButtonCaption(IDNO);
    content.escapeChoice = 1;
    return ShowChoiceBox(owner, content) == 0;
}

ErrorBoxAnswer NativeBoxes::Error(HWND owner, const std::wstring& text) {
    ChoiceBoxContent content;
    content.caption = kProgramTitle;
    content.text = text;
    content.icon = IDI_ERROR;
    content.firstButton = SystemButtonCaption(IDOK);
    content.secondButton = SystemButtonCaption(IDCANCEL);
    content.escapeChoice = 0;
    return ShowChoiceBox(owner, content) == 1 ? ErrorBoxAnswer::Cancel : ErrorBoxAnswer::Ok;
}

std::optional<std::wstring> NativeBoxes::ChooseFileToOpen(HWND owner, const std::wstring& caption,
                                                          const std::wstring& filter) {
    // Room for a long path: the dialog fails rather than cut one short.
    std::vector<wchar_t> path(32768, L'\0');
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrTitle = caption.c_str();
    dialog.Flags =
        OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (!GetOpenFileNameW(&dialog)) {
        return std::nullopt;
    }
    return std::wstring(path.data());
}

std::optional<std::wstring> NativeBoxes::AskText(HWND owner, const std::wstring& prompt,
                                                 const std::wstring& caption,
                                                 const std::wstring& initial) {
    return ShowTextBox(owner, {caption, prompt, initial});
}

}  // namespace vemra::win32
