#pragma once

namespace vemra {

class Dispatcher;
class FileSystem;
class Window;

// Fills the dispatcher's table: every button click and edit change of the
// main window that does something, bound to its command. Each command works
// on `window` and on the files of `files`; both must outlive the dispatcher.
// A control left out of the table does nothing.
void RegisterCommands(Dispatcher& dispatcher, Window& window, FileSystem& files);

}  // namespace vemra
