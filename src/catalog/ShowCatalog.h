#pragma once

#include <string_view>

namespace vemra {

class FileSystem;
class Window;

// "Читать из файла Obcat.txt": Memo1 shows the lines of the catalog as they
// stand, or the refusal "В каталоге нет файла Obcat.txt" when there is none.
// A byte-order mark is not shown, and a catalog in the code page `codePage`
// is shown converted to UTF-8 (InputFile.h); the file is not changed.
void Button1Click(Window& window, FileSystem& files, std::string_view codePage);

}  // namespace vemra
