#include "sheet/SheetCommands.h"

#include "files/FileSystem.h"
#include "sheet/SheetEditLock.h"
#include "sheet/SheetEntry.h"
#include "sheet/SheetNormalisation.h"
#include "sheet/SheetView.h"
#include "sheet/TestExample.h"
#include "text/CodePage.h"
#include "window/Dispatcher.h"
#include "window/Window.h"

namespace vemra {

void RegisterSheetCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                           std::string codePage) {
    using enum ControlId;
    dispatcher.Bind(Button2,
                    [&window, &files, codePage] { Button2Click(window, files, codePage); });
    dispatcher.Bind(Button8,
                    [&window, &files, codePage] { Button8Click(window, files, codePage); });
    dispatcher.Bind(Button10, [&window, &files] { Button10Click(window, files); });
    dispatcher.Bind(Button19, [&window, &files] { Button19Click(window, files); });
    dispatcher.Bind(Button13,
                    [&window, &files, codePage] { Button13Click(window, files, codePage); });
    dispatcher.Bind(Button14,
                    [&window, &files, codePage] { Button14Click(window, files, codePage); });
    dispatcher.Bind(Button15,
                    [&window, &files, codePage] { Button15Click(window, files, codePage); });
    dispatcher.Bind(Button16,
                    [&window, &files, codePage] { Button16Click(window, files, codePage); });
    dispatcher.Bind(Button17, [&window, &files] { Button17Click(window, files); });
}

void RegisterSheetCommands(Dispatcher& dispatcher, Window& window, FileSystem& files) {
    RegisterSheetCommands(dispatcher, window, files, SystemCodePage());
}

}  // namespace vemra
