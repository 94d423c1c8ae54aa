#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "system/TraverseSystem.h"
#include "textio/WorkingFiles.h"

namespace vemra {

class FileSystem;

namespace tsys {

inline constexpr std::string_view kNoSystemMessage = "В каталоге нет файла Thsys.txt";

// A system that cannot be computed: the text of its refusal as the user
// reads it, and where the fault is: the file at fault (the list
// "Thsys.txt", a sheet, the catalog, or the system as a whole: names, angles
// and legs across the sheets, the junctions), the sheet's name and the
// 1-based line of the list or of the sheet (0 for the file as a whole).
struct SystemRefusal {
    enum class Kind { System, List, Sheet, Catalog };
    std::string message;
    Kind kind = Kind::System;
    std::string sheet = {};
    std::size_t line = 0;
};

// ReadTraverseSystem without a window, for the commands' tests and the fuzz
// target: the system, or the refusal it would show. `codePage` is the
// system's code page, as for the other inputs.
//
// "Thsys.txt" names one sheet a line (blank lines are passed over; UTF-8,
// with or without its mark, or the code page, judged as the sheet is). A
// name is a plain file name of the working folder: one with a "/" or "\",
// a drive ":", or that is "." or "..", is refused, as are a sheet named
// twice and the list itself or a file the system writes. Each sheet is read by the normalisation's
// own positional rules (ReadSheetFields) in memory: the sheets are never rewritten, and their
// angles and lengths are those the normalised sheet would hold (whole
// degrees, minutes and seconds; millimetres). The catalog is read once, in
// memory, as the compute finds its points after normalising it
// (ReadCatalogPoints): in any layout the normalisation takes, never
// rewritten. Each file is opened once.
//
// Refused: a missing, unreadable or malformed sheet (naming the sheet and
// its line), a catalog record the normalisation cannot read (naming the
// line), a sheet of fewer than two stations or with a station of no
// name; a name given to two different places (a station that stands inside
// one traverse and anywhere in another, twice inside one, or inside one and
// in the catalog); the same angle (a station and the pair of its two
// directions, in either order) or the same leg (in either direction) in two
// sheets; the end of a traverse that is neither a control point nor met by
// a second traverse; an orientation point at a control end that the
// catalog does not hold; an orientation point at a junction that is neither
// in the catalog nor a station of a sheet; a part of the system with no
// control end (nothing fixes it).
std::variant<TraverseSystem, SystemRefusal> ParseTraverseSystem(FileSystem& files,
                                                                std::string_view codePage);

// ReadTraverseSystem for an explicit code page.
std::optional<TraverseSystem> ReadTraverseSystem(Window& window, FileSystem& files,
                                                 std::string_view codePage);

// Fills the system's indexes of its control points and junctions from
// `control` and `junctions`, so that the lookups below take constant time.
void IndexNames(TraverseSystem& system);

// Whether a traverse end at this station is a junction (not a control point).
bool IsJunction(const TraverseSystem& system, std::string_view name);
// The catalog point of that name among the system's, or nullptr.
const ControlPoint* ControlOf(const TraverseSystem& system, std::string_view name);

}  // namespace tsys
}  // namespace vemra
