#include "workfolder/FolderCommands.h"

#include <memory>
#include <utility>

#include "files/SystemReason.h"
#include "files/WorkingFolder.h"
#include "window/StartState.h"
#include "window/Window.h"
#include "workfolder/RecentFolders.h"
#include "workfolder/Settings.h"

namespace vemra {
namespace {

// True unless the sheet's edit lock is open (the sheet pane editable since
// Button16Click, its lines not yet in the file) and the user would rather
// stay with the edit.
bool MayLeave(Window& window) {
    return window.IsReadOnly(ControlId::Memo2) ||
           window.AskQuestion(kLeaveEditQuestion, kOpenFolderCaption);
}

void Remember(FileSystem& files, const FolderSettings& settings, std::string_view left,
              std::string_view opened, std::vector<FolderTolerances> tolerances) {
    std::vector<std::string> folders = LoadRecentFolders(files, settings.folder);
    if (!left.empty()) {
        folders = RememberFolder(std::move(folders), left);
    }
    folders = RememberFolder(std::move(folders), opened);
    static_cast<void>(SaveSettings(files, settings.folder, folders, std::move(tolerances)));
}

// The settings' tolerances with those typed in the folder left, if any were.
std::vector<FolderTolerances> WithTypedTolerances(std::vector<FolderTolerances> tolerances,
                                                  const TypedTolerances& typed,
                                                  std::string_view left) {
    if (!typed.changed || !typed.typed) {
        return tolerances;
    }
    return RememberTolerances(std::move(tolerances), left, *typed.typed);
}

// The edits show the folder's tolerances, which count as not typed.
void ShowFolderTolerances(Window& window, const FolderSettings& settings,
                          const std::vector<FolderTolerances>& tolerances,
                          std::string_view opened) {
    ShowTolerances(window, TolerancesOf(tolerances, opened));
    *settings.tolerances = {};
}

// A folder that can be entered now, asked of the file system as every
// folder is.
bool IsFolder(FileSystem& files, std::string_view path) {
    std::unique_ptr<FileSystem> folder;
    return files.OpenFolder(path, folder) == 0;
}

// The folder, once the user has agreed to leave an open edit lock, becomes
// the working folder, or is refused with the window left as it was.
void EnterFolder(Window& window, WorkingFolder& folder, const FolderSettings& settings,
                 const std::string& path) {
    const std::string left = folder.Path();
    try {
        folder.MoveTo(PathFromUtf8(path));
    } catch (const FolderNotOpened& error) {
        window.ShowInformation(BoxRole::Refusal, FolderRefusal(path, error.Error()));
        return;
    }
    // Taken before the start state's texts run the change handlers.
    const TypedTolerances typedInLeft = *settings.tolerances;
    ReturnToStartState(window);
    std::vector<FolderTolerances> tolerances =
        WithTypedTolerances(LoadFolderTolerances(folder, settings.folder), typedInLeft, left);
    ShowFolderTolerances(window, settings, tolerances, folder.Path());
    window.ShowWorkingFolder(folder.Path());
    Remember(folder, settings, left, folder.Path(), std::move(tolerances));
}

}  // namespace

std::string FolderRefusal(std::string_view path, int error) {
    std::string text = "Не удалось открыть папку объекта «";
    text += path;
    text += "»: ";
    text += SystemReason(error);
    text += '.';
    return text;
}

void OpenObjectFolder(Window& window, WorkingFolder& folder, const FolderSettings& settings,
                      const std::string& path) {
    if (!MayLeave(window)) {
        return;
    }
    EnterFolder(window, folder, settings, path);
}

void MenuItem8Click(Window& window, WorkingFolder& folder, const FolderSettings& settings) {
    if (!MayLeave(window)) {
        return;
    }
    const std::optional<std::string> chosen =
        window.ChooseFolder(kOpenFolderCaption, folder.Path());
    if (!chosen) {
        return;
    }
    EnterFolder(window, folder, settings, *chosen);
}

std::vector<RecentFolder> RecentFolderMenu(WorkingFolder& folder, const FolderSettings& settings) {
    return RecentFolderEntries(LoadRecentFolders(folder, settings.folder), folder.Path(),
                               [&folder](std::string_view path) { return IsFolder(folder, path); });
}

void OpenStartFolder(Window& window, WorkingFolder& folder, const FolderSettings& settings,
                     std::span<const std::string> arguments) {
    window.ShowWorkingFolder(folder.Path());
    if (arguments.empty()) {
        return;
    }
    const std::string instead = "\r\nПрограмма работает в папке «" + folder.Path() + "».";
    if (arguments.size() > 1) {
        window.ShowInformation(BoxRole::Refusal,
                               "Программе можно передать одну папку объекта, передано " +
                                   std::to_string(arguments.size()) + "." + instead);
        return;
    }
    try {
        folder.MoveTo(PathFromUtf8(arguments.front()));
    } catch (const FolderNotOpened& error) {
        window.ShowInformation(BoxRole::Refusal,
                               FolderRefusal(arguments.front(), error.Error()) + instead);
        return;
    }
    std::vector<FolderTolerances> tolerances = LoadFolderTolerances(folder, settings.folder);
    ShowFolderTolerances(window, settings, tolerances, folder.Path());
    window.ShowWorkingFolder(folder.Path());
    Remember(folder, settings, {}, folder.Path(), std::move(tolerances));
}

void KeepTypedTolerances(WorkingFolder& folder, const FolderSettings& settings) {
    const TypedTolerances& typed = *settings.tolerances;
    std::vector<FolderTolerances> kept = LoadFolderTolerances(folder, settings.folder);
    if (!typed.changed || !typed.typed || TolerancesOf(kept, folder.Path()) == *typed.typed) {
        return;
    }
    kept = RememberTolerances(std::move(kept), folder.Path(), *typed.typed);
    static_cast<void>(SaveSettings(folder, settings.folder,
                                   LoadRecentFolders(folder, settings.folder), std::move(kept)));
}

void RegisterFolderCommands(Dispatcher& dispatcher, Window& window, WorkingFolder& folder,
                            FolderSettings settings) {
    dispatcher.Bind(ControlId::MenuItem8,
                    [&window, &folder, settings] { MenuItem8Click(window, folder, settings); });
    dispatcher.BindFolders([&folder, settings] { return RecentFolderMenu(folder, settings); },
                           [&window, &folder, settings](const std::string& path) {
                               OpenObjectFolder(window, folder, settings, path);
                           });
    for (const ControlId edit : {ControlId::Edit24, ControlId::Edit25, ControlId::Edit26}) {
        dispatcher.Bind(edit, [&window, typed = settings.tolerances] {
            *typed = {TolerancesShown(window), true};
        });
    }
}

}  // namespace vemra
