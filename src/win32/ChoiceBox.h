#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace vemra::win32 {

// A modal box with a text, an optional system icon and two buttons, drawn
// like the system's message box but with the answer to Escape and to the
// close box chosen by the caller (the system's box takes Cancel, or ignores
// Escape when there is no Cancel).
struct ChoiceBoxContent {
    std::wstring caption;
    std::wstring text;
    const wchar_t* icon = nullptr;  // IDI_ERROR and the like, or none
    std::wstring firstButton;       // the default button
    std::wstring secondButton;
    int escapeChoice = 0;  // 0 for the first button, 1 for the second
};

// The control identifier of a box's text (the choice box's text, the text
// box's prompt), for the tests that read it.
inline constexpr int kBoxTextId = 103;

// Control identifiers of the two buttons, for the tests that press them.
inline constexpr int kFirstChoiceId = 100;
inline constexpr int kSecondChoiceId = 101;

// Shows the box over `owner` and returns 0 or 1, the button chosen.
int ShowChoiceBox(HWND owner, const ChoiceBoxContent& content);

// A modal box asking for one line of text: the prompt above an edit, then
// OK and Cancel in the system's words. Escape and the close box cancel.
struct TextBoxContent {
    std::wstring caption;
    std::wstring prompt;
    std::wstring initial;
};

// The control identifier of the edit, for the tests that type into it.
inline constexpr int kTextBoxEditId = 104;

// Shows the box over `owner`: the text on OK, nothing on Cancel.
std::optional<std::wstring> ShowTextBox(HWND owner, const TextBoxContent& content);

// The captions the system gives the message-box buttons in the user's
// language (IDOK, IDCANCEL, IDYES, IDNO).
std::wstring SystemButtonCaption(int id);

}  // namespace vemra::win32
