#include "win32/NativeBoxes.h"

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

}  // namespace vemra::win32
