#include "sheet/SheetView.h"

#include <string>

#include "sheet/SheetFormat.h"
#include "textio/FileLines.h"
#include "textio/FileSystem.h"
#include "window/Window.h"

namespace vemra {
namespace {

// Two blanks between "файла" and the name, as the window has always said it.
constexpr std::string_view kNoSheetToShow = "В каталоге нет файла  Thdat.txt";

}  // namespace

void ShowSheetFile(Window& window, FileSystem& files) {
    window.SetLines(ControlId::Memo2, LoadLines(files, kSheetFile));
}

void Button2Click(Window& window, FileSystem& files) {
    if (FileExists(files, kSheetFile)) {
        ShowSheetFile(window, files);
    } else {
        window.ShowInformation(BoxRole::Refusal, kNoSheetToShow);
    }
    window.SetEnabled(ControlId::Button16, false);
}

}  // namespace vemra
