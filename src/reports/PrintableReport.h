#pragma once

#include <string_view>

#include "files/FileSystem.h"

namespace vemra {

class Window;

// "Сформировать отчет для печати в файл  Thlst.txt": turns the computation
// listing "Thlst.txt" into the printable report: the title block with the
// project data (Edit6 to Edit11), the adjustment section of the listing
// without its title line, and the footer with the names of Edit12 and Edit13.
// The report is written in `codePage` (CodePage.h; the window program passes
// the system's code page), every text converted before it is written, so the
// field widths count the converted bytes. It is built in "Vemra_v.txt", shown
// in Memo3 (converted back), copied over "Thlst.txt" with its modification
// time, and the scratch file is deleted; then Button6 is disabled and Button12
// (the word-processor copy) enabled.
//
// Refused with an information box while the project is not authorised
// (Edit13 at its sample text) and when there is no listing. A listing
// without the adjustment section gives the title block and the footer only.
// A failed file operation throws RunTimeError: "Thlst.txt" keeps the listing
// unless the copy over it succeeded, and the buttons stay as they were.
void Button6Click(Window& window, FileSystem& files, std::string_view codePage);

}  // namespace vemra
