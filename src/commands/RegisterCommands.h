#pragma once

#include <string>

namespace vemra {

class Dispatcher;
class FileSystem;
class Window;

// Fills the dispatcher's table: every button click and edit change of the
// main window that does something, bound to its command. Each command works
// on `window` and on the files of `files`; both must outlive the dispatcher.
// The printable report is written in `reportCodePage` (the system's ANSI
// code page in the window program; the console program may choose another).
// A control left out of the table does nothing.
void RegisterCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                      std::string reportCodePage);

// The same with the report in the system's code page.
void RegisterCommands(Dispatcher& dispatcher, Window& window, FileSystem& files);

}  // namespace vemra
