#pragma once

#include <string_view>

namespace vemra {

class FileSystem;
class Window;

// The question before an existing sheet is replaced by a new one (the entry,
// the test example).
inline constexpr std::string_view kOverwriteSheetQuestion =
    "В каталоге уже есть файл Thdat.txt Перезаписать?";

// The guided entry of a new measurement sheet, one step per button, each
// opening the fields of the next step:
//
//   Button19Click  "Создать файл Thdat.txt": an empty sheet (asks before
//                  replacing an existing one)
//   Button13Click  "Записать отмыкание в Thdat.txt": the start, control
//                  points 1 and 2 and the first leg (Edit14 to Edit17)
//   Button14Click  "Добавить i-ю точку в Vemra.dat": one new point and its
//                  leg (Edit18 to Edit20), pressed once per point
//   Button15Click  "Записать примыкание в Thdat.txt": the closing, control
//                  points 3 and 4 (Edit21 to Edit23)
//
// The field texts are written exactly as typed, in the sheet's input layout
// (SheetFormat.h); the sheet normalisation puts them into the normalised
// layout. Button19 is never enabled again once the start is written.
//
// The sheet is always written through a temporary file moved over it when
// complete, so a failure leaves it as it was; Button14 and Button15 fail
// with "File not found" when the sheet has gone. After a failure the
// enabling of the step does not take place. Memo2 shows the sheet after each
// step as ShowSheetFile does for the system's code page `codePage`.
//
// Each step ends with the focus where the user types next, the field's text
// selected so that typing replaces it: the start's first field after
// Button19, the new point's name after Button13 and Button14, and the
// compute button once the closing is written.
void Button19Click(Window& window, FileSystem& files);
void Button13Click(Window& window, FileSystem& files, std::string_view codePage);
void Button14Click(Window& window, FileSystem& files, std::string_view codePage);
void Button15Click(Window& window, FileSystem& files, std::string_view codePage);

}  // namespace vemra
