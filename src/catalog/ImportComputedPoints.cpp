#include "catalog/ImportComputedPoints.h"

#include <optional>
#include <string>
#include <string_view>

#include "catalog/CatalogAppend.h"
#include "catalog/CatalogFormat.h"
#include "files/FileSystem.h"
#include "textio/TextFile.h"
#include "textio/WorkingFiles.h"
#include "window/Window.h"

namespace vemra {
namespace {

// The refusals have two blanks before the file name.
constexpr std::string_view kNoCatalogForImportMessage = "В каталоге нет файла  Obcat.txt";
constexpr std::string_view kNoComputedPointsMessage = "В каталоге нет файла  Vemra.txt";

// Closes the listing in Memo3 off from what follows.
constexpr std::string_view kRulerLine = "---------------------------";

// The count line is skipped and its value not used: every further line is a
// record, copied as it is (its layout is one the normalisation accepts).
void AppendComputedPoints(FileSystem& files) {
    TextFile points(files, std::string(kCoordinateFile));
    points.OpenForReading();
    CatalogAppend catalog(files);
    static_cast<void>(points.ReadLine());
    points.NextLine();
    while (!points.EndOfData()) {
        catalog.File().WriteText(points.ReadLine());
        catalog.File().EndLine();
        points.NextLine();
    }
    points.Close();
    catalog.Commit();
}

}  // namespace

void Button18Click(Window& window, FileSystem& files, std::string_view codePage) {
    if (!FileExists(files, kCatalogFile)) {
        window.ShowInformation(BoxRole::Refusal, kNoCatalogForImportMessage);
        return;
    }
    if (!FileExists(files, kCoordinateFile)) {
        window.ShowInformation(BoxRole::Refusal, kNoComputedPointsMessage);
        return;
    }
    if (const std::optional<std::string> refusal = CatalogAppendRefusal(files, codePage)) {
        window.ShowInformation(BoxRole::Refusal, *refusal);
        return;
    }
    AppendComputedPoints(files);
    window.AddLine(ControlId::Memo3, kRulerLine);
    window.Press(ControlId::Button7);
    window.SetEnabled(ControlId::Button18, false);
}

}  // namespace vemra
