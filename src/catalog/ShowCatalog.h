#pragma once

namespace vemra {

class FileSystem;
class Window;

// "Читать из файла Obcat.txt": Memo1 shows the lines of the catalog as they
// stand, or the refusal "В каталоге нет файла Obcat.txt" when there is none.
void Button1Click(Window& window, FileSystem& files);

}  // namespace vemra
