#include "sheet/SheetView.h"

#include <string>

#include "files/FileSystem.h"
#include "sheet/SheetFormat.h"
#include "textio/InputFile.h"
#include "window/Window.h"

namespace vemra {
namespace {

// Two blanks between "файла" and the name, as the window has always said it.
constexpr std::string_view kNoSheetToShow = "В каталоге нет файла  Thdat.txt";

}  // namespace

void ShowSheetFile(Window& window, FileSystem& files, std::string_view codePage) {
    window.SetLines(ControlId::Memo2, LoadInputLines(files, kSheetFile, codePage));
}

void Button2Click(Window& window, FileSystem& files, std::string_view codePage) {
    if (FileExists(files, kSheetFile)) {
        ShowSheetFile(window, files, codePage);
    } else {
        window.ShowInformation(BoxRole::Refusal, kNoSheetToShow);
    }
    window.SetEnabled(ControlId::Button16, false);
}

}  // namespace vemra
