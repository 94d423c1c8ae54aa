// Zeiss (Rec Elta) R5 and Rec 500: a record a line, each of a point and up
// to three data blocks, a block a label, its value and (R5) its unit.
//   R5: fields parted by "|": "For R5", the address "Adr NNNN", the type
//   (2 characters), a blank, the text code (3 characters) and the point
//   number, then the blocks ("X       21.259 m   ").
//   Rec 500: fixed columns: the address in 1-7, a text in 9-18 ("OR.COOR",
//   "POLAR", "INPUT"), the point number right-aligned in 19-27, the
//   station's mark "S" in 28, the blocks from 37 on, label and value
//   parted by blanks, no unit (metres and gon); "END" ends the data.
// The labels: X, Y, Z the coordinates, Om the orientation (passed), ih the
// instrument height, th the target height (for the sightings that follow),
// SD and HD the slope and horizontal distances, Hz the horizontal circle,
// V1 the zenith angle, V2 the vertical angle from the horizon, h the height
// difference (checked, not taken: the route takes it from the zenith
// angle). The units of R5: m, ft; gon, DEG (or deg), DMS, mil. A point
// with ih (R5), or marked "S" (Rec 500), is a station: it starts a setup; a
// point with a distance or an angle is a sighting of the current setup; a
// point with coordinates alone is passed.
#include <string>
#include <utility>

#include "fieldbook/FieldBookReaders.h"
#include "fieldbook/FieldBookText.h"

