#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "fieldbook/FieldBook.h"
#include "rawimport/Reduction.h"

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
// Refusals (an information box of role Refusal, nothing written): names not
// readable, a route that cannot be built (Route.h), No to replacing the
// sheet. A tolerance failed is told naming each failure, after the listing
// was written and shown; without the user's insisting the sheet is then
// left as it was.
void ImportFieldBook(Window& window, FileSystem& files, std::string_view codePage,
                     fieldbook::FieldBook book, std::string_view source,
                     const ImportOptions& options, TypedRoutes* routes = nullptr);

}  // namespace rawimport
}  // namespace vemra
