#include "reports/ReportCommands.h"

#include <utility>

#include "files/FileSystem.h"
#include "reports/PrintableReport.h"
#include "reports/ProjectData.h"
#include "reports/WordReport.h"
#include "window/Dispatcher.h"
#include "window/Window.h"

namespace vemra {

void RegisterReportCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                            std::string codePage) {
    using enum ControlId;
    dispatcher.Bind(Button9, [&window] { Button9Click(window); });
    dispatcher.Bind(Button11, [&window] { Button11Click(window); });
    dispatcher.Bind(Button6, [&window, &files, codePage = std::move(codePage)] {
        Button6Click(window, files, codePage);
    });
    dispatcher.Bind(Button12, [&window, &files] { Button12Click(window, files); });
}

}  // namespace vemra
