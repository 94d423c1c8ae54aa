#pragma once

#include <string_view>

namespace vemra {

class FileSystem;
class Window;

// "Добавить точку в файл Obcat.txt": adds the control point typed into Edit1
// (name), Edit2 (X), Edit3 (Y) and Edit4 (H) at the end of the catalog, in
// the entry layout (name 8, X 14:3, Y 14:3, H 10:3), then normalises the
// catalog (presses Button7). The coordinates are typed with the regional
// decimal separator. Refusals: an empty field; a name that the catalog
// already holds (found by position, as in the normalised layout). Without a
// catalog a new one is created with the header line "   1" and the point,
// and is not normalised.
//
// The name is the typed name cut to the 8-byte name field (whole letters
// only, BoundedText), as the normalisation would cut it, so that the
// duplicate test compares what the catalog will hold. An existing catalog
// that is not UTF-8 (for the system's code page `codePage`) is refused
// untouched (CatalogAppendRefusal).
void Button4Click(Window& window, FileSystem& files, std::string_view codePage);

}  // namespace vemra
