#pragma once

#include <string_view>

namespace vemra {

class FileSystem;
class Window;

// The edit lock of the measurement sheet: Memo2 is read-only except between
// these two commands.
//
// Button16Click "Правка: РАЗР" asks before unlocking, reloads Memo2 from the
// sheet (dropping the summary lines the normalisation shows under it), makes
// Memo2 editable and disables loading, normalising and computing until the
// lock is restored. When the sheet is missing it asks nothing and fails with
// the error "Unable to open file "Thdat.txt"" (the error box shows it);
// nothing changes. The sheet is shown as ShowSheetFile shows it for the
// system's code page `codePage`, so a sheet in the code page is saved back
// in UTF-8; a sheet that cannot be read as UTF-8 or the code page is refused
// as the normalisation refuses it (saving it from the pane would replace
// its unreadable bytes), and nothing changes.
//
// Button17Click "Правка: ЗАПР" saves the lines of Memo2 as the sheet, each
// with CR LF (the last one too, so the sheet ends like every file the
// program writes), makes Memo2 read-only again and re-enables loading,
// normalising and computing. The text is not checked: the next
// normalisation reads it. The sheet is replaced only when written completely.
void Button16Click(Window& window, FileSystem& files, std::string_view codePage);
void Button17Click(Window& window, FileSystem& files);

}  // namespace vemra
