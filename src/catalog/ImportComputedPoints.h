#pragma once

#include <string_view>

namespace vemra {

class FileSystem;
class Window;

// "Точки ТТ в Obcat.txt": after a computation, appends the records of the
// coordinate file "Vemra.txt" (every line after its count line, unchanged)
// to the catalog, so a later computation finds the new points as control
// points; then adds a ruler line of 27 hyphens to Memo3, normalises the
// catalog (presses Button7) and disables Button18, so one computation is
// imported once. Names are not compared: a point already in the catalog is
// added again (the search takes the first record of a name).
//
// Refusals, each leaving Button18 enabled: "В каталоге нет файла  Obcat.txt"
// and "В каталоге нет файла  Vemra.txt" (two blanks before the file name);
// a catalog that is not UTF-8 for the system's code page `codePage`
// (CatalogAppendRefusal).
void Button18Click(Window& window, FileSystem& files, std::string_view codePage);

}  // namespace vemra
