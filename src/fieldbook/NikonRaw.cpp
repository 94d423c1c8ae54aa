// Nikon RAW v2.00: comma-separated records, the record type first. The
// header's comment lines give the units ("CO,Dist Units: Metres",
// "CO,Angle Units: DDDMMSS", "CO,Zero VA: Zenith"); ST is a station
// (station, its id, backsight, its id, instrument height, backsight azimuth
// and circle), F1/F2 a pointing on face I or II (point, target height, slope
// distance, horizontal circle, vertical angle, time), SS a side shot, CP a
// control-point shot and SO a stake-out shot (each with the point's id after
// the point, bar SS); SS and CP end with the point's feature code, after
// the time. A record with "*" before its type was superseded by
// the instrument (the point observed again) and is skipped.
#include <string>
#include <utility>

#include "fieldbook/FieldBookReaders.h"
#include "fieldbook/FieldBookText.h"

namespace vemra::fieldbook {
namespace {

using detail::Fail;
using detail::Quoted;
using detail::StartsWithNoCase;

struct Units {
    std::optional<AngleUnit> angle;
    std::optional<LengthUnit> length;
    bool elevations = false;
};

// The value after "Name:" in a comment, trimmed.
std::string_view ValueAfter(std::string_view comment, std::string_view name) {
    return detail::TrimBlanks(comment.substr(name.size()));
}

bool Is(std::string_view text, std::string_view word) {
    return text.size() == word.size() && StartsWithNoCase(text, word);
}

// A comment: a unit line sets the units, any other is passed undecoded.
void ReadComment(std::string_view record, std::size_t line, Units& units, FieldBook& book) {
    const std::string_view comment = detail::TrimBlanks(record.substr(3));
    if (StartsWithNoCase(comment, "Dist Units:")) {
        const std::string_view unit = ValueAfter(comment, "Dist Units:");
        if (Is(unit, "Metres") || Is(unit, "Meters")) {
            units.length = LengthUnit::Metre;
        } else if (Is(unit, "Feet") || Is(unit, "Intl Feet") || Is(unit, "Int Feet")) {
            units.length = LengthUnit::Foot;
        } else if (Is(unit, "US Feet") || Is(unit, "US Survey Feet")) {
            units.length = LengthUnit::UsSurveyFoot;
        } else {
            Fail(line,
                 "неизвестная единица длины " + Quoted(unit) + ": ожидались Metres, Feet, US Feet");
        }
    } else if (StartsWithNoCase(comment, "Angle Units:")) {
        const std::string_view unit = ValueAfter(comment, "Angle Units:");
        if (Is(unit, "DDDMMSS") || Is(unit, "DDD.MMSS")) {
            units.angle = AngleUnit::Dms;
        } else if (Is(unit, "Gons") || Is(unit, "Grads")) {
            units.angle = AngleUnit::Gon;
        } else if (Is(unit, "Degrees") || Is(unit, "DDD.DDDD")) {
            units.angle = AngleUnit::Degree;
        } else if (Is(unit, "Mils")) {
            units.angle = AngleUnit::Mil;
        } else {
            Fail(line, "неизвестная единица углов " + Quoted(unit) +
                           ": ожидались DDDMMSS, Gons, Degrees, Mils");
        }
    } else if (StartsWithNoCase(comment, "Zero VA:")) {
        const std::string_view zero = ValueAfter(comment, "Zero VA:");
        if (Is(zero, "Zenith")) {
            units.elevations = false;
        } else if (Is(zero, "Horizon") || Is(zero, "Horizontal")) {
            units.elevations = true;
        } else {
            Fail(line, "неизвестный отсчёт вертикального угла " + Quoted(zero) +
                           ": ожидались Zenith, Horizon");
        }
    } else {
        detail::Pass(book, line, "комментарий (CO)");
    }
}

bool IsRecordType(std::string_view type) {
    if (type.size() != 2) {
        return false;
    }
    for (const char c : type) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

std::string_view Field(const std::vector<std::string_view>& fields, std::size_t n) {
    return n < fields.size() ? fields[n] : std::string_view();
}

LengthUnit NeedLength(const Units& units, std::size_t line) {
    if (!units.length) {
        Fail(line, "единица длины не указана: нет строки CO,Dist Units: до этой записи");
    }
    return *units.length;
}

AngleUnit NeedAngle(const Units& units, std::size_t line) {
    if (!units.angle) {
        Fail(line, "единица углов не указана: нет строки CO,Angle Units: до этой записи");
    }
    return *units.angle;
}

// A pointing from its fields: the point first, then `at` the target height,
// slope distance, horizontal circle and vertical angle.
RawReading Pointing(const std::vector<std::string_view>& fields, std::size_t at, const Units& units,
                    std::size_t line) {
    RawReading reading;
    reading.target = std::string(Field(fields, 1));
    if (reading.target.empty() && at > 2) {
        reading.target = std::string(Field(fields, 2));
    }
    const std::string_view height = Field(fields, at);
    const std::string_view slope = Field(fields, at + 1);
    const std::string_view direction = Field(fields, at + 2);
    const std::string_view vertical = Field(fields, at + 3);
    if (!height.empty() || !slope.empty()) {
        const LengthUnit length = NeedLength(units, line);
        reading.targetHeight = detail::OptionalDecimal(height, line, "высота цели");
        if (reading.targetHeight) {
            reading.targetHeight = MetresFrom(*reading.targetHeight, length);
        }
        reading.slopeDistance =
            detail::OptionalDistance(slope, length, line, "наклонное расстояние");
    }
    if (!direction.empty() || !vertical.empty()) {
        const AngleUnit angle = NeedAngle(units, line);
        reading.direction = detail::OptionalAngle(direction, angle, line, "горизонтальный круг");
        reading.zenith = detail::OptionalAngle(vertical, angle, line, "вертикальный угол");
        if (reading.zenith && units.elevations) {
            reading.zenith = CircleReading(90.0 - *reading.zenith);
        }
    }
    reading.line = line;
    return reading;
}

// The feature code in field `n`, trimmed; nothing where it is blank.
std::optional<std::string> FeatureCode(const std::vector<std::string_view>& fields, std::size_t n) {
    const std::string_view code = Field(fields, n);
    return code.empty() ? std::nullopt : std::optional<std::string>(code);
}

// A record the instrument marked superseded: "*" before its type, the
// point observed again on a following record.
bool IsSuperseded(std::string_view record) {
    return record.size() >= 4 && record[0] == '*' && IsRecordType(record.substr(1, 2)) &&
           record[3] == ',';
}

bool IsPointing(std::string_view type) {
    return type == "F1" || type == "F2" || type == "SS" || type == "CP" || type == "SO";
}

// What the reading of a file carries from record to record.
struct NikonState {
    FieldBook book;
    Units units;
    // A superseded station waits for the record that sets it up again.
    std::size_t supersededStation = 0;
};

// A record marked "*", superseded: passed, and noted in its setup where it
// is a pointing observed again.
void ReadSuperseded(std::string_view record, std::size_t line, NikonState& state) {
    const std::string type(record.substr(1, 2));
    const std::string what = "отменённая запись *" + type + " пропущена";
    if (type == "ST") {
        state.supersededStation = line;
        detail::Pass(state.book, line, what);
    } else if (IsPointing(type) && !state.book.setups.empty()) {
        state.book.setups.back().notes.push_back({line, what + " (наблюдение повторено)"});
    } else {
        detail::Pass(state.book, line, what);
    }
}

// ST: a setup on the station, with its backsight and instrument height.
void ReadStation(const std::vector<std::string_view>& fields, std::size_t line, NikonState& state) {
    RawSetup setup;
    setup.station = std::string(!Field(fields, 1).empty() ? Field(fields, 1) : Field(fields, 2));
    if (setup.station.empty()) {
        Fail(line, "в записи станции ST нет имени точки");
    }
    const std::string_view backsight =
        !Field(fields, 3).empty() ? Field(fields, 3) : Field(fields, 4);
    if (!backsight.empty()) {
        setup.backsight = std::string(backsight);
    }
    const std::string_view height = Field(fields, 5);
    if (!height.empty()) {
        setup.instrumentHeight = MetresFrom(detail::Decimal(height, line, "высота инструмента"),
                                            NeedLength(state.units, line));
    }
    setup.line = line;
    state.book.setups.push_back(std::move(setup));
}

// F1/F2 a pointing, SS/CP/SO a side shot; any other type passed.
void ReadObservation(std::string_view type, const std::vector<std::string_view>& fields,
                     std::size_t line, NikonState& state) {
    std::optional<RawReading> reading;
    if (type == "F1" || type == "F2") {
        reading = Pointing(fields, 2, state.units, line);
    } else if (type == "SS") {
        reading = Pointing(fields, 2, state.units, line);
        reading->kind = RawReading::Kind::SideShot;
        reading->code = FeatureCode(fields, 7);
    } else if (type == "CP" || type == "SO") {
        reading = Pointing(fields, 3, state.units, line);
        reading->kind = RawReading::Kind::SideShot;
        if (type == "CP") {
            reading->code = FeatureCode(fields, 8);
        }
    }
    if (!reading) {
        detail::Pass(state.book, line, "запись " + std::string(type) + " не используется");
    } else if (state.book.setups.empty()) {
        detail::Pass(state.book, line, "измерение до первой станции");
    } else {
        state.book.setups.back().readings.push_back(std::move(*reading));
    }
}

// One record of the file, not blank and trimmed, by its type.
void ReadRecord(std::string_view record, std::size_t line, NikonState& state) {
    if (state.supersededStation != 0 && record.substr(0, 3) != "CO," && record != "CO") {
        if (record.substr(0, 3) != "ST,") {
            Fail(state.supersededStation,
                 "запись станции отменена (*ST), а за ней нет новой записи станции ST: "
                 "измерения после неё не отнести ни к какой станции.");
        }
        state.supersededStation = 0;
    }
    if (IsSuperseded(record)) {
        ReadSuperseded(record, line, state);
        return;
    }
    const std::string_view type = record.substr(0, 2);
    if (!IsRecordType(type) || (record.size() > 2 && record[2] != ',')) {
        Fail(line, "неизвестная запись " + Quoted(record) +
                       ": запись Nikon RAW начинается с двух знаков типа и запятой");
    }
    if (type == "CO") {
        ReadComment(record.size() > 2 ? record : std::string_view("CO,"), line, state.units,
                    state.book);
        return;
    }
    const std::vector<std::string_view> fields = detail::SplitFields(record);
    if (type == "ST") {
        ReadStation(fields, line, state);
    } else {
        ReadObservation(type, fields, line, state);
    }
}

}  // namespace

FieldBook ReadNikonRaw(std::string_view bytes) {
    NikonState state;
    state.book.format = RawFormat::NikonRaw;
    detail::LineCursor lines(bytes);
    std::string_view record;
    while (lines.NextRecord(record)) {
        ReadRecord(record, lines.Number(), state);
    }
    return std::move(state.book);
}

}  // namespace vemra::fieldbook
