#pragma once

#include <optional>
#include <string_view>

#include "fieldbook/FieldBook.h"

// The readers of the formats one by one, for ReadFieldBook and for the fuzz
// targets, which hold each reader to its properties without the format
// recognition in front. Each takes the file's bytes after ReadFieldBook's
// checks (no UTF-16, no NUL byte, no UTF-8 mark) and never reads outside
// them; each refuses with FieldBookError.
namespace vemra::fieldbook {

// Leica GSI: GSI-8 blocks, or GSI-16 blocks that begin with "*", line by line.
FieldBook ReadLeicaGsi(std::string_view bytes);
// Sokkia SDR33 (and the SDR20 layout of 4-character names).
FieldBook ReadSokkiaSdr33(std::string_view bytes);
// Nikon RAW v2.00.
FieldBook ReadNikonRaw(std::string_view bytes);
// Carlson (TDS) RW5.
FieldBook ReadCarlsonRw5(std::string_view bytes);
// Topcon GTS-7 (GTS-210/220/229 exports).
FieldBook ReadTopconGts7(std::string_view bytes);
// Carlson FBK field book.
FieldBook ReadCarlsonFbk(std::string_view bytes);
// Zeiss (Rec Elta) R5, and the fixed columns of Rec 500.
FieldBook ReadZeissR5(std::string_view bytes);
FieldBook ReadZeissRec500(std::string_view bytes);
// Geodimeter (Trimble) label files, the job (JOB) and the area (ARE) file.
FieldBook ReadGeodimeterLabels(std::string_view bytes);

// Whether the line is a Geodimeter "label=value" record.
bool IsGeodimeterLabelRecord(std::string_view line);
// A label file is a job file (JOB) when it holds an observation, else an
// area file (ARE).
RawFormat GeodimeterFileFormat(std::string_view bytes);
// Leica TCR 705 coordinate exports: "point,easting,northing,height[,code]".
FieldBook ReadLeicaTcr705(std::string_view bytes);
bool IsLeicaTcr705Record(std::string_view line);

// The format of the file from its first line that is not blank, or nothing
// when that line is in none of them (or there is none).
std::optional<RawFormat> RecogniseFormat(std::string_view bytes);

}  // namespace vemra::fieldbook
