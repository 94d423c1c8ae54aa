#include "commands/RegisterCommands.h"

#include <utility>

#include "adjust/AdjustCommand.h"
#include "catalog/AddPointFields.h"
#include "catalog/CatalogCommands.h"
#include "compute/Compute.h"
#include "detail/DetailCommand.h"
#include "exports/ExportCommands.h"
#include "files/FileSystem.h"
#include "files/WorkingFolder.h"
#include "heights/HeightSettings.h"
#include "rawimport/ImportRawCommand.h"
#include "reports/ReportCommands.h"
#include "sheet/SheetCommands.h"
#include "system/SystemAdjust.h"
#include "system/SystemCommand.h"
#include "text/CodePage.h"
#include "window/Dispatcher.h"
#include "window/Window.h"

namespace vemra {

void RegisterCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                      std::string codePage) {
    // Catalog: show, normalise, add, delete, import of computed points; the
    // four fields of a new point enable "Добавить точку".
    RegisterCatalogCommands(dispatcher, window, files, codePage);
    for (ControlId field : kAddPointFields) {
        dispatcher.Bind(field, [&window] { AddPointFieldChange(window); });
    }
    // Measurement sheet: show, normalise, guided entry, edit lock, test example.
    RegisterSheetCommands(dispatcher, window, files, codePage);
    // The sheet pane's menu: a new sheet from the readings of a total station.
    RegisterRawImportCommands(dispatcher, window, files, codePage);
    // The computation of the traverse.
    RegisterComputeCommands(dispatcher, window, files, codePage);
    // Project data, printable report, word-processor copy.
    RegisterReportCommands(dispatcher, window, files, codePage);
    // The listing pane's menu: the sketch of the traverse, exports of its points.
    RegisterExportCommands(dispatcher, window, files);
    // The same menu: the rigorous adjustment beside the approximate one.
    RegisterAdjustCommands(dispatcher, window, files, codePage);
    // The same menu: a system of traverses by the junction-point method.
    RegisterSystemCommands(dispatcher, window, files, codePage);
    // The same menu: the rigorous adjustment of a system of traverses.
    RegisterSystemAdjustCommands(dispatcher, window, files, codePage);
    // The same menu: the heights' method and tolerances for what follows.
    heights::RegisterHeightCommands(dispatcher, window);
    // The same menu: the side shots of the detail survey from its stations.
    RegisterDetailCommands(dispatcher, window, files, std::move(codePage));
}

void RegisterCommands(Dispatcher& dispatcher, Window& window, FileSystem& files) {
    RegisterCommands(dispatcher, window, files, SystemCodePage());
}

void RegisterCommands(Dispatcher& dispatcher, Window& window, WorkingFolder& folder,
                      FolderSettings settings) {
    RegisterCommands(dispatcher, window, folder);
    // The catalog's and the sheet's menu: another object's folder.
    RegisterFolderCommands(dispatcher, window, folder, std::move(settings));
}

}  // namespace vemra
