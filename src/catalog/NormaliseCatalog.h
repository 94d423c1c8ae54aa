#pragma once

#include <string_view>

namespace vemra {

class FileSystem;
class Window;

// "Упорядочить файл Obcat.txt": rewrites the catalog from any accepted input
// layout (free words: name, X, Y, H) into the normalised layout (name 8, X
// 11:3, Y 12:3, H 10:3 columns) under a header line of five blanks and the
// record count, keeping the catalog as it was in "Obcat.bak". Memo1 then
// shows the new catalog, an empty line and "- Всего пунктов: " with the
// count, and the delete button (Button5) is enabled.
//
// Blank lines are dropped; line 1 is the header whatever it holds; a name of
// several words comes out with its words reversed; a name is cut to 8 bytes.
// A missing catalog is refused with "В каталоге нет файла Obcat.txt". A
// record that cannot be read (NormalisedCatalogRecords) is refused naming
// the file and its line, before anything is written: "Obcat.txt" and
// "Obcat.bak" stay as they were.
//
// A catalog in UTF-8 that would come out byte for byte as it stands (one
// normalised already, as the compute finds it before its later passes) is
// not written, and neither is "Obcat.bak": the backup keeps the catalog as
// the user last made it. Memo1 and Button5 are set as by a rewrite.
//
// The catalog is judged by its encoding first (InputFile.h, `codePage` the
// system's code page): a byte-order mark is dropped; a catalog in the code
// page comes out in UTF-8, with a notice saying so once it is written
// ("Obcat.bak" keeps its bytes); a catalog that cannot be read as either is
// refused, naming the line, and nothing changes.
void Button7Click(Window& window, FileSystem& files, std::string_view codePage);

}  // namespace vemra
