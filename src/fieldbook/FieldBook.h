#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "errors/LineRefusal.h"

namespace vemra::fieldbook {

// The total-station file formats the program reads, recognised from the
// content of the file, never from its extension.
enum class RawFormat {
    LeicaGsi8,
    LeicaGsi16,
    SokkiaSdr33,
    NikonRaw,
    CarlsonRw5,
    TopconGts7,
    CarlsonFbk,
    ZeissR5,
    ZeissRec500,
    TrimbleAre,
    GeodimeterJob,
    LeicaTcr705,
};

// One reading of a target from a setup, as the instrument recorded it,
// converted to the program's units: angles in decimal degrees, lengths in
// metres. A quantity the record does not hold is empty; a reader checks the
// syntax and the units of what is there, the reduction decides what the
// route needs.
struct RawReading {
    std::string target;                        // point name, bytes as in the file
    std::optional<double> direction;           // horizontal circle reading, [0, 360)
    std::optional<double> zenith;              // zenith angle, [0, 360); over 180 is face II
    std::optional<double> slopeDistance;       // metres
    std::optional<double> horizontalDistance;  // metres
    std::optional<double> targetHeight;        // metres
    // The point's code or description where the record carries one (GTS-7's
    // "_*", FBK's quoted description, R5's text code, the Geodimeter point
    // code, GSI's word 71 or the code block before the measurement, Nikon's
    // SS/CP feature code, RW5's note of the shot, SDR33's 09 code), bytes as
    // in the file.
    std::optional<std::string> code;
    // What the record calls itself where the format says: a backsight or a
    // foresight observation (SDR33 and RW5 codes, Nikon's BS/FS), or a side
    // shot / check shot that the route does not use.
    enum class Kind { Observation, Backsight, Foresight, SideShot };
    Kind kind = Kind::Observation;
    std::size_t line = 0;  // 1-based line of the file where the record starts
};

// A record the reader passed over without decoding it: a note or comment
// line (free text in any code page), a record of a kind the route never
// needs (job data, coordinates of a point not set up on).
struct PassedRecord {
    std::size_t line = 0;
    std::string what;  // a short Russian description for the reduction listing
};

// One occupation of a station: the instrument set up over `station` with
// its circle in one orientation. Two occupations of one station are two
// setups, never merged.
struct RawSetup {
    std::string station;                   // bytes as in the file
    std::optional<std::string> backsight;  // where the file names it (SDR33 07, RW5 BK, Nikon ST)
    std::optional<double> instrumentHeight;
    std::size_t line = 0;
    std::vector<RawReading> readings;  // in file order
    // Records of this setup the reader skipped on the instrument's word (a
    // pointing marked superseded and observed again), in file order, for the
    // setup's part of the reduction listing.
    std::vector<PassedRecord> notes;
};

struct FieldBook {
    RawFormat format = RawFormat::LeicaGsi16;
    std::vector<RawSetup> setups;  // in file order
    std::vector<PassedRecord> passed;
};

// A file that cannot be read as a field book: the line refusal of the
// readers, the 1-based line (0 for the file as a whole) and what is wrong.
class FieldBookError : public LineRefused {
  public:
    using LineRefused::LineRefused;
};

// The largest file taken as a field book: a day's work of a total station is
// well under a megabyte, so a larger file is no field book (a wrong file or a
// log), refused before it is read.
inline constexpr std::size_t kFieldBookByteLimit = 32 * 1024 * 1024;

// One format the program reads, as every list of the formats takes it: the
// recognition, the reading, the names a refusal expects, the file dialog's
// patterns and the formats the help names.
struct FieldBookFormat {
    RawFormat format;
    std::string_view name;    // as the user knows it: "Leica GSI-8"
    std::string_view family;  // as the help names it, once for its formats: "Leica GSI"
    // The usual extension of its files, without the dot ("gsi"): the file
    // dialog offers it in lower and in upper case, once for a family.
    std::string_view extension;
    // Whether the first line of the file that is not blank (trimmed of
    // blanks) is this format's; the formats are tried in the table's order.
    bool (*recognises)(std::string_view line);
    // The reader of FieldBookReaders.h.
    FieldBook (*read)(std::string_view bytes);
};

// The formats in the order they are tried and listed: Leica GSI-8, Leica
// GSI-16, Sokkia SDR33, Nikon RAW, Carlson RW5, Topcon GTS-7, Carlson FBK,
// Zeiss R5, Zeiss Rec 500, Trimble ARE, Geodimeter JOB, Leica TCR 705.
std::span<const FieldBookFormat> FieldBookFormats();

// The format's name as the user knows it: "Leica GSI-8", "Leica GSI-16",
// "Sokkia SDR33", "Nikon RAW", "Carlson RW5", "Topcon GTS-7", "Carlson FBK",
// "Zeiss R5", "Zeiss Rec 500", "Trimble ARE", "Geodimeter JOB", "Leica TCR 705".
std::string_view FormatName(RawFormat format);

// The file dialog's patterns of the formats' files, each extension in lower
// and upper case, families in the table's order: "*.gsi *.GSI *.sdr *.SDR ...".
std::string FieldBookFilePatterns();

// Recognises the format from the content and reads the whole file. Throws
// FieldBookError for a file in none of the formats (naming the formats
// expected), a UTF-16 file (its mark, or NUL bytes), a file larger than
// kFieldBookByteLimit, and a truncated or malformed word or record, an
// unknown unit. A UTF-8 mark in front is passed over; bytes of any code
// page in names and notes are kept as they are.
FieldBook ReadFieldBook(std::string_view bytes);

}  // namespace vemra::fieldbook
