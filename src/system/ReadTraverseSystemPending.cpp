#include "system/TraverseSystem.h"
#include "window/Window.h"

namespace vemra::tsys {

// Until the reading of "Thsys.txt" joins the program, the system's commands
// are refused here; this file goes when it does.
std::optional<TraverseSystem> ReadTraverseSystem(Window& window, FileSystem&) {
    window.ShowInformation(BoxRole::Refusal,
                           "Чтение системы ходов Thsys.txt пока не поддерживается");
    return std::nullopt;
}

}  // namespace vemra::tsys
