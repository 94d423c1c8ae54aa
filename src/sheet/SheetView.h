#pragma once

#include <string_view>

namespace vemra {

class FileSystem;
class Window;

// Replaces the lines of Memo2 by the lines of the sheet as they stand,
// without a byte-order mark, and converted to UTF-8 when the sheet is in
// the system's code page `codePage` (LoadInputLines); the file is not
// changed. A missing or unreadable sheet is the input/output error; Memo2
// then keeps what it showed.
void ShowSheetFile(Window& window, FileSystem& files, std::string_view codePage);

// "Читать из файлаThdat.txt": shows the sheet in Memo2, or tells that there
// is none. Either way the edit lock's unlock button (Button16) is disabled:
// it belongs to a sheet just written or normalised, not to one merely shown.
void Button2Click(Window& window, FileSystem& files, std::string_view codePage);

}  // namespace vemra
