#include "reports/WordReport.h"

#include <array>
#include <string>

#include "compute/Listing.h"
#include "textio/SafeFileCopy.h"
#include "textio/TextFile.h"
#include "textio/WorkingFiles.h"
#include "window/Window.h"

namespace vemra {

namespace {

constexpr std::string_view kNoReport = "В каталоге нет файла  Thlst.txt.lst ";
constexpr std::string_view kComputeAndReportFirst =
    "Необходимо выполнить \"ВЫЧИСЛИТЬ в файл Thlst.txt\" и \"Сформировать отчет для печати в "
    "файл Lombrit.lst\"";

// How to open and lay out the copy in Word; the blanks are part of the lines.
constexpr std::array<std::string_view, 10> kWordInstructions{
    "",
    "           ---------------------------------------                 ",
    "",
    "      В рабочей папке откройте в Word файл Vemra.txt.doc",
    "      Кодировку текста оставьте по умолчанию",
    "      В Разметка страницы установите Ориентация / Альбомная",
    "      или выделите весь текст и установите высоту шрифта 6.5",
    "      Сохраните файл в версии Word, принятой по умолчанию на вашем ПК",
    "      или просто скопируйте текст в файл вашего отчета",
    "      по инженерно-геодезическим работам.",
};

}  // namespace

void Button12Click(Window& window, FileSystem& files) {
    if (!FileExists(files, kListingFile)) {
        window.ShowInformation(BoxRole::Refusal, kNoReport);
        window.ShowInformation(BoxRole::Refusal, kComputeAndReportFirst);
        window.SetEnabled(ControlId::Button12, false);
        return;
    }
    SafeCopyFileWithTime(files, kListingFile, kWordReportFile);
    TextFile(files, std::string(kListingFile)).Delete();
    for (std::string_view line : kWordInstructions) {
        window.AddLine(ControlId::Memo3, line);
    }
}

}  // namespace vemra
