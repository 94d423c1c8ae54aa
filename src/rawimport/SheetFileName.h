#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vemra::rawimport {

// The name under which the import writes the measurement sheet: "Thdat.txt"
// unless the user names another, so that each traverse of a system (the
// sheets "Thsys.txt" names) is imported into a sheet of its own.
//
// Why `name` cannot be such a sheet, in Russian, or nothing when it can: a
// plain file name of the working folder, so no folder part ("/", "\", a
// drive's ":"), not "." or "..", not empty, no control characters or blanks
// at either end, well-formed UTF-8; and none of the program's own files
// (the catalog, the listings, the coordinate files, the sketches and
// exports, "Thsys.txt", "Thprv.txt", a backup ".bak" or a scratch file),
// compared without regard to case as a Windows folder would.
std::optional<std::string> SheetFileNameRefusal(std::string_view name);

// The copy the import keeps of a sheet it replaces: "Thdat.bak" for
// "Thdat.txt", and so the name with its extension replaced by ".bak"
// ("Hod2.txt" -> "Hod2.bak", "Hod2" -> "Hod2.bak").
std::string SheetBackupName(std::string_view sheet);

}  // namespace vemra::rawimport
