#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fieldbook/FieldBook.h"

namespace vemra {

class Dispatcher;
class FileSystem;
class Window;

// "Импорт измерений тахеометра…", the sheet pane's menu entry (MenuItem5),
// and the console's import-raw: the raw file of a total station (Leica GSI,
// Sokkia SDR33, Nikon RAW, Carlson RW5, Trimble/Geodimeter ARE and JOB,
// Leica TCR 705) into the measurement sheet.
//
// The file: the console's option "file" (a path, relative to the process's
// current folder), else the window's file dialog, opened in the working
// folder (Cancel ends the command). The route typed in the window's
// question is offered again by the next question in the same folder.
// It may lie outside the working folder. A file over kRawFileLimit bytes is
// refused before it is read; a missing one, and one the readers refuse
// (naming the line), are refused too. Nothing is written on any refusal.
//
// Options of the console (Window::Option): "route", "force" ("yes"/"no"; in
// the window absent: the question), "tolerance-2c", "tolerance-mo" (seconds),
// "tolerance-length" (N of 1:N), typed numbers as in an edit; "sheet" (the
// sheet's file name, SheetFileName.h); the heights' "refraction" and
// "tolerance-dh" as HeightSettingsOf reads them (the window's choice of
// "Высоты: способ и допуски…"), a value it refuses refused before the file
// is read.
namespace rawimport {
class TypedRoutes;
}
void MenuItem5Click(Window& window, FileSystem& files, std::string_view codePage,
                    rawimport::TypedRoutes& routes);

namespace rawimport {
struct ImportOptions;
// The options above as the window hands them; a typed number that does not
// convert is the conversion error.
ImportOptions ImportOptionsOf(const Window& window);
}  // namespace rawimport

void RegisterRawImportCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                               std::string_view codePage);

// The readers' own bound, checked before the file is read at all.
inline constexpr std::uintmax_t kRawFileLimit = fieldbook::kFieldBookByteLimit;

// The dialog's filter of raw files, the patterns of the formats read: ".txt"
// too, the name many instruments' downloads and office programs give them.
std::string RawFileFilter();

}  // namespace vemra
