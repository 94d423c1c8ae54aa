#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vemra::fuzz {

// The properties the fuzz targets hold the program to, one function per
// target. Each runs on one input and returns what went wrong, or an empty
// text when the property holds. They are plain functions so that the
// libFuzzer targets and the replay of the kept inputs in the core tests run
// the very same checks.

// The number reader and the number rule on arbitrary bytes:
//   - ParseNumber and ParseNumberExtended accept exactly the tokens of the
//     number syntax (bar values beyond the largest finite value) and give the
//     correctly rounded value, as strtod / strtold of the C locale do;
//   - FormatFixed of any double and any count of decimals is what the exact
//     path gives, has the sign of the sign bit and the layout of a fixed
//     field; written and read back it is within half a unit of its last
//     decimal, and writing the value read back gives the same text;
//   - the field reader (read name, read number, read line, read line as a
//     view, next line, end of data) over a file of these bytes, with buffers of 1 to 64 bytes,
//     gives what the field rules give, operation by operation.
std::string CheckNumbers(std::span<const std::uint8_t> input);

// "Упорядочить файл Obcat.txt" on a catalog of these bytes: either the read
// error "Invalid input" in the error box with "Obcat.txt" byte for byte as it
// was, or no box and "Obcat.txt" exactly the normalised catalog the rules
// give; "Obcat.bak", Memo1 and Button5 as the rules say; no handle left open,
// no temporary file and no "obv.txt" left. A catalog whose values keep within
// the limits of their columns normalises to itself.
std::string CheckCatalogNormalisation(std::string_view catalog);

// "Упорядочить файл Thdat.txt" on a sheet of these bytes, in the same way:
// the read error with the sheet, Memo2, Button16 and the point count as they
// were, or the normalised sheet, the point count, Memo2 and Button16 as the
// rules give them; "Thdat.bak" and "Vemra_v.txt" (kept after a read error)
// as the rules say. A sheet within its column limits normalises to itself.
std::string CheckSheetNormalisation(std::string_view sheet);

// The input of the compute target: the catalog, then kComputeSeparator and
// the sheet. Without the separator there is no sheet.
inline constexpr std::string_view kComputeSeparator{"\0Thdat.txt\0", 11};

// "ВЫЧИСЛИТЬ в файл Vemra.txt" on that catalog and sheet: "Obcat.txt" and
// "Thdat.txt" are each byte for byte as they were or the complete result of
// one, two or three of the normalisations the compute runs (all three when
// it completes); a computation that does not complete showed its refusal or
// the error box last; the only error is the read error; no handle is left
// open, no temporary file and no "obv.txt" is left, and "Vemra_v.txt" only
// after an error.
std::string CheckCompute(std::string_view input);

// A reader of total-station files on arbitrary bytes (one target each):
//   - it either refuses with FieldBookError, whose line is within the file
//     (1 to its count of lines) and whose message is well-formed UTF-8,
//     not empty and not beginning "Строка", or gives a field book of its
//     format whose setups, readings and passed records stand in file order
//     at lines of the file, each reading after its setup, with circle
//     readings in [0, 360) and finite distances (not negative) and heights;
//   - no other exception, crash, hang or read out of bounds;
//   - ReadFieldBook on the same bytes, when it recognises this reader's
//     format, gives the same field book or the same refusal.
std::string CheckLeicaGsi(std::string_view file);
std::string CheckSokkiaSdr33(std::string_view file);
std::string CheckNikonRaw(std::string_view file);
std::string CheckCarlsonRw5(std::string_view file);
std::string CheckTopconGts7(std::string_view file);
std::string CheckCarlsonFbk(std::string_view file);
// Zeiss R5 or Rec 500, by the first byte of the input: odd R5, even Rec 500.
std::string CheckZeiss(std::string_view file);
std::string CheckGeodimeterLabels(std::string_view file);
std::string CheckLeicaTcr705(std::string_view file);
// The tacheometric field book "Thpik.txt" of these bytes: either a refusal
// (well-formed UTF-8) or records in line order that keep to the layout
// (names of one word within their bytes, circle readings in [0, 360),
// vertical angles within their range, distances above 0, codes of UTF-8
// without a line end, every shot after its station's orientation); the
// writer's book of those records reads back to them as written; with every
// station and orientation point known, the survey either refuses and writes
// nothing or writes its four files; no handle is left open.
std::string CheckDetailBook(std::string_view bytes);

// The input of the system target: the catalog, kSystemSeparator, the list
// "Thsys.txt", then for each further kSystemSeparator a sheet: its file name
// up to the first line end, its bytes after it.
inline constexpr std::string_view kSystemSeparator{"\0sheet\0", 7};

// "Система ходов (Thsys.txt)" on those files: the reading either refuses
// (a refusal box) or gives a system whose new points are unique, whose
// junctions are new points and whose stations are new points or catalog
// points; the command then writes its three files, or none after a refusal
// or the read error (the only error); the catalog, the list and the sheets
// are never changed; no handle is left open and no other file is left.
std::string CheckSystemReading(std::string_view input);

// The sheet of height differences "Thprv.txt" of these bytes: either a
// refusal that names the sheet, in UTF-8, or legs of two different points
// named by words of at most 8 bytes, with finite height differences, at
// lines of the file, no leg twice in either direction, each found again
// under its names both ways; the sheet unchanged, no handle or other file
// left.
std::string CheckHeightSheetReading(std::string_view file);

}  // namespace vemra::fuzz
