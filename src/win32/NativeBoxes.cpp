#include "win32/NativeBoxes.h"

#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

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
                                                          const std::wstring& filter,
                                                          const std::wstring& initial) {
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
    // Given its folder, the dialog never opens in the one the process used
    // last (which the system remembers per program).
    dialog.lpstrInitialDir = initial.empty() ? nullptr : initial.c_str();
    dialog.Flags =
        OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (!GetOpenFileNameW(&dialog)) {
        return std::nullopt;
    }
    return std::wstring(path.data());
}

namespace {

// COM for the thread while a dialog is shown (the common dialogs are COM
// objects of a single-threaded apartment).
class ComApartment {
  public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) {
            CoUninitialize();
        }
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

  private:
    HRESULT result_;
};

// A COM interface released at the end of its scope.
template <typename Interface>
class Held {
  public:
    Held() = default;
    ~Held() {
        if (pointer_) {
            pointer_->Release();
        }
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    Interface* operator->() const { return pointer_; }
    Interface* get() const { return pointer_; }
    Interface** put() { return &pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

  private:
    Interface* pointer_ = nullptr;
};

struct FolderChoice {
    bool dialogShown = false;
    std::optional<std::wstring> path;  // nothing on Cancel
};

// The common item dialog picking a file-system folder; dialogShown false
// when the system has none.
FolderChoice CommonFolderDialog(HWND owner, const std::wstring& caption,
                                const std::wstring& initial) {
    Held<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IFileOpenDialog, reinterpret_cast<void**>(dialog.put())))) {
        return {};
    }
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    if (FAILED(dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM |
                                  FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR))) {
        return {};
    }
    dialog->SetTitle(caption.c_str());
    Held<IShellItem> start;
    if (SUCCEEDED(SHCreateItemFromParsingName(initial.c_str(), nullptr, IID_IShellItem,
                                              reinterpret_cast<void**>(start.put())))) {
        dialog->SetFolder(start.get());
    }
    FolderChoice choice{true, std::nullopt};
    if (FAILED(dialog->Show(owner))) {
        return choice;  // Cancel (or a dialog that could not be shown: nothing chosen)
    }
    Held<IShellItem> result;
    PWSTR path = nullptr;
    if (SUCCEEDED(dialog->GetResult(result.put())) &&
        SUCCEEDED(result->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
        choice.path = std::wstring(path);
        CoTaskMemFree(path);
    }
    return choice;
}

// The folder browser opens at the initial folder.
int CALLBACK SelectInitialFolder(HWND browser, UINT message, LPARAM, LPARAM initial) {
    if (message == BFFM_INITIALIZED) {
        SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, initial);
    }
    return 0;
}

std::optional<std::wstring> FolderBrowser(HWND owner, const std::wstring& caption,
                                          const std::wstring& initial) {
    BROWSEINFOW browse = {};
    browse.hwndOwner = owner;
    browse.lpszTitle = caption.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
    browse.lpfn = &SelectInitialFolder;
    browse.lParam = reinterpret_cast<LPARAM>(initial.c_str());
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
    if (!chosen) {
        return std::nullopt;
    }
    std::vector<wchar_t> path(32768, L'\0');
    const BOOL converted =
        SHGetPathFromIDListEx(chosen, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT);
    CoTaskMemFree(chosen);
    if (!converted) {
        return std::nullopt;
    }
    return std::wstring(path.data());
}

// The path without "." and ".." steps: a dialog may hand back the name typed
// after the folder shown ("C:\Объект\."), and the caption and the recent
// folders show each folder under one name.
std::optional<std::wstring> FullPath(const std::optional<std::wstring>& path) {
    if (!path) {
        return std::nullopt;
    }
    std::vector<wchar_t> full(32768, L'\0');
    const DWORD length =
        GetFullPathNameW(path->c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size()) {
        return path;
    }
    return std::wstring(full.data(), length);
}

}  // namespace

std::optional<std::wstring> NativeBoxes::ChooseFolder(HWND owner, const std::wstring& caption,
                                                      const std::wstring& initial) {
    const ComApartment apartment;
    FolderChoice choice = CommonFolderDialog(owner, caption, initial);
    if (!choice.dialogShown) {
        return FullPath(FolderBrowser(owner, caption, initial));
    }
    return FullPath(choice.path);
}

std::optional<std::wstring> NativeBoxes::AskText(HWND owner, const std::wstring& prompt,
                                                 const std::wstring& caption,
                                                 const std::wstring& initial) {
    return ShowTextBox(owner, {caption, prompt, initial});
}

}  // namespace vemra::win32
