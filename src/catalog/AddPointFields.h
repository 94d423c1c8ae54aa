#pragma once

namespace vemra {

class Window;

// The change handlers of the four fields of a new catalog point (name,
// X, Y, H in Edit1 to Edit4). Once all four hold text, "Добавить точку в
// файл Obcat.txt" (Button4) is enabled. They never disable it: clearing a
// field afterwards leaves the button usable, and the add command itself
// deals with what the fields hold.
void Edit1Change(Window& window);
void Edit2Change(Window& window);
void Edit3Change(Window& window);
void Edit4Change(Window& window);

}  // namespace vemra
