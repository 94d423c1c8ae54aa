#include "catalog/CatalogCommands.h"

#include "catalog/AddControlPoint.h"
#include "catalog/DeleteControlPoint.h"
#include "catalog/ImportComputedPoints.h"
#include "catalog/NormaliseCatalog.h"
#include "catalog/ShowCatalog.h"
#include "text/CodePage.h"
#include "window/ControlId.h"
#include "window/Dispatcher.h"

namespace vemra {

void RegisterCatalogCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                             std::string codePage) {
    using enum ControlId;
    dispatcher.Bind(Button1,
                    [&window, &files, codePage] { Button1Click(window, files, codePage); });
    dispatcher.Bind(Button4,
                    [&window, &files, codePage] { Button4Click(window, files, codePage); });
    dispatcher.Bind(Button5,
                    [&window, &files, codePage] { Button5Click(window, files, codePage); });
    dispatcher.Bind(Button7,
                    [&window, &files, codePage] { Button7Click(window, files, codePage); });
    dispatcher.Bind(Button18,
                    [&window, &files, codePage] { Button18Click(window, files, codePage); });
}

void RegisterCatalogCommands(Dispatcher& dispatcher, Window& window, FileSystem& files) {
    RegisterCatalogCommands(dispatcher, window, files, SystemCodePage());
}

}  // namespace vemra
