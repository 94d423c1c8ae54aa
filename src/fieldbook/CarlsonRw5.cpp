// Carlson (TDS) RW5: comma-separated records, the record type first, then
// fields that each begin with their 2-character header ("OP", "FP", "AR",
// "N "...); "--" begins a note, which runs to the end of the line (a line
// that begins with "--" is a note as a whole). MO gives the units: UN0 the
// international foot, UN1 the metre, UN2 the US survey foot; AU0 angles in
// ddd.mmss, AU1 in gon. Some field software writes MO (or JB with the
// units) only as a note, "--MO,...": its fields count then as well. OC
// occupies a station, BK names its backsight, LS gives the instrument
// (HI) and target (HR) heights; SS is a side shot, TR a traverse shot, BD
// and BR a backsight direct and reverse, FD and FR a foresight direct and
// reverse: AR the angle right (the circle), AL the angle left, ZE the zenith
// angle, VA the vertical angle from the horizon, SD and HD the slope and
// horizontal distances. The note of a shot record, "--" after its fields,
// is the point's description.
#include <algorithm>
#include <string>
#include <utility>

#include "fieldbook/FieldBookReaders.h"
#include "fieldbook/FieldBookText.h"

namespace vemra::fieldbook {
namespace {

using detail::Fail;
using detail::Quoted;

struct Rw5Field {
    std::string_view header;  // 2 characters
    std::string_view value;   // trimmed
};

// The fields of a record after its type, up to its note.
std::vector<Rw5Field> FieldsOf(std::string_view record) {
    const std::size_t note = record.find("--");
    const std::vector<std::string_view> parts = detail::SplitFields(
        record.substr(0, note == std::string_view::npos ? record.size() : note));
    std::vector<Rw5Field> fields;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i].empty()) {
            continue;
        }
        Rw5Field field;
        field.header = parts[i].substr(0, 2);
        field.value =
            detail::TrimBlanks(parts[i].substr(std::min<std::size_t>(2, parts[i].size())));
        fields.push_back(field);
    }
    return fields;
}

std::optional<std::string_view> Find(const std::vector<Rw5Field>& fields, std::string_view header) {
    for (const Rw5Field& field : fields) {
        if (field.header == header) {
            return field.value;
        }
    }
    return std::nullopt;
}

struct Units {
    std::optional<LengthUnit> length;
    AngleUnit angle = AngleUnit::Dms;
};

// The units of a MO record (or a JB holding them, or such a note).
void ReadUnits(const std::vector<Rw5Field>& fields, std::size_t line, Units& units) {
    if (const std::optional<std::string_view> un = Find(fields, "UN")) {
        if (*un == "0") {
            units.length = LengthUnit::Foot;
        } else if (*un == "1") {
            units.length = LengthUnit::Metre;
        } else if (*un == "2") {
            units.length = LengthUnit::UsSurveyFoot;
        } else {
            Fail(line, "неизвестная единица длины " + Quoted("UN" + std::string(*un)) +
                           ": ожидались UN0 (футы), UN1 (метры), UN2 (футы США)");
        }
    }
    if (const std::optional<std::string_view> au = Find(fields, "AU")) {
        if (*au == "0") {
            units.angle = AngleUnit::Dms;
        } else if (*au == "1") {
            units.angle = AngleUnit::Gon;
        } else {
            Fail(line, "неизвестная единица углов " + Quoted("AU" + std::string(*au)) +
                           ": ожидались AU0 (градусы, минуты, секунды), AU1 (гоны)");
        }
    }
}

// The units of the file before its first MO record: those of the first
// MO (record or note) anywhere in it, so that a file whose MO comes late, or
// stands in a note, is read in its units.
Units FirstUnits(std::string_view bytes) {
    detail::LineCursor lines(bytes);
    std::string_view record;
    Units units;
    while (lines.Next(record)) {
        record = detail::TrimBlanks(record);
        std::string_view body = record;
        if (body.substr(0, 2) == "--") {
            body.remove_prefix(2);
        }
        if (body.substr(0, 3) == "MO," ||
            (body.substr(0, 3) == "JB," && Find(FieldsOf(body), "UN").has_value())) {
            try {
                ReadUnits(FieldsOf(body), lines.Number(), units);
            } catch (const FieldBookError&) {
                return Units{};  // refused where it stands, when it is read in order
            }
            if (units.length) {
                return units;
            }
        }
    }
    return units;
}

