#include "commands/RegisterCommands.h"

#include "catalog/AddPointFields.h"
#include "commands/Dispatcher.h"
#include "textio/FileSystem.h"
#include "window/Window.h"

namespace vemra {

void RegisterCommands(Dispatcher& dispatcher, Window& window, FileSystem& files) {
    // One row per control: the control and the command it runs. Commands
    // that need no file ignore `files`.
    static_cast<void>(files);

    // Catalog: the four fields of a new point enable "Добавить точку".
    dispatcher.Bind(ControlId::Edit1, [&window] { Edit1Change(window); });
    dispatcher.Bind(ControlId::Edit2, [&window] { Edit2Change(window); });
    dispatcher.Bind(ControlId::Edit3, [&window] { Edit3Change(window); });
    dispatcher.Bind(ControlId::Edit4, [&window] { Edit4Change(window); });
}

}  // namespace vemra
