// Leica TCR 705 coordinate export: one point a line, its fields separated by
// commas: the point number, easting, northing and height, then the code
// where there is one ("1,123.456,234.567,45.678,FENCE"). The file holds
// the coordinates the instrument computed and no observation, so it gives
// no setup: each point is passed, and the import says the file has no
// station, instead of not knowing the file.
#include <string>

#include "fieldbook/FieldBookReaders.h"
#include "fieldbook/FieldBookText.h"
#include "numbers/NumberSyntax.h"

namespace vemra::fieldbook {
namespace {

using detail::Fail;
using detail::Quoted;

constexpr std::size_t kEasting = 1;
constexpr std::size_t kNorthing = 2;
constexpr std::size_t kHeight = 3;
constexpr std::size_t kCode = 4;

void ReadPoint(std::string_view record, std::size_t line, FieldBook& book) {
    const std::vector<std::string_view> fields = detail::SplitFields(record);
    if (fields.size() < kCode || fields.size() > kCode + 1 || fields[0].empty()) {
        Fail(line, "неизвестная запись " + Quoted(record) +
                       ": запись Leica TCR 705 — номер точки, восток, север, высота и код через "
                       "запятую");
    }
    detail::Decimal(fields[kEasting], line, "восток");
    detail::Decimal(fields[kNorthing], line, "север");
    detail::OptionalDecimal(fields[kHeight], line, "высота");
    detail::Pass(book, line, "координаты точки (измерений в записи нет)");
}

}  // namespace

bool IsLeicaTcr705Record(std::string_view line) {
    const std::vector<std::string_view> fields = detail::SplitFields(line);
    return (fields.size() == kCode || fields.size() == kCode + 1) && !fields[0].empty() &&
           ParseNumber(fields[kEasting]).has_value() &&
           ParseNumber(fields[kNorthing]).has_value() && ParseNumber(fields[kHeight]).has_value();
}

FieldBook ReadLeicaTcr705(std::string_view bytes) {
    FieldBook book;
    book.format = RawFormat::LeicaTcr705;
    detail::LineCursor lines(bytes);
    std::string_view record;
    while (lines.NextRecord(record)) {
        ReadPoint(record, lines.Number(), book);
    }
    return book;
}

}  // namespace vemra::fieldbook
