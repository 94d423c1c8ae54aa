#include "win32/NativeBoxes.h"

#include "win32/ChoiceBox.h"

namespace vemra::win32 {

void NativeBoxes::Information(HWND owner, const std::wstring& text) {
    MessageBoxW(owner, text.c_str(), kProgramTitle, MB_OK);
}

bool NativeBoxes::Question(HWND owner, const std::wstring& text, const std::wstring& caption) {
    ChoiceBoxSpec spec;
    spec.caption = caption;
    spec.text = text;
    spec.firstButton = SystemButtonCaption(IDYES);
    spec.secondButton = SystemButtonCaption(IDNO);
    spec.escapeChoice = 1;
    return ShowChoiceBox(owner, spec) == 0;
}

ErrorBoxAnswer NativeBoxes::Error(HWND owner, const std::wstring& text) {
    ChoiceBoxSpec spec;
    spec.caption = kProgramTitle;
    spec.text = text;
    spec.icon = IDI_ERROR;
    spec.firstButton = SystemButtonCaption(IDOK);
    spec.secondButton = SystemButtonCaption(IDCANCEL);
    spec.escapeChoice = 0;
    return ShowChoiceBox(owner, spec) == 1 ? ErrorBoxAnswer::Cancel : ErrorBoxAnswer::Ok;
}

}  // namespace vemra::win32
