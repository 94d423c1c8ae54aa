#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "window/Dispatcher.h"
#include "workfolder/FolderTolerances.h"

namespace vemra {

class Window;
class WorkingFolder;

// The tolerances typed in the window since the working folder was opened, as
// the change handlers of their edits see them: kept for that folder when it
// is left, or at the end of the program, when the window may be gone.
struct TypedTolerances {
    std::optional<Tolerances> typed;  // nothing while one of them is no number
    bool changed = false;
};

// Where the folder commands keep the folders opened last and the folders'
// tolerances: the settings folder (Settings.h), nothing to keep none. Its
// copies share the tolerances typed.
struct FolderSettings {
    std::optional<std::filesystem::path> folder;
    std::shared_ptr<TypedTolerances> tolerances = std::make_shared<TypedTolerances>();
};

// The texts of the folder commands.
inline constexpr std::string_view kOpenFolderCaption = "Открыть папку объекта";
inline constexpr std::string_view kLeaveEditQuestion =
    "Ведомость открыта для правки (Правка: РАЗР), изменения не записаны в файл Thdat.txt. "
    "Открыть другую папку без записи изменений?";

// "Не удалось открыть папку объекта «PATH»: REASON." with the system's reason
// (SystemReason) for the errno value.
std::string FolderRefusal(std::string_view path, int error);

// Another object's folder becomes the working folder, chosen by the user in
// `path` (from the dialog, the submenu of recent folders, or dropped on the
// window). While the sheet's edit lock is open the user is asked first
// (kLeaveEditQuestion); No keeps everything. A folder that cannot be entered
// or written (WorkingFolder::MoveTo) is refused with FolderRefusal, and the
// window stays where it was. Otherwise the window returns to its start state
// (ReturnToStartState) with the tolerances the settings keep for the new
// folder (ShowTolerances), shows the new folder (Window::ShowWorkingFolder),
// and the settings keep the folder left and the folder opened, newest first,
// and the tolerances typed in the folder left, if any were. Nothing of the
// folder left is read or written.
void OpenObjectFolder(Window& window, WorkingFolder& folder, const FolderSettings& settings,
                      const std::string& path);

// MenuItem8Click "Открыть папку объекта…": the edit-lock question, then the
// platform's folder dialog opened in the working folder; Cancel changes
// nothing; the folder chosen is opened as OpenObjectFolder opens it.
void MenuItem8Click(Window& window, WorkingFolder& folder, const FolderSettings& settings);

// The submenu "Недавние папки" as it stands now (read from the settings).
std::vector<RecentFolder> RecentFolderMenu(WorkingFolder& folder, const FolderSettings& settings);

// At start, after the window is shown: the program's arguments (without the
// program's name) may name one folder to start in. The working folder is
// shown in the caption in any case. A folder that cannot be opened, or more
// than one argument, is refused with a notice that says where the program
// works instead (the folder it was started in); an opened one is kept in the
// settings and shows the tolerances they keep for it.
void OpenStartFolder(Window& window, WorkingFolder& folder, const FolderSettings& settings,
                     std::span<const std::string> arguments);

// At the end of the program (not one ended by Cancel in the error box,
// Dispatcher::EndedByErrorBox): the tolerances typed in the working folder
// since it was opened are kept for it. The settings file is written only
// when they differ from the ones it keeps for the folder, so it is not
// written on every keystroke nor at every end.
void KeepTypedTolerances(WorkingFolder& folder, const FolderSettings& settings);

// MenuItem8, the dispatcher's recent folders and the folder opener, and the
// change handlers of the tolerances' edits, which note what is typed.
void RegisterFolderCommands(Dispatcher& dispatcher, Window& window, WorkingFolder& folder,
                            FolderSettings settings);

}  // namespace vemra
