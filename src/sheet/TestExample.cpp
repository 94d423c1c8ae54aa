#include "sheet/TestExample.h"

#include <array>
#include <string>
#include <string_view>

#include "files/FileSystem.h"
#include "sheet/SheetEntry.h"
#include "sheet/SheetFormat.h"
#include "textio/SafeRewrite.h"
#include "textio/WorkingFiles.h"
#include "window/Window.h"

namespace vemra {
namespace {

constexpr std::string_view kCaption = "TEST";
constexpr std::string_view kCreateQuestion =
    "Создать тестовый пример в файлах Obcat.txt и Thdat.txt ?";
constexpr std::string_view kOverwriteCatalogQuestion =
    "В каталоге уже есть файл Obcat.txt Перезаписать?";
constexpr std::string_view kCreated = "В каталоге созданы тестовые файлы Obcat.txt и Thdat.txt";

// The header line "7" and the seven control points, single blanks between
// the columns, names filled to 9 columns.
constexpr std::array<std::string_view, 8> kTestCatalog = {
    "7",
    "Helen    588240.000 2254100.000 325.000",
    "BazaQRX0 593500.000 2325500.000 215.700",
    "pp1111   593718.950 2324953.470 225.123",
    "pp2222   593951.780 2325309.070 205.321",
    "pp3333   593816.320 2325635.030 200.555",
    "pp4444   593420.500 2325596.930 255.000",
    "pp5555   593350.650 2325201.120 235.222",
};

// The traverse: control points pp2222, pp1111, new points T1 to T7 with
// their legs, control points pp5555, pp4444. The blanks differ from line to
// line on purpose, and one length has none in front.
constexpr std::array<std::string_view, 19> kTestSheet = {
    "pp2222",
    "pp1111    56 25 48",
    "                    125.122",
    "T1       232 31 48",
    "                     68.781",
    "T2       201 3 36",
    "71.414",
    "T3       195 12 0",
    "          107.317",
    "T4       155 54 0",
    "                     58.251",
    "T5     146 15 0",
    "   47.008",
    "T6       155 49 12",
    "                     95.304",
    "T7                    100 7 12",
    "      81.070",
    "pp5555       219 53 24",
    "pp4444",
};

template <std::size_t N>
void WriteExampleFile(FileSystem& files, std::string_view name,
                      const std::array<std::string_view, N>& lines) {
    SafeRewrite file(files, std::string(name));
    for (std::string_view line : lines) {
        file.File().WriteText(line);
        file.File().EndLine();
    }
    file.Commit();
}

// An existing file is replaced only on Yes.
bool MayWrite(Window& window, FileSystem& files, std::string_view name, std::string_view question) {
    return !UserFileIsPresent(files, name) || window.AskQuestion(question, kCaption);
}

}  // namespace

void Button10Click(Window& window, FileSystem& files) {
    if (!window.AskQuestion(kCreateQuestion, kCaption)) {
        return;
    }
    if (MayWrite(window, files, kCatalogFile, kOverwriteCatalogQuestion)) {
        WriteExampleFile(files, kCatalogFile, kTestCatalog);
    }
    if (!MayWrite(window, files, kSheetFile, kOverwriteSheetQuestion)) {
        return;
    }
    WriteExampleFile(files, kSheetFile, kTestSheet);
    window.ShowInformation(BoxRole::Notice, kCreated);
    window.SetEnabled(ControlId::Button16, false);
}

}  // namespace vemra
