#pragma once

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
// letters (and listed).
//
// Refusals (an information box of role Refusal, nothing written): names not
// readable, a route that cannot be built (Route.h), No to replacing the
// sheet. A tolerance failed is told naming each failure, after the listing
// was written and shown; without the user's insisting the sheet is then
// left as it was.
void ImportFieldBook(Window& window, FileSystem& files, std::string_view codePage,
                     fieldbook::FieldBook book, std::string_view source,
                     const ImportOptions& options);

}  // namespace rawimport
}  // namespace vemra
