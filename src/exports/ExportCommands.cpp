#include "exports/ExportCommands.h"

#include <optional>
#include <string>

#include "compute/CoordinateFile.h"
#include "compute/LastComputation.h"
#include "compute/ListingTolerances.h"
#include "exports/ComputedPoints.h"
#include "exports/PointsCsv.h"
#include "exports/PointsDxf.h"
#include "files/FileSystem.h"
#include "geometry/ThreePasses.h"
#include "geometry/TraversePass.h"
#include "sketch/SketchDetail.h"
#include "sketch/SketchSvg.h"
#include "text/Text.h"
#include "textio/WorkingFiles.h"
#include "window/Dispatcher.h"
#include "window/Window.h"

namespace vemra {
namespace {

// The traverse's sketch as the last computation drew it, from the files it
// left: its control points, the new points of "Vemra.txt", and the
// misclosures of the correction pass over the sheet with the window's
// tolerances. Nothing when a refusal was shown.
std::optional<TraverseSketch> SketchOfLastComputation(Window& window, FileSystem& files) {
    const std::optional<LastComputation> last = ReadLastComputation(window, files);
    if (!last) {
        return std::nullopt;
    }
    TraverseSketch sketch;
    sketch.control = last->control;
    for (const coordinates::NewPointRecord& p : last->newPoints) {
        sketch.newPoints.push_back({Trim(p.nameField), p.position.x, p.position.y});
    }
    const auto& c = last->control;
    const AdjustedTraverse passes = AdjustBetweenEnds(
        last->traverse,
        EndsFromPositions({c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[2].x, c[2].y}, {c[3].x, c[3].y}),
        false);
    sketch.misclosures = listing::SketchMisclosuresOf(
        passes.angularMisclosure, passes.passes[1].closure,
        static_cast<int>(last->traverse.angles.size()), listing::ReadTolerances(window));
    return sketch;
}

}  // namespace

void MenuItem1Click(Window& window, FileSystem& files) {
    if (!FileExists(files, kSketchFile)) {
        window.ShowInformation(BoxRole::Refusal,
                               "В каталоге нет файла Vemra.svg: схему хода пишет вычисление "
                               "(ВЫЧИСЛИТЬ в файл Vemra.txt)");
        return;
    }
    // The detail points surveyed from this computation's stations are
    // drawn on its sketch, which is drawn again with them. A detail file
    // that cannot be read, or a computation whose files no longer agree (its
    // refusal says why), leaves the sketch as the computation wrote it, and
    // it is opened all the same: the sketch is a view.
    SketchDetail detail = ReadSketchDetail(files, kCoordinateFile);
    if (detail.present && !detail.readable) {
        window.ShowInformation(BoxRole::Notice,
                               "Файл Vemra_pik.txt не читается: съёмочные точки на схеме не "
                               "показаны");
    } else if (detail.present) {
        std::optional<TraverseSketch> sketch = SketchOfLastComputation(window, files);
        if (sketch) {
            sketch->detail = std::move(detail.points);
            WriteSketch(files, *sketch);
        }
    }
    const std::string path = files.FullPath(kSketchFile);
    if (window.OpenInViewer(path)) {
        window.ShowInformation(BoxRole::Notice, "Схема хода открыта из файла " + path);
    } else {
        window.ShowInformation(BoxRole::Notice, "Схема хода записана в файл " + path);
    }
}

void MenuItem2Click(Window& window, FileSystem& files) {
    const std::optional<ComputedTraverse> traverse = ReadComputedPoints(window, files);
    if (!traverse) {
        return;
    }
    WritePointsCsv(files, traverse->points, window.Separators().decimal);
    window.ShowInformation(BoxRole::Notice,
                           "Точки записаны в файл " + files.FullPath(kPointsCsvFile));
}

void MenuItem3Click(Window& window, FileSystem& files) {
    const std::optional<ComputedTraverse> traverse = ReadComputedPoints(window, files);
    if (!traverse) {
        return;
    }
    WritePointsDxf(files, *traverse);
    window.ShowInformation(BoxRole::Notice,
                           "Точки и ход записаны в файл " + files.FullPath(kPointsDxfFile));
}

void RegisterExportCommands(Dispatcher& dispatcher, Window& window, FileSystem& files) {
    dispatcher.Bind(ControlId::MenuItem1, [&window, &files] { MenuItem1Click(window, files); });
    dispatcher.Bind(ControlId::MenuItem2, [&window, &files] { MenuItem2Click(window, files); });
    dispatcher.Bind(ControlId::MenuItem3, [&window, &files] { MenuItem3Click(window, files); });
}

}  // namespace vemra
