#pragma once

#include <string>

#include "workfolder/FolderCommands.h"

namespace vemra {

class Dispatcher;
class FileSystem;
class Window;
class WorkingFolder;

// Fills the dispatcher's table: every button click and edit change of the
// main window that does something, bound to its command. Each command works
// on `window` and on the files of `files`; both must outlive the dispatcher.
// `codePage` is the system's ANSI code page in the window program (the
// console program may choose another): the printable report is written in
// it, and a catalog or sheet saved in it rather than in UTF-8 is read in it
// and converted by the normalisations. A control left out of the table does
// nothing.
void RegisterCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                      std::string codePage);

// The same with the system's code page.
void RegisterCommands(Dispatcher& dispatcher, Window& window, FileSystem& files);

// The window programs' table: every command with the system's code page on
// the files of the working folder, and the folder commands that exchange it
// for another object's (RegisterFolderCommands), keeping the folders opened
// last in `settings`.
void RegisterCommands(Dispatcher& dispatcher, Window& window, WorkingFolder& folder,
                      FolderSettings settings);

}  // namespace vemra
