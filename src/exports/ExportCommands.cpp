#include "exports/ExportCommands.h"

#include <optional>
#include <string>

#include "exports/ComputedPoints.h"
#include "exports/PointsCsv.h"
#include "exports/PointsDxf.h"
#include "files/FileSystem.h"
#include "sketch/SketchSvg.h"
#include "window/Dispatcher.h"
#include "window/Window.h"

namespace vemra {

void MenuItem1Click(Window& window, FileSystem& files) {
    if (!FileExists(files, kSketchFile)) {
        window.ShowInformation(BoxRole::Refusal,
                               "В каталоге нет файла Vemra.svg: схему хода пишет вычисление "
                               "(ВЫЧИСЛИТЬ в файл Vemra.txt)");
        return;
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
