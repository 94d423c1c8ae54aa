#pragma once

#include <string_view>

namespace vemra {

// The files of the working folder, each named once here. The commands that
// own a file's format describe its layout beside their code.

// The catalog of control points.
inline constexpr std::string_view kCatalogFile = "Obcat.txt";
// A line-by-line copy of the catalog as it was before the last
// normalisation or deletion.
inline constexpr std::string_view kCatalogBackupFile = "Obcat.bak";
// The catalog's records with their words reversed (numbers first, name
// last), made and removed within one normalisation or deletion.
inline constexpr std::string_view kCatalogScratchFile = "obv.txt";

// The measurement sheet of one traverse.
inline constexpr std::string_view kSheetFile = "Thdat.txt";
// The sheet's non-blank lines, trimmed, as they were before the last
// normalisation.
inline constexpr std::string_view kSheetBackupFile = "Thdat.bak";

// The scratch file of the sheet normalisation (the backup's lines with their
// words reversed) and of the printable report (built here before it is
// copied over the listing). The two never run at the same time.
inline constexpr std::string_view kScratchFile = "Vemra_v.txt";

// The computation listing; the printable report replaces it.
inline constexpr std::string_view kListingFile = "Thlst.txt";
// The coordinate file of the new points, which the import copies into the
// catalog.
inline constexpr std::string_view kCoordinateFile = "Vemra.txt";
// The word-processor copy of the printable report: the same bytes, in the
// report's code page, under a name a word processor opens directly.
inline constexpr std::string_view kWordReportFile = "Vemra.txt.doc";

// The rigorous (least-squares) adjustment of the same traverse, beside the
// approximate one, whose files it never touches: its listing, its coordinate
// file in the layout of "Vemra.txt", and its sketch with the error ellipses.
inline constexpr std::string_view kRigorousListingFile = "Thlst_mnk.txt";
inline constexpr std::string_view kRigorousCoordinateFile = "Vemra_mnk.txt";
inline constexpr std::string_view kRigorousSketchFile = "Vemra_mnk.svg";

// A system of traverses: the list of its sheets, and the files of its
// approximate adjustment by the junction-point method (the junction table
// and each traverse's listing, the new points in the layout of "Vemra.txt",
// the sketch of the whole system).
inline constexpr std::string_view kSystemFile = "Thsys.txt";
inline constexpr std::string_view kSystemListingFile = "Thlst_sys.txt";
inline constexpr std::string_view kSystemCoordinateFile = "Vemra_sys.txt";
inline constexpr std::string_view kSystemSketchFile = "Vemra_sys.svg";

// The heights of the stations: the sheet of the legs' height differences
// the user types, and the listing of the height lines computed from it.
inline constexpr std::string_view kHeightSheetFile = "Thprv.txt";
inline constexpr std::string_view kHeightListingFile = "Thlst_vys.txt";
// The height sheet as it was before the import of a total station's file
// last replaced lines of it, byte for byte.
inline constexpr std::string_view kHeightSheetBackupFile = "Thprv.bak";

}  // namespace vemra
