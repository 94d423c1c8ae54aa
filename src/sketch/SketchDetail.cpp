#include "sketch/SketchDetail.h"

#include <cmath>
#include <string>

#include "detail/DetailFiles.h"
#include "errors/RunTimeError.h"
#include "files/FileSystem.h"
#include "text/Text.h"
#include "textio/TextFile.h"

namespace vemra {

bool DetailPointsBelong(FileSystem& files, std::string_view coordinateFile) {
    FileStatus detail;
    FileStatus coordinates;
    if (files.Stat(survey::kDetailCoordinateFile, detail) != 0 || detail.kind != FileKind::File ||
        files.Stat(coordinateFile, coordinates) != 0 || coordinates.kind != FileKind::File) {
        return false;
    }
    return detail.modified >= coordinates.modified;
}

SketchDetail ReadSketchDetail(FileSystem& files, std::string_view coordinateFile) {
    SketchDetail result;
    if (!DetailPointsBelong(files, coordinateFile)) {
        return result;
    }
    result.present = true;
    try {
        TextFile file(files, std::string(survey::kDetailCoordinateFile));
        file.OpenForReading();
        const double count = file.ReadNumber();
        file.NextLine();
        if (!(count >= 0.0) || count != std::floor(count) || count > 1e9) {
            return result;
        }
        for (double k = 0; k < count; ++k) {
            SketchPoint point;
            point.name = Trim(file.ReadName());
            point.x = file.ReadNumber();
            point.y = file.ReadNumber();
            file.NextLine();
            if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
                result.points.clear();
                return result;
            }
            result.points.push_back(std::move(point));
        }
        file.Close();
    } catch (const RunTimeError&) {
        result.points.clear();
        return result;
    }
    result.readable = true;
    return result;
}

}  // namespace vemra
