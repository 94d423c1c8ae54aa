#pragma once

#include <string_view>

namespace vemra {

class FileSystem;
class Window;

// "Удалить из файла Obcat.txt точку:": removes from the catalog every record
// whose name is the name in Edit5 (its first 8 bytes, trimmed; exact bytes,
// letter case included), then normalises the catalog (presses Button7).
// The catalog is read by words, as the normalisation reads it, and kept in
// "Obcat.bak" first. When no record has the name, "В файле Obcat.txt нет
// точки с именем " and the name are shown and the catalog is normalised all
// the same. A missing catalog is refused with "В каталоге нет файла
// Obcat.txt". A record that cannot be read stops with "Invalid input",
// leaves "Obcat.txt" as it was and does not normalise (see RewriteCatalog).
// The catalog's encoding is judged and dealt with as the normalisation does
// it (Button7Click), so a catalog in the code page `codePage` is converted
// here, with the notice, and one that cannot be read is refused untouched.
void Button5Click(Window& window, FileSystem& files, std::string_view codePage);

}  // namespace vemra
