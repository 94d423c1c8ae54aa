#include "sheet/SheetEditLock.h"

#include <string>
#include <string_view>

#include "errors/IoError.h"
#include "errors/RunTimeError.h"
#include "files/FileSystem.h"
#include "sheet/SheetFormat.h"
#include "sheet/SheetView.h"
#include "textio/InputFile.h"
#include "textio/SafeRewrite.h"
#include "window/ControlStates.h"
#include "window/Window.h"

namespace vemra {
namespace {

constexpr std::string_view kUnlockQuestion =
    "ВНИМАНИЕ! Открываем доступ к редактированию Ведомости линейно-угловых измерений";
constexpr std::string_view kUnlockCaption =
    "Открываем доступ к редактированию Ведомости линейно-угловых измерений";
constexpr std::string_view kUnlocked =
    "Доступ к редактированию Ведомости линейно-угловых измерений открыт. Выполните необходимые "
    "изменения, строго придерживаясь структуры записей, и завершите редактирование нажатием "
    "кнопки Правка: ЗАПР";

// Loading a pane from a missing file fails with the pane's own error, which
// names the file, not with the input/output error.
void ShowSheetForEditing(Window& window, FileSystem& files, std::string_view codePage) {
    if (!FileExists(files, kSheetFile)) {
        throw RunTimeError(UnableToOpenFileMessage(kSheetFile));
    }
    ShowSheetFile(window, files, codePage);
}

}  // namespace

void Button16Click(Window& window, FileSystem& files, std::string_view codePage) {
    using enum ControlId;
    const bool present = FileExists(files, kSheetFile);
    if (present) {
        const InputVerdict verdict = JudgeInputFile(files, kSheetFile, codePage);
        if (verdict.kind == InputVerdict::Kind::Refuse) {
            window.ShowInformation(BoxRole::Refusal, verdict.message);
            return;
        }
    }
    if (present && !window.AskQuestion(kUnlockQuestion, kUnlockCaption)) {
        return;
    }
    ShowSheetForEditing(window, files, codePage);
    window.SetReadOnly(Memo2, false);
    // The commands that would replace the lines being edited wait for the
    // edit's end: showing, normalising, computing, importing a new sheet.
    SetControlsEnabled(window, {Button2, Button8, Button3, MenuItem5}, false);
    window.ShowInformation(BoxRole::Notice, kUnlocked);
    window.SetEnabled(Button17, true);
    window.SetEnabled(Button16, false);
}

void Button17Click(Window& window, FileSystem& files) {
    using enum ControlId;
    SafeRewrite sheet(files, std::string(kSheetFile));
    for (const std::string& line : window.Lines(Memo2)) {
        sheet.File().WriteText(line);
        sheet.File().EndLine();
    }
    sheet.Commit();
    window.SetEnabled(Button17, false);
    window.SetReadOnly(Memo2, true);
    SetControlsEnabled(window, {Button2, Button8, Button3, MenuItem5}, true);
}

}  // namespace vemra
