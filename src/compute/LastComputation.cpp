#include "compute/LastComputation.h"

#include <string>
#include <string_view>
#include <utility>

#include "catalog/FindControlPoint.h"
#include "compute/Compute.h"
#include "compute/TraverseSheet.h"
#include "files/FileSystem.h"
#include "text/Text.h"
#include "textio/WorkingFiles.h"
#include "window/Window.h"

namespace vemra {
namespace {

constexpr std::string_view kNothingComputed =
    "В каталоге нет файла Vemra.txt: сначала вычислите ход (ВЫЧИСЛИТЬ в файл Vemra.txt)";
constexpr std::string_view kSheetChanged =
    "Ведомость Thdat.txt изменилась после вычисления (точки не совпадают с файлом Vemra.txt): "
    "вычислите ход заново";

bool FilesPresent(Window& window, FileSystem& files) {
    if (!FileExists(files, kCoordinateFile)) {
        window.ShowInformation(BoxRole::Refusal, kNothingComputed);
        return false;
    }
    for (const std::string_view input : {kCatalogFile, kSheetFile}) {
        if (!FileExists(files, input)) {
            window.ShowInformation(BoxRole::Refusal, "В каталоге нет файла " + std::string(input));
            return false;
        }
    }
    return true;
}

// The sheet front to back into `last`, whose new points hold those of
// "Vemra.txt": the traverse, and the sheet's name field of each new point.
// False at the first new point whose name is not the coordinate file's.
bool ReadSheet(FileSystem& files, LastComputation& last) {
    TraverseSheet sheet(files);
    sheet.OpenAsLeft();
    MeasuredTraverse& traverse = last.traverse;
    traverse.names.reserve(last.newPoints.size() + 4);
    traverse.angles.reserve(last.newPoints.size() + 2);
    traverse.lengths.reserve(last.newPoints.size() + 1);
    traverse.names.push_back(sheet.ReadFirstControlName());
    SheetStation station = sheet.ReadStartStation();
    traverse.names.push_back(std::move(station.name));
    traverse.angles.push_back(station.angle);
    traverse.lengths.push_back(sheet.ReadLegLength());
    for (coordinates::NewPointRecord& point : last.newPoints) {
        std::string name = sheet.ReadNewPointName();
        if (Trim(name) != Trim(point.nameField)) {
            return false;
        }
        point.nameField = name;
        traverse.names.push_back(std::move(name));
        traverse.angles.push_back(sheet.ReadStationAngle());
        traverse.lengths.push_back(sheet.ReadLegLength());
    }
    station = sheet.ReadClosingStation();
    traverse.names.push_back(std::move(station.name));
    traverse.angles.push_back(station.angle);
    traverse.names.push_back(sheet.ReadLastControlName());
    sheet.Close();
    return true;
}

}  // namespace

std::optional<LastComputation> ReadLastComputation(Window& window, FileSystem& files) {
    if (!FilesPresent(window, files)) {
        return std::nullopt;
    }
    LastComputation last;
    last.newPoints = coordinates::ReadNewPoints(files);
    if (!ReadSheet(files, last)) {
        window.ShowInformation(BoxRole::Refusal, kSheetChanged);
        return std::nullopt;
    }
    // Control points 1 and 2 lead the names, 3 and 4 end them.
    const std::vector<std::string>& names = last.traverse.names;
    for (std::size_t i = 0; i < last.control.size(); ++i) {
        const std::string& name = names[i < 2 ? i : names.size() - 4 + i];
        std::optional<ControlPoint> found = FindControlPoint(files, name);
        if (!found) {
            window.ShowInformation(BoxRole::Refusal, MissingPointMessage(name));
            return std::nullopt;
        }
        last.control[i] = std::move(*found);
    }
    return last;
}

}  // namespace vemra
