#include "sheet/SheetEntry.h"

#include <string>
#include <string_view>

#include "files/FileSystem.h"
#include "sheet/SheetFormat.h"
#include "sheet/SheetView.h"
#include "textio/SafeAppend.h"
#include "textio/SafeRewrite.h"
#include "textio/TextFile.h"
#include "window/ControlStates.h"
#include "window/Window.h"

namespace vemra {
namespace {

constexpr std::string_view kOverwriteCaption = "Создание нового файла Thdat.txt";
// Shown under the sheet in Memo2 (not written into it) after each new point.
constexpr std::string_view kContinueEntry =
    "Продолжаем заполнять таблицу данными на точки хода, далее переходим к заполнению и записи "
    "примыкания";

// An angle line as typed: name, gap, the angle's three numbers as one text.
std::string EnteredAngleLine(const Window& window, ControlId name, std::string_view gap,
                             ControlId angle) {
    return window.Text(name) + std::string(gap) + window.Text(angle);
}

// A length line as typed, set off to the right as the sheet shows lengths.
std::string EnteredLengthLine(const Window& window, ControlId length) {
    return std::string(kEntryLengthIndent, ' ') + window.Text(length);
}

void WriteLine(TextFile& file, std::string_view line) {
    file.WriteText(line);
    file.EndLine();
}

}  // namespace

void Button19Click(Window& window, FileSystem& files) {
    using enum ControlId;
    if (UserFileIsPresent(files, kSheetFile) &&
        !window.AskQuestion(kOverwriteSheetQuestion, kOverwriteCaption)) {
        return;
    }
    SafeRewrite sheet(files, std::string(kSheetFile));
    sheet.Commit();
    SetControlsEnabled(window, {Edit14, Edit15, Edit16, Edit17, Button13}, true);
    SetControlsEnabled(window, {Button2, Button8, Button3}, false);
    window.FocusControl(Edit14);
}

void Button13Click(Window& window, FileSystem& files, std::string_view codePage) {
    using enum ControlId;
    SafeRewrite sheet(files, std::string(kSheetFile));
    WriteLine(sheet.File(), window.Text(Edit14));
    WriteLine(sheet.File(), EnteredAngleLine(window, Edit15, kEntryControlPointGap, Edit16));
    WriteLine(sheet.File(), EnteredLengthLine(window, Edit17));
    sheet.Commit();

    SetControlsEnabled(window, {Edit14, Edit15, Edit16, Edit17, Button13, Button19}, false);
    SetControlsEnabled(window, {Edit18, Edit19, Edit20, Button14}, true);

    window.ClearLines(Memo2);
    ShowSheetFile(window, files, codePage);
    // Not left to the toolkit, which would pass the focus of the disabled
    // button on to the next enabled field, a tolerance.
    window.FocusControl(Edit18);
}

void Button14Click(Window& window, FileSystem& files, std::string_view codePage) {
    using enum ControlId;
    SafeAppend sheet(files, std::string(kSheetFile));
    WriteLine(sheet.File(), EnteredAngleLine(window, Edit18, kEntryNewPointGap, Edit19));
    WriteLine(sheet.File(), EnteredLengthLine(window, Edit20));
    sheet.Commit();

    window.ClearLines(Memo2);
    ShowSheetFile(window, files, codePage);
    window.AddLine(Memo2, kContinueEntry);

    // The point's own fields stay open for the next point.
    SetControlsEnabled(window, {Button15, Edit21, Edit22, Edit23}, true);
    window.FocusControl(Edit18);
}

void Button15Click(Window& window, FileSystem& files, std::string_view codePage) {
    using enum ControlId;
    SafeAppend sheet(files, std::string(kSheetFile));
    WriteLine(sheet.File(), EnteredAngleLine(window, Edit21, kEntryControlPointGap, Edit22));
    // The last line of an entered sheet has no line end.
    sheet.File().WriteText(window.Text(Edit23));
    sheet.Commit();

    window.ClearLines(Memo2);
    ShowSheetFile(window, files, codePage);

    SetControlsEnabled(window, {Edit21, Edit22, Edit23, Button15}, false);
    SetControlsEnabled(window, {Button2, Button8}, true);
    SetControlsEnabled(window, {Button14, Edit18, Edit19, Edit20}, false);
    SetControlsEnabled(window, {Button16, Button3}, true);
    window.FocusControl(Button3);  // the sheet is complete: compute it
}

}  // namespace vemra
