#pragma once

#include <string>
#include <string_view>

namespace vemra {

class FileSystem;
class SheetFieldSink;
class TextReader;
class Window;

// The refusal of a command that needs the sheet when the working folder
// holds none (the normalisation, the compute).
inline constexpr std::string_view kNoSheetMessage = "В каталоге нет файла Thdat.txt";

// "Упорядочить файл Thdat.txt": rewrites the measurement sheet from its free
// input layout into the normalised layout (SheetFormat.h) and sets the point
// count, the number of new points of the traverse. The compute command
// presses it before each of its passes.
//
// Steps: backs the sheet's non-blank lines up, trimmed, into "Thdat.bak";
// writes them with their words reversed into the scratch file "Vemra_v.txt",
// so that on an angle line the three numbers come first and the rest of the
// line is the name; reads the scratch file by position and writes the new
// sheet; removes the scratch file; shows the new sheet in Memo2 with a
// summary of the point count; enables Button16 (the edit lock).
//
// The sheet is read by its line count L alone: after the first line, pairs
// of angle and length lines until 3 lines are left, then the closing-angle
// line and the last name line. A sheet of an even L, or of L below 3, never
// comes out even and is read until a number is missing: the read error
// "Invalid input". So is a word that is not a number where one is expected.
//
// A failed run leaves "Thdat.txt" byte for byte as it was (the new sheet is
// moved over it only when complete), and Memo2, Button16 and the point count
// as they were. "Thdat.bak" then holds the sheet's lines and "Vemra_v.txt"
// stays for inspection.
//
// A missing sheet is refused with kNoSheetMessage; nothing changes.
//
// A sheet in UTF-8 that would come out byte for byte as it stands (one
// normalised already, as the compute finds it before its later passes) is
// not written, and neither is "Thdat.bak": the backup keeps the sheet as the
// user last made it. The point count, Memo2 and Button16 are set as by a
// rewrite; a scratch file left by an earlier run is removed.
//
// The sheet is judged by its encoding first (InputFile.h, `codePage` the
// system's code page): a byte-order mark is dropped; a sheet in the code
// page comes out in UTF-8, with a notice saying so once it is written
// ("Thdat.bak" keeps its lines in their own bytes); a sheet that cannot be
// read as either is refused, naming the line, and nothing changes. Names
// are cut to 8 bytes after the conversion, and only between letters.
void Button8Click(Window& window, FileSystem& files, std::string_view codePage);

// The normalisation's own steps for a command that writes a new sheet of
// its own (the import of total-station readings):
// the backup "Thdat.bak" of the sheet in the folder, its trimmed non-blank
// lines in their own bytes, as step 2 of the normalisation keeps it (a sheet
// the normalisation would refuse, not well-formed text of one encoding or
// with data after a Ctrl-Z, is kept whole, every byte as it stands);
void BackUpSheet(FileSystem& files, std::string_view codePage);
// and Memo2 as the normalisation leaves it: the lines of "Thdat.txt", a
// rule and "Всего точек:     " with the point count.
void ShowNormalisedSheet(Window& window, FileSystem& files, int pointCount);

// The positional reading of the normalisation over `reversed`, the sheet's
// `lineCount` non-blank lines, trimmed, with their words reversed, each
// ending in CR LF. Returns the number of new points. The read error
// "Invalid input" (RunTimeError) for a sheet that does not come out even.
// The sheets of a system of traverses are read by it too, in memory.
int ReadSheetFields(TextReader& reversed, int lineCount, SheetFieldSink& sink);

}  // namespace vemra
