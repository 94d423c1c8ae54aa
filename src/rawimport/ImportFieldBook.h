#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "fieldbook/FieldBook.h"
#include "rawimport/RawHeights.h"
#include "rawimport/Reduction.h"
#include "textio/WorkingFiles.h"

namespace vemra {

class FileSystem;
class Window;

namespace rawimport {

// What the user said about a reduction that fails a tolerance.
enum class Insist {
    Ask,     // the window: a Yes/No question
    Force,   // the console's --force: written, with the verdict box
    Refuse,  // the console without --force: a refusal, nothing written
};

struct ImportOptions {
    // "A,B,C,...": control point 1, the stations, control point 4. Without
    // it the route comes from the file, or is asked for (Window::AskText)
    // when the file does not give it.
    std::optional<std::string> route;
    Tolerances tolerances;
    Insist insist = Insist::Ask;
    // The sheet written (SheetFileName.h): "Thdat.txt", or the sheet of one
    // traverse of a system.
    std::string sheet = std::string(kSheetFile);
    // The reduction of the zenith sights to the legs' height differences.
    HeightReduction heights;
};

// The routes the user typed in the route question, by working folder
// (FileSystem::FolderPath): the next question in the same folder offers the
// route typed there last, so that a mistyped name is corrected, not typed
// again in full.
class TypedRoutes {
  public:
    // The route typed last in `folder`; empty when none was.
    std::string In(std::string_view folder) const;
    void Remember(std::string_view folder, std::string route);

  private:
    std::map<std::string, std::string, std::less<>> routes_;
};

// The caption of the command's questions.
inline constexpr std::string_view kImportCaption = "Импорт измерений тахеометра";

// The readings of a total station into the measurement sheet: reduces the
// setups, finds the route, writes "Thdat.txt" in the normalised layout (the
// old sheet backed up in "Thdat.bak" as the normalisation keeps it, after
// the question before replacing it) and the reduction listing
// "Thlst_raw.txt", then shows them in Memo2 (as the normalisation leaves it:
// the summary and the point count, Button16 enabled) and Memo3.
//
// `source` names the raw file in the messages and the listing. Point names
// that are not UTF-8 are taken as the system's code page `codePage` and
// converted, with the notice of the input files; a mixture is refused.
// Names longer than the sheet's 8 bytes are cut there between whole
// letters (and listed). The route question starts with the route typed
// before in the working folder and remembers the one typed now, when
// `routes` is given.
//
// Where the sights give height differences (RawHeights.h), the legs go
// into "Thprv.txt" with the sheet, each replacing the line of the same leg
// (HeightSheetLines.h), the old file kept in "Thprv.bak"; a leg failing
// |h forward + h back| is marked in the listing and still written, without
// a question: the angles and lengths of the sheet do not depend on it, and
// the computation of the heights judges the leg again. A sheet
// other than "Thdat.txt" is backed up as its ".bak" (SheetBackupName) and is
// not shown in Memo2, which shows "Thdat.txt", the traverse of the compute.
//
// Refusals (an information box of role Refusal, nothing written): names not
// readable, a route that cannot be built (Route.h), No to replacing the
// sheet, a sheet's name that is no plain name of the working folder
// (SheetFileNameRefusal), a "Thprv.txt" not in UTF-8. A tolerance failed is told naming each
// failure, after the listing was written and shown; without the user's insisting the sheet is then
// left as it was.
void ImportFieldBook(Window& window, FileSystem& files, std::string_view codePage,
                     fieldbook::FieldBook book, std::string_view source,
                     const ImportOptions& options, TypedRoutes* routes = nullptr);

}  // namespace rawimport
}  // namespace vemra
