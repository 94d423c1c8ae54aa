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
// "Vemra.txt": the observations, the sheet's name field of each new point,
// and the names of control points 1 to 4 into `names`. False at the first
// new point whose name is not the coordinate file's.
bool ReadSheet(FileSystem& files, LastComputation& last, std::array<std::string, 4>& names) {
    TraverseSheet sheet(files);
    sheet.OpenAsLeft();
    last.angles.reserve(last.newPoints.size() + 2);
    last.lengths.reserve(last.newPoints.size() + 1);
    names[0] = sheet.ReadFirstControlName();
    SheetStation station = sheet.ReadStartStation();
    names[1] = std::move(station.name);
    last.angles.push_back(station.angle);
    last.lengths.push_back(sheet.ReadLegLength());
    for (coordinates::NewPointRecord& point : last.newPoints) {
        std::string name = sheet.ReadNewPointName();
        if (Trim(name) != Trim(point.nameField)) {
            return false;
        }
        point.nameField = std::move(name);
        last.angles.push_back(sheet.ReadStationAngle());
        last.lengths.push_back(sheet.ReadLegLength());
    }
    station = sheet.ReadClosingStation();
    names[2] = std::move(station.name);
    last.angles.push_back(station.angle);
    names[3] = sheet.ReadLastControlName();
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
    std::array<std::string, 4> names;
    if (!ReadSheet(files, last, names)) {
        window.ShowInformation(BoxRole::Refusal, kSheetChanged);
        return std::nullopt;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::optional<ControlPoint> found = FindControlPoint(files, names[i]);
        if (!found) {
            window.ShowInformation(BoxRole::Refusal, MissingPointMessage(names[i]));
            return std::nullopt;
        }
        last.control[i] = std::move(*found);
    }
    return last;
}

}  // namespace vemra
