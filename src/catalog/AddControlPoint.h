#pragma once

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
void Button4Click(Window& window, FileSystem& files);

}  // namespace vemra