namespace vemra::fieldbook {
namespace {

using detail::Fail;
using detail::Quoted;

struct ZeissBlock {
    std::string_view label;
    std::string_view value;
    std::string_view unit;  // empty in Rec 500
};

struct ZeissRecord {
    std::string_view text;  // Rec 500's text, R5's type
    std::string_view code;  // R5's text code
    std::string_view point;
    bool station = false;  // Rec 500's mark "S"
    std::vector<ZeissBlock> blocks;
};

bool IsLabel(std::string_view word) {
    for (const std::string_view label :
         {"X", "Y", "Z", "Om", "ih", "th", "SD", "HD", "h", "Hz", "V1", "V2"}) {
        if (word == label) {
            return true;
        }
    }
    return false;
}

void NeedLabel(std::string_view label, std::size_t line) {
    if (!IsLabel(label)) {
        Fail(line, "неизвестный блок данных " + Quoted(label) +
                       ": ожидались X, Y, Z, Om, ih, th, SD, HD, h, Hz, V1, V2");
    }
}

// An R5 block: label, value, unit, each parted by blanks.
ZeissBlock R5Block(std::string_view field, std::size_t line) {
    const std::vector<std::string_view> words = detail::SplitBlanks(field);
    if (words.size() < 2 || words.size() > 3) {
        Fail(line, "блок данных " + Quoted(field) + " не из метки, значения и единицы");
    }
    NeedLabel(words[0], line);
    return ZeissBlock{words[0], words[1], words.size() == 3 ? words[2] : std::string_view()};
}

ZeissRecord R5Record(std::string_view record, std::size_t line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start <= record.size()) {
        std::size_t bar = record.find('|', start);
        if (bar == std::string_view::npos) {
            bar = record.size();
        }
        fields.push_back(record.substr(start, bar - start));
        start = bar + 1;
    }
    if (fields.size() < 3 || detail::TrimBlanks(fields[0]) != "For R5" ||
        detail::TrimBlanks(fields[1]).substr(0, 3) != "Adr") {
        Fail(line, "неизвестная запись " + Quoted(record) +
                       ": запись R5 начинается с «For R5|Adr NNNN|»");
    }
    ZeissRecord parts;
    const std::string_view info = fields[2];
    parts.text = detail::TrimBlanks(info.substr(0, 2));
    const std::string_view rest = info.size() > 3 ? info.substr(3) : std::string_view();
    parts.code = detail::TrimBlanks(rest.substr(0, 3));
    parts.point = detail::TrimBlanks(rest.size() > 3 ? rest.substr(3) : std::string_view());
    for (std::size_t i = 3; i < fields.size(); ++i) {
        if (!detail::TrimBlanks(fields[i]).empty()) {
            parts.blocks.push_back(R5Block(fields[i], line));
        }
    }
    return parts;
}

ZeissRecord Rec500Record(std::string_view record, std::size_t line) {
    const std::string_view address = detail::Column(record, 1, 7);
    for (const char c : address) {
        if (c < '0' || c > '9') {
            Fail(line, "неизвестная запись " + Quoted(record) +
                           ": запись Rec 500 начинается с номера строки в столбцах 1-7");
        }
    }
    if (address.empty()) {
        Fail(line, "в записи " + Quoted(record) + " нет номера строки (столбцы 1-7)");
    }
    ZeissRecord parts;
    parts.text = detail::Column(record, 9, 10);
    parts.point = detail::Column(record, 19, 9);
    const std::string_view mark = detail::Column(record, 28, 1);
    if (!mark.empty() && mark != "S") {
        Fail(line, "неизвестная отметка точки " + Quoted(mark) + " в столбце 28: ожидалась S");
    }
    parts.station = mark == "S";
    if (!detail::Column(record, 29, 8).empty()) {
        Fail(line, "лишнее " + Quoted(detail::Column(record, 29, 8)) +
                       " в столбцах 29-36, где ничего не пишется");
    }
    const std::vector<std::string_view> words =
        detail::SplitBlanks(record.size() > 36 ? record.substr(36) : std::string_view());
    for (std::size_t i = 0; i < words.size(); i += 2) {
        NeedLabel(words[i], line);
        if (i + 1 >= words.size()) {
            Fail(line, "у блока " + Quoted(words[i]) + " нет значения");
        }
        parts.blocks.push_back(ZeissBlock{words[i], words[i + 1], {}});
    }
    return parts;
}

const ZeissBlock* Find(const ZeissRecord& record, std::string_view label) {
    for (const ZeissBlock& block : record.blocks) {
        if (block.label == label) {
            return &block;
        }
    }
    return nullptr;
}

double Length(const ZeissBlock& block, std::size_t line, std::string_view what) {
    LengthUnit unit = LengthUnit::Metre;
    if (block.unit == "ft") {
        unit = LengthUnit::Foot;
    } else if (!block.unit.empty() && block.unit != "m") {
        Fail(line, "неизвестная единица длины " + Quoted(block.unit) + " у " + Quoted(block.label) +
                       ": ожидались m (метры), ft (футы)");
    }
    return MetresFrom(detail::Decimal(block.value, line, what), unit);
}

double AngleOf(const ZeissBlock& block, std::size_t line, std::string_view what) {
    AngleUnit unit = AngleUnit::Gon;
    if (block.unit == "DEG" || block.unit == "deg") {
        unit = AngleUnit::Degree;
    } else if (block.unit == "DMS") {
        unit = AngleUnit::Dms;
    } else if (block.unit == "mil") {
        unit = AngleUnit::Mil;
    } else if (!block.unit.empty() && block.unit != "gon") {
        Fail(line, "неизвестная единица углов " + Quoted(block.unit) + " у " + Quoted(block.label) +
                       ": ожидались gon, DEG, DMS (ггг.ммсс), mil");
    }
    return detail::Angle(block.value, unit, line, what);
}

struct ZeissState {
    FieldBook book;
    std::optional<double> targetHeight;  // the last th
};

// Checks the blocks' numbers and units, gives the sighting's quantities.
RawReading Reading(const ZeissRecord& record, std::size_t line) {
    RawReading reading;
    for (const ZeissBlock& block : record.blocks) {
        if (block.label == "SD" || block.label == "HD") {
            const double length = Length(
                block, line,
                block.label == "SD" ? "наклонное расстояние SD" : "горизонтальное проложение HD");
            if (length < 0.0) {
                Fail(line, "расстояние " + Quoted(block.value) + " отрицательное");
            }
            (block.label == "SD" ? reading.slopeDistance : reading.horizontalDistance) = length;
        } else if (block.label == "Hz") {
            reading.direction = AngleOf(block, line, "горизонтальный круг Hz");
        } else if (block.label == "V1") {
            reading.zenith = AngleOf(block, line, "зенитное расстояние V1");
        } else if (block.label == "V2") {
            reading.zenith = CircleReading(90.0 - AngleOf(block, line, "вертикальный угол V2"));
        } else if (block.label == "Om") {
            AngleOf(block, line, "ориентирование Om");
        } else if (block.label == "ih") {
            Length(block, line, "высота инструмента ih");
        } else if (block.label == "th") {
            Length(block, line, "высота цели th");
        } else if (block.label == "h") {
            Length(block, line, "превышение h");
        } else {
            Length(block, line, "координата " + std::string(block.label));
        }
    }
    return reading;
}

void ReadRecord(const ZeissRecord& record, std::size_t line, ZeissState& state) {
    FieldBook& book = state.book;
    RawReading reading = Reading(record, line);
    const ZeissBlock* instrument = Find(record, "ih");
    const ZeissBlock* target = Find(record, "th");
    if (target) {
        state.targetHeight = Length(*target, line, "высота цели th");
    }
    const bool sighting =
        reading.direction || reading.zenith || reading.slopeDistance || reading.horizontalDistance;
    if (!record.point.empty() && (record.station || (instrument && !sighting))) {
        RawSetup setup;
        setup.station = std::string(record.point);
        setup.line = line;
        if (instrument) {
            setup.instrumentHeight = Length(*instrument, line, "высота инструмента ih");
        }
        book.setups.push_back(std::move(setup));
        return;
    }
    if (sighting) {
        if (record.point.empty()) {
            Fail(line, "у измерения нет номера точки");
        }
        reading.target = std::string(record.point);
        reading.targetHeight = state.targetHeight;
        if (!record.code.empty()) {
            reading.code = std::string(record.code);
        }
        reading.line = line;
        if (book.setups.empty()) {
            detail::Pass(book, line, "измерение до первой станции");
        } else {
            book.setups.back().readings.push_back(std::move(reading));
        }
        return;
    }
    if (instrument && record.point.empty()) {
        if (book.setups.empty()) {
            detail::Pass(book, line, "высота инструмента до первой станции");
        } else {
            book.setups.back().instrumentHeight =
                Length(*instrument, line, "высота инструмента ih");
        }
        return;
    }
    detail::Pass(book, line,
                 Find(record, "X") || Find(record, "Y") || Find(record, "Z") ? "координаты точки"
                 : record.text.empty() ? "запись без измерений"
                                       : "запись " + detail::Shown(record.text));
}

}  // namespace

FieldBook ReadZeissR5(std::string_view bytes) {
    ZeissState state;
    state.book.format = RawFormat::ZeissR5;
    detail::LineCursor lines(bytes);
    std::string_view record;
    while (lines.NextRecord(record)) {
        ReadRecord(R5Record(record, lines.Number()), lines.Number(), state);
    }
    return std::move(state.book);
}

FieldBook ReadZeissRec500(std::string_view bytes) {
    ZeissState state;
    state.book.format = RawFormat::ZeissRec500;
    detail::LineCursor lines(bytes);
    std::string_view record;
    while (lines.Next(record)) {
        if (detail::TrimBlanks(record).empty()) {
            continue;
        }
        if (detail::TrimBlanks(record) == "END") {
            detail::Pass(state.book, lines.Number(), "конец данных (END)");
            continue;
        }
        ReadRecord(Rec500Record(record, lines.Number()), lines.Number(), state);
    }
    return std::move(state.book);
}

}  // namespace vemra::fieldbook
