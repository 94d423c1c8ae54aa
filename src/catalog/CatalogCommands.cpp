#include "catalog/CatalogCommands.h"

#include "catalog/AddControlPoint.h"
#include "catalog/DeleteControlPoint.h"
#include "catalog/ImportComputedPoints.h"
#include "catalog/NormaliseCatalog.h"
#include "catalog/ShowCatalog.h"
#include "window/Dispatcher.h"
#include "window/ControlId.h"

namespace vemra {

void RegisterCatalogCommands(Dispatcher& dispatcher, Window& window, FileSystem& files) {
    dispatcher.Bind(ControlId::Button1, [&window, &files] { Button1Click(window, files); });
    dispatcher.Bind(ControlId::Button4, [&window, &files] { Button4Click(window, files); });
    dispatcher.Bind(ControlId::Button5, [&window, &files] { Button5Click(window, files); });
    dispatcher.Bind(ControlId::Button7, [&window, &files] { Button7Click(window, files); });
    dispatcher.Bind(ControlId::Button18, [&window, &files] { Button18Click(window, files); });
}

}  // namespace vemra
