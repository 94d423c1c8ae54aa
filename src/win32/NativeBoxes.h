#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "window/Window.h"

namespace vemra::win32 {

// The modal boxes of the window, behind one small class: the window receives
// an instance, and the window tests give it a subclass that answers from a
// script instead of waiting for a user.
class NativeBoxes {
  public:
    // The caption of the information and error boxes: the program file's
    // name without its extension, the only title the program has.
    static constexpr const wchar_t* kProgramTitle = L"Vemra_r";

    NativeBoxes() = default;
    virtual ~NativeBoxes() = default;
    NativeBoxes(const NativeBoxes&) = delete;
    NativeBoxes& operator=(const NativeBoxes&) = delete;

    // A notice, a refusal or a verdict: the system's message box with OK.
    virtual void Information(HWND owner, const std::wstring& text);
    // Yes and No, no icon, the question's own caption; true on Yes. Escape
    // and the close box answer No.
    virtual bool Question(HWND owner, const std::wstring& text, const std::wstring& caption);
    // The error box of an abandoned command: error icon, OK and Cancel.
    // Escape and the close box answer OK: only a deliberate Cancel ends the
    // program (and may lose an unsaved edit). The system's message box maps
    // Escape to Cancel, so this box is a dialog of its own.
    virtual ErrorBoxAnswer Error(HWND owner, const std::wstring& text);
    // The common Open dialog (comdlg32), opened in the folder `initial`:
    // the full path chosen, nothing on Cancel. `filter` in the dialog's own
    // form (WindowsFileFilter). The dialog may change the process's current
    // folder; the working folder is held by its own handle, so that does not
    // move it.
    virtual std::optional<std::wstring> ChooseFileToOpen(HWND owner, const std::wstring& caption,
                                                         const std::wstring& filter,
                                                         const std::wstring& initial);
    // The common folder dialog (IFileOpenDialog picking a file-system
    // folder), opened in `initial`: the full path chosen, nothing on Cancel.
    // Where the system has no such dialog, the older folder browser
    // (SHBrowseForFolderW) stands in for it.
    virtual std::optional<std::wstring> ChooseFolder(HWND owner, const std::wstring& caption,
                                                     const std::wstring& initial);
    // One line of text (ShowTextBox): the text on OK, nothing on Cancel.
    virtual std::optional<std::wstring> AskText(HWND owner, const std::wstring& prompt,
                                                const std::wstring& caption,
                                                const std::wstring& initial);
};

}  // namespace vemra::win32
