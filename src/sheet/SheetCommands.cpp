#include "sheet/SheetCommands.h"

#include "window/Dispatcher.h"
#include "sheet/SheetEditLock.h"
#include "sheet/SheetEntry.h"
#include "sheet/SheetNormalisation.h"
#include "sheet/SheetView.h"
#include "sheet/TestExample.h"
#include "textio/FileSystem.h"
#include "window/Window.h"

namespace vemra {

void RegisterSheetCommands(Dispatcher& dispatcher, Window& window, FileSystem& files) {
    using enum ControlId;
    dispatcher.Bind(Button2, [&window, &files] { Button2Click(window, files); });
    dispatcher.Bind(Button8, [&window, &files] { Button8Click(window, files); });
    dispatcher.Bind(Button10, [&window, &files] { Button10Click(window, files); });
    dispatcher.Bind(Button19, [&window, &files] { Button19Click(window, files); });
    dispatcher.Bind(Button13, [&window, &files] { Button13Click(window, files); });
    dispatcher.Bind(Button14, [&window, &files] { Button14Click(window, files); });
    dispatcher.Bind(Button15, [&window, &files] { Button15Click(window, files); });
    dispatcher.Bind(Button16, [&window, &files] { Button16Click(window, files); });
    dispatcher.Bind(Button17, [&window, &files] { Button17Click(window, files); });
}

}  // namespace vemra