LengthUnit NeedLength(const Units& units, std::size_t line) {
    if (!units.length) {
        Fail(line, "единица длины не указана: в файле нет записи MO с полем UN");
    }
    return *units.length;
}

std::optional<double> Length(const std::vector<Rw5Field>& fields, std::string_view header,
                             const Units& units, std::size_t line, std::string_view what) {
    const std::optional<std::string_view> text = Find(fields, header);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    return detail::OptionalDistance(*text, NeedLength(units, line), line, what);
}

std::optional<double> Height(const std::vector<Rw5Field>& fields, std::string_view header,
                             const Units& units, std::size_t line, std::string_view what) {
    const std::optional<std::string_view> text = Find(fields, header);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    return MetresFrom(detail::Decimal(*text, line, what), NeedLength(units, line));
}

std::optional<double> AngleField(const std::vector<Rw5Field>& fields, std::string_view header,
                                 const Units& units, std::size_t line, std::string_view what) {
    const std::optional<std::string_view> text = Find(fields, header);
    if (!text) {
        return std::nullopt;
    }
    return detail::OptionalAngle(*text, units.angle, line, what);
}

bool IsRecordType(std::string_view type) {
    if (type.size() < 2 || type.size() > 3) {
        return false;
    }
    for (const char c : type) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

std::optional<RawReading::Kind> ShotKind(std::string_view type) {
    if (type == "SS") {
        return RawReading::Kind::SideShot;
    }
    if (type == "TR" || type == "FD" || type == "FR") {
        return RawReading::Kind::Foresight;
    }
    if (type == "BD" || type == "BR") {
        return RawReading::Kind::Backsight;
    }
    return std::nullopt;
}

RawReading Shot(const std::vector<Rw5Field>& fields, RawReading::Kind kind, const Units& units,
                std::optional<double> targetHeight, std::size_t line) {
    RawReading reading;
    reading.kind = kind;
    reading.target = std::string(Find(fields, "FP").value_or(std::string_view()));
    reading.direction = AngleField(fields, "AR", units, line, "угол вправо AR");
    if (!reading.direction) {
        if (const std::optional<double> left =
                AngleField(fields, "AL", units, line, "угол влево AL")) {
            reading.direction = CircleReading(360.0 - *left);
        }
    }
    // Deflections (DR, DL) are no circle readings: checked, not taken.
    AngleField(fields, "DR", units, line, "отклонение DR");
    AngleField(fields, "DL", units, line, "отклонение DL");
    reading.zenith = AngleField(fields, "ZE", units, line, "зенитное расстояние ZE");
    if (!reading.zenith) {
        if (const std::optional<double> vertical =
                AngleField(fields, "VA", units, line, "вертикальный угол VA")) {
            reading.zenith = CircleReading(90.0 - *vertical);
        }
    }
    reading.slopeDistance = Length(fields, "SD", units, line, "наклонное расстояние SD");
    reading.horizontalDistance = Length(fields, "HD", units, line, "горизонтальное проложение HD");
    reading.targetHeight = targetHeight;
    reading.line = line;
    return reading;
}

// The description of a shot: its note, after "--" on the record's line.
std::optional<std::string> Description(std::string_view record) {
    const std::size_t note = record.find("--");
    if (note == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view text = detail::TrimBlanks(record.substr(note + 2));
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// What the reading of a file carries from record to record.
struct Rw5State {
    FieldBook book;
    Units units;
    std::optional<double> targetHeight;  // the last LS's HR
};

// A note, "--...": a --MO or --JB note gives the units too.
void ReadNote(std::string_view record, std::size_t line, Rw5State& state) {
    const std::string_view body = record.substr(2);
    if (body.substr(0, 3) == "MO," || body.substr(0, 3) == "JB,") {
        ReadUnits(FieldsOf(body), line, state.units);
    }
    detail::Pass(state.book, line, "примечание (--)");
}

// OC: a setup on the point OP.
void ReadOccupy(const std::vector<Rw5Field>& fields, std::size_t line, Rw5State& state) {
    RawSetup setup;
    setup.station = std::string(Find(fields, "OP").value_or(std::string_view()));
    if (setup.station.empty()) {
        Fail(line, "в записи станции OC нет поля OP с именем точки");
    }
    setup.line = line;
    state.book.setups.push_back(std::move(setup));
}

// BK: the backsight BP of the station OP, its angles checked.
void ReadBacksight(const std::vector<Rw5Field>& fields, std::size_t line, Rw5State& state) {
    FieldBook& book = state.book;
    const std::string_view station = Find(fields, "OP").value_or(std::string_view());
    const std::string_view backsight = Find(fields, "BP").value_or(std::string_view());
    AngleField(fields, "BS", state.units, line, "дирекционный угол BS");
    AngleField(fields, "BC", state.units, line, "отсчёт на заднюю точку BC");
    if (book.setups.empty() || (!station.empty() && book.setups.back().station != station)) {
        detail::Pass(book, line, "задняя точка не текущей станции (BK)");
    } else if (!backsight.empty()) {
        book.setups.back().backsight = std::string(backsight);
    }
}

// LS: the instrument's height HI for the setup, the target's HR for the
// shots that follow.
void ReadHeights(const std::vector<Rw5Field>& fields, std::size_t line, Rw5State& state) {
    const std::optional<double> instrument =
        Height(fields, "HI", state.units, line, "высота инструмента HI");
    const std::optional<double> rod = Height(fields, "HR", state.units, line, "высота цели HR");
    if (instrument && !state.book.setups.empty()) {
        state.book.setups.back().instrumentHeight = instrument;
    }
    if (rod) {
        state.targetHeight = rod;
    }
}

// A shot of the current setup's station (OP, where it is given).
void ReadShot(std::string_view record, std::string_view type, RawReading::Kind kind,
              const std::vector<Rw5Field>& fields, std::size_t line, Rw5State& state) {
    FieldBook& book = state.book;
    RawReading reading = Shot(fields, kind, state.units, state.targetHeight, line);
    reading.code = Description(record);
    const std::string_view station = Find(fields, "OP").value_or(std::string_view());
    if (book.setups.empty()) {
        detail::Pass(book, line, "измерение до первой станции");
    } else if (!station.empty() && book.setups.back().station != station) {
        detail::Pass(book, line, "измерение " + std::string(type) + " не с текущей станции");
    } else {
        book.setups.back().readings.push_back(std::move(reading));
    }
}

// One record of the file, not blank and trimmed, by its type.
void ReadRecord(std::string_view record, std::size_t line, Rw5State& state) {
    if (record.substr(0, 2) == "--") {
        ReadNote(record, line, state);
        return;
    }
    const std::size_t comma = record.find(',');
    const std::string_view type = record.substr(0, comma);
    if (!IsRecordType(type)) {
        Fail(line, "неизвестная запись " + Quoted(record) +
                       ": запись RW5 начинается с типа из двух знаков и запятой");
    }
    const std::vector<Rw5Field> fields = FieldsOf(record);
    if (type == "MO" || type == "JB") {
        ReadUnits(fields, line, state.units);
        detail::Pass(state.book, line, type == "MO" ? "режим (MO)" : "задание (JB)");
    } else if (type == "OC") {
        ReadOccupy(fields, line, state);
    } else if (type == "BK") {
        ReadBacksight(fields, line, state);
    } else if (type == "LS") {
        ReadHeights(fields, line, state);
    } else if (const std::optional<RawReading::Kind> kind = ShotKind(type)) {
        ReadShot(record, type, *kind, fields, line, state);
    } else {
        detail::Pass(state.book, line, "запись " + std::string(type) + " не используется");
    }
}

}  // namespace

FieldBook ReadCarlsonRw5(std::string_view bytes) {
    Rw5State state{{}, FirstUnits(bytes), std::nullopt};
    state.book.format = RawFormat::CarlsonRw5;
    detail::LineCursor lines(bytes);
    std::string_view record;
    while (lines.NextRecord(record)) {
        ReadRecord(record, lines.Number(), state);
    }
    return std::move(state.book);
}

}  // namespace vemra::fieldbook
