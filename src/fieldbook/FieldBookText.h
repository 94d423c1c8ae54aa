#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fieldbook/FieldBook.h"
#include "fieldbook/FieldBookUnits.h"

// What the readers of the total-station files share: the lines of a file,
// the refusal with its line, the quoting of a file's bytes in a message,
// fields and numbers. Internal to src/fieldbook.
namespace vemra::fieldbook::detail {

// The lines of a file one at a time: a line ends at LF, CR LF or a lone CR
// (the serial downloads of old instruments); a Ctrl-Z ends the file.
class LineCursor {
  public:
    explicit LineCursor(std::string_view bytes) : bytes_(bytes) {}
    // The next line without its end, false at the end of the file.
    bool Next(std::string_view& line);
    // The next line that is not blank, trimmed of blanks (a record of the
    // line formats); false at the end of the file.
    bool NextRecord(std::string_view& record);
    // The 1-based number of the line Next gave last.
    std::size_t Number() const { return number_; }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    std::size_t number_ = 0;
};

// The 1-based line of the byte at `offset`, the lines ended as LineCursor
// ends them.
std::size_t LineOfOffset(std::string_view bytes, std::size_t offset);

// Refuses the file at its 1-based line: what is wrong, the line carried as a
// number (the import's message names the file and the line once).
[[noreturn]] void Fail(std::size_t line, const std::string& what);

// A piece of the file for a message, in «»: printable ASCII as it is, any
// other byte as "?", cut as every message cuts what it quotes
// (ShownInMessage: 60 characters, then "…"), so that a message stays valid
// UTF-8 whatever the file holds.
std::string Quoted(std::string_view bytes);
// The same without the quotes, for a short code inside a message.
std::string Shown(std::string_view bytes);

// Blanks and tabs removed from both ends.
std::string_view TrimBlanks(std::string_view text);

// The fields of a comma-separated record, each trimmed of blanks.
std::vector<std::string_view> SplitFields(std::string_view record);
// The words of a record parted by runs of blanks and tabs.
std::vector<std::string_view> SplitBlanks(std::string_view record);

// Bytes from the 1-based column `first`, `width` wide, cut by the end of the
// line and trimmed of blanks (fixed-column records).
std::string_view Column(std::string_view line, std::size_t first, std::size_t width);

// A decimal number of the file (optional sign, digits, "."), or the refusal
// naming `what` ("высота инструмента") and the text.
double Decimal(std::string_view text, std::size_t line, std::string_view what);
// The same, nothing for an empty field.
std::optional<double> OptionalDecimal(std::string_view text, std::size_t line,
                                      std::string_view what);

// An angle of the file in `unit` as a circle reading in degrees [0, 360),
// or the refusal naming `what`.
double Angle(std::string_view text, AngleUnit unit, std::size_t line, std::string_view what);
std::optional<double> OptionalAngle(std::string_view text, AngleUnit unit, std::size_t line,
                                    std::string_view what);

// A distance of the file in `unit` as metres; a negative one is refused.
std::optional<double> OptionalDistance(std::string_view text, LengthUnit unit, std::size_t line,
                                       std::string_view what);

// ASCII letters compared without case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// A record that the route does not need, passed undecoded.
void Pass(FieldBook& book, std::size_t line, std::string what);

}  // namespace vemra::fieldbook::detail
