#pragma once

#include <string>

namespace vemra {

class Dispatcher;
class FileSystem;
class Window;

// Binds the catalog buttons of the window to their commands:
//   Button1  "Читать из файла Obcat.txt"          Button1Click
//   Button4  "Добавить точку в файл Obcat.txt"    Button4Click
//   Button5  "Удалить из файла Obcat.txt точку:"  Button5Click
//   Button7  "Упорядочить файл Obcat.txt"         Button7Click
//   Button18 "Точки ТТ в Obcat.txt"               Button18Click
// `window` and `files` must outlive the dispatcher's use of them. A catalog
// that is not UTF-8 is read in `codePage`, the system's code page
// (InputFile.h); without it, in SystemCodePage().
void RegisterCatalogCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                             std::string codePage);
void RegisterCatalogCommands(Dispatcher& dispatcher, Window& window, FileSystem& files);

}  // namespace vemra
