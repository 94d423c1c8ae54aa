#include "compute/CoordinateFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "catalog/CatalogFormat.h"
#include "catalog/ControlPoint.h"
#include "errors/IoError.h"
#include "errors/RunTimeError.h"

namespace vemra::coordinates {

void WriteCountLine(TextFile& file, int count) {
    file.WriteInteger(count, 10);
    file.EndLine();
}

void WriteRecord(TextFile& file, std::string_view nameField, GridPoint position, double height) {
    WriteEntryRecord(file, ControlPoint{std::string(nameField), position.x, position.y, height});
}

bool HasHeights(const std::vector<NewPointRecord>& points) {
    return std::any_of(points.begin(), points.end(),
                       [](const NewPointRecord& point) { return point.height != 0.0; });
}

std::vector<NewPointRecord> ReadNewPoints(FileSystem& files) {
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
        point.position.x = file.ReadNumber();
        point.position.y = file.ReadNumber();
        point.height = file.ReadNumber();
        file.NextLine();
    }
    file.Close();
    return points;
}

}  // namespace vemra::coordinates
