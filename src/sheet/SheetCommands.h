#pragma once

#include <string>

namespace vemra {

class Dispatcher;
class FileSystem;
class Window;

// Binds the buttons of the measurement sheet to their commands: show
// (Button2), normalise (Button8), test example (Button10), guided entry
// (Button19, Button13, Button14, Button15) and edit lock (Button16,
// Button17). `window` and `files` must outlive the dispatcher. A sheet that
// is not UTF-8 is read in `codePage`, the system's code page (InputFile.h);
// without it, in SystemCodePage().
void RegisterSheetCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                           std::string codePage);
void RegisterSheetCommands(Dispatcher& dispatcher, Window& window, FileSystem& files);

}  // namespace vemra
