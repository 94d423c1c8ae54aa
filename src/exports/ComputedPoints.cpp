#include "exports/ComputedPoints.h"

#include <array>
#include <cmath>

#include "catalog/CatalogFormat.h"
#include "catalog/FindControlPoint.h"
#include "compute/CoordinateFile.h"
#include "errors/IoError.h"
#include "errors/RunTimeError.h"
#include "files/FileSystem.h"
#include "sheet/SheetFormat.h"
#include "text/DisplayName.h"
#include "text/Text.h"
#include "textio/TextFile.h"
#include "textio/WorkingFiles.h"
#include "window/Window.h"

namespace vemra {
namespace {

constexpr std::string_view kNothingComputed =
    "В каталоге нет файла Vemra.txt: сначала вычислите ход (ВЫЧИСЛИТЬ в файл Vemra.txt)";
constexpr std::string_view kSheetChanged =
    "Ведомость Thdat.txt изменилась после вычисления (точки не совпадают с файлом Vemra.txt): "
    "вычислите ход заново";

struct NewPointRecord {
    std::string nameField;
    double x = 0.0;
    double y = 0.0;
};

std::vector<NewPointRecord> ReadCoordinateFile(FileSystem& files) {
    TextFile file(files, std::string(kCoordinateFile));
    file.OpenForReading();
    const double count = file.ReadNumber();
    file.NextLine();
    if (!(count >= 0.0) || count != std::floor(count) || count > 1e9) {
        throw RunTimeError(std::string(kInvalidInput));
    }
    std::vector<NewPointRecord> points(static_cast<std::size_t>(count));
    for (NewPointRecord& point : points) {
        point.nameField = file.ReadName();
        point.x = file.ReadNumber();
        point.y = file.ReadNumber();
        file.ReadNumber();  // the height, always 0
        file.NextLine();
    }
    file.Close();
    return points;
}

void SkipAngle(TextFile& sheet) {
    for (int part = 0; part < 3; ++part) {
        sheet.ReadNumber();
    }
    sheet.NextLine();
}

void SkipLength(TextFile& sheet) {
    sheet.ReadNumber();
    sheet.NextLine();
}

// The names of control points 1 to 4 from the sheet, read in the order the
// computation reads it; nothing when the new points are not `points`.
std::optional<std::array<std::string, 4>> ReadControlNames(
    FileSystem& files, const std::vector<NewPointRecord>& points) {
    TextFile sheet(files, std::string(kSheetFile));
    sheet.OpenForReading();
    std::array<std::string, 4> names;
    names[0] = Trim(sheet.ReadName());
    sheet.NextLine();
    names[1] = Trim(sheet.ReadName());
    SkipAngle(sheet);
    SkipLength(sheet);
    for (const NewPointRecord& point : points) {
        if (Trim(sheet.ReadName()) != Trim(point.nameField)) {
            return std::nullopt;
        }
        SkipAngle(sheet);
        SkipLength(sheet);
    }
    names[2] = Trim(sheet.ReadName());
    SkipAngle(sheet);
    names[3] = Trim(sheet.ReadName());
    sheet.Close();
    return names;
}

}  // namespace

std::optional<ComputedTraverse> ReadComputedPoints(Window& window, FileSystem& files) {
    if (!FileExists(files, kCoordinateFile)) {
        window.ShowInformation(BoxRole::Refusal, kNothingComputed);
        return std::nullopt;
    }
    for (std::string_view input : {kCatalogFile, kSheetFile}) {
        if (!FileExists(files, input)) {
            window.ShowInformation(BoxRole::Refusal, "В каталоге нет файла " + std::string(input));
            return std::nullopt;
        }
    }
    const std::vector<NewPointRecord> newPoints = ReadCoordinateFile(files);
    const std::optional<std::array<std::string, 4>> names = ReadControlNames(files, newPoints);
    if (!names) {
        window.ShowInformation(BoxRole::Refusal, kSheetChanged);
        return std::nullopt;
    }
    std::array<ControlPoint, 4> control;
    for (std::size_t i = 0; i < control.size(); ++i) {
        const std::optional<ControlPoint> found = FindControlPoint(files, (*names)[i]);
        if (!found) {
            window.ShowInformation(BoxRole::Refusal, "Пункт с именем :\"" + (*names)[i] +
                                                         "\" в каталоге не найден !!!");
            return std::nullopt;
        }
        control[i] = *found;
    }

    ComputedTraverse traverse;
    std::vector<ComputedPoint>& points = traverse.points;
    points.reserve(newPoints.size() + 4);
    // Each control point once: the index of its first appearance.
    const auto addControl = [&points](const ControlPoint& point) {
        const std::string name = DisplayName(point.name);
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (points[i].control && points[i].name == name) {
                return i;
            }
        }
        points.push_back({name, point.x, point.y, point.h, true});
        return points.size() - 1;
    };
    addControl(control[0]);
    traverse.legs.push_back(addControl(control[1]));
    for (const NewPointRecord& point : newPoints) {
        traverse.legs.push_back(points.size());
        points.push_back(
            {DisplayName(Trim(point.nameField)), point.x, point.y, std::nullopt, false});
    }
    traverse.legs.push_back(addControl(control[2]));
    addControl(control[3]);
    return traverse;
}

}  // namespace vemra
