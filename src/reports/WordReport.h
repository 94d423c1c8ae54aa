#pragma once

#include <string_view>

#include "files/FileSystem.h"

namespace vemra {

class Window;

// "То же, в файл  Vemra.doc": copies "Thlst.txt" (the printable report) byte
// for byte to "Vemra.txt.doc" with its modification time, deletes
// "Thlst.txt", and adds to Memo3, below the report it shows, the instructions
// for opening the copy in Word (in the pane only, never in a file).
//
// With no "Thlst.txt" it shows two boxes and disables Button12. A copy that
// fails leaves "Vemra.txt.doc" as it was and "Thlst.txt" in place; a failed
// deletion leaves both files, the copy complete, and Memo3 unchanged. Either
// throws RunTimeError.
void Button12Click(Window& window, FileSystem& files);

}  // namespace vemra
