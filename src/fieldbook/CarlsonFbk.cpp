// Carlson FBK, the field book of Carlson's survey software: a record a
// line, its type first, then fields parted by blanks, a description in
// double quotes at the end. NE gives a point's northing, easting and
// elevation; BK sets up on a station and names its backsight (with the
// backsight's azimuth or circle reading); LS gives the instrument and rod
// heights; AD is a sighting (angle right, slope distance, zenith angle), F1
// and F2 a sighting on face I or II. The sightings carry the vertical mode
// after their type ("VA" a zenith angle, "VD" a height difference, which
// the route cannot use and the reader passes). Angles are ddd.mmss, lengths
// in the file's unit: metres, or feet after a "UNIT FEET" record ("UNIT
// USFEET" the US survey foot, "UNIT METERS" back to metres). "!" begins a
// note line.
#include <string>
#include <utility>

#include "fieldbook/FieldBookReaders.h"
#include "fieldbook/FieldBookText.h"

namespace vemra::fieldbook {
namespace {

using detail::Fail;
using detail::Quoted;
using detail::StartsWithNoCase;

struct FbkRecord {
    std::string_view type;
    std::vector<std::string_view> fields;  // after the type, unquoted
    std::optional<std::string_view> description;
};

FbkRecord Split(std::string_view record, std::size_t line) {
    FbkRecord parts;
    const std::size_t quote = record.find('"');
    std::string_view body = record;
    if (quote != std::string_view::npos) {
        const std::size_t close = record.find('"', quote + 1);
        if (close == std::string_view::npos) {
            Fail(line, "описание " + Quoted(record.substr(quote)) + " без закрывающей кавычки");
        }
        parts.description = record.substr(quote + 1, close - quote - 1);
        if (!detail::TrimBlanks(record.substr(close + 1)).empty()) {
            Fail(line, "после описания в кавычках ещё " +
                           Quoted(detail::TrimBlanks(record.substr(close + 1))));
        }
        body = record.substr(0, quote);
    }
    const std::vector<std::string_view> words = detail::SplitBlanks(body);
    if (!words.empty()) {
        parts.type = words.front();
        parts.fields.assign(words.begin() + 1, words.end());
    }
    return parts;
}

struct FbkState {
    FieldBook book;
    LengthUnit length = LengthUnit::Metre;
    std::optional<double> rod;  // the last LS's rod height
};

std::string_view Field(const FbkRecord& record, std::size_t index) {
    return index < record.fields.size() ? record.fields[index] : std::string_view();
}

void NeedFields(const FbkRecord& record, std::size_t count, std::size_t line,
                std::string_view layout) {
    if (record.fields.size() < count) {
        Fail(line, "в записи " + std::string(record.type) + " недостаточно полей: ожидалось " +
                       std::string(layout));
    }
}

// UNIT: the unit of the lengths that follow.
void ReadUnit(const FbkRecord& record, std::size_t line, FbkState& state) {
    const std::string_view unit = Field(record, 0);
    const auto is = [&](std::string_view word) {
        return unit.size() == word.size() && StartsWithNoCase(unit, word);
    };
    if (is("FEET") || is("FT")) {
        state.length = LengthUnit::Foot;
    } else if (is("USFEET") || is("USFT")) {
        state.length = LengthUnit::UsSurveyFoot;
    } else if (is("METERS") || is("METRES") || is("M")) {
        state.length = LengthUnit::Metre;
    } else {
        Fail(line, "неизвестная единица длины " + Quoted(unit) +
                       ": ожидались FEET (футы), USFEET (футы США), METERS (метры)");
    }
    detail::Pass(state.book, line, "единица длины (UNIT)");
}

// BK station backsight [angle]: a setup.
void ReadBacksight(const FbkRecord& record, std::size_t line, FbkState& state) {
    NeedFields(record, 2, line, "BK станция задняя_точка [угол]");
    detail::OptionalAngle(Field(record, 2), AngleUnit::Dms, line, "угол на заднюю точку");
    RawSetup setup;
    setup.station = std::string(record.fields[0]);
    setup.backsight = std::string(record.fields[1]);
    setup.line = line;
    state.book.setups.push_back(std::move(setup));
}

// LS instrument_height [rod_height].
void ReadHeights(const FbkRecord& record, std::size_t line, FbkState& state) {
    NeedFields(record, 1, line, "LS высота_инструмента [высота_цели]");
    const double instrument =
        MetresFrom(detail::Decimal(record.fields[0], line, "высота инструмента"), state.length);
    if (const std::optional<double> rod =
            detail::OptionalDecimal(Field(record, 1), line, "высота цели")) {
        state.rod = MetresFrom(*rod, state.length);
    }
    if (state.book.setups.empty()) {
        detail::Pass(state.book, line, "высоты до первой станции (LS)");
    } else {
        state.book.setups.back().instrumentHeight = instrument;
    }
}

// AD/F1/F2 VA point angle distance zenith ["description"].
void ReadSighting(const FbkRecord& record, std::size_t line, FbkState& state) {
    const std::string layout =
        std::string(record.type) + " VA точка угол расстояние зенитное_расстояние";
    NeedFields(record, 1, line, layout);
    const std::string_view mode = record.fields[0];
    if (mode != "VA") {
        if (mode == "VD") {
            detail::Pass(state.book, line,
                         "измерение " + std::string(record.type) + " с превышением (VD)");
            return;
        }
        Fail(line, "неизвестный вид вертикального угла " + Quoted(mode) +
                       ": ожидались VA (зенитное расстояние), VD (превышение)");
    }
    NeedFields(record, 5, line, layout);
    RawReading reading;
    reading.target = std::string(record.fields[1]);
    reading.direction = detail::Angle(record.fields[2], AngleUnit::Dms, line, "угол вправо");
    reading.slopeDistance =
        detail::OptionalDistance(record.fields[3], state.length, line, "наклонное расстояние");
    reading.zenith = detail::Angle(record.fields[4], AngleUnit::Dms, line, "зенитное расстояние");
    if (record.fields.size() > 5) {
        Fail(line,
             "лишнее поле " + Quoted(record.fields[5]) + " в записи " + std::string(record.type));
    }
    reading.targetHeight = state.rod;
    if (record.description && !record.description->empty()) {
        reading.code = std::string(*record.description);
    }
    reading.line = line;
    if (state.book.setups.empty()) {
        detail::Pass(state.book, line, "измерение до первой станции");
    } else {
        state.book.setups.back().readings.push_back(std::move(reading));
    }
}

bool IsRecordType(std::string_view type) {
    if (type.empty() || type.size() > 8) {
        return false;
    }
    for (const char c : type) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

void ReadRecord(std::string_view record, std::size_t line, FbkState& state) {
    if (record.front() == '!') {
        detail::Pass(state.book, line, "примечание (!)");
        return;
    }
    const FbkRecord parts = Split(record, line);
    if (!IsRecordType(parts.type)) {
        Fail(line, "неизвестная запись " + Quoted(record) +
                       ": запись FBK начинается с типа из заглавных букв");
    }
    if (parts.type == "BK") {
        ReadBacksight(parts, line, state);
    } else if (parts.type == "LS") {
        ReadHeights(parts, line, state);
    } else if (parts.type == "AD" || parts.type == "F1" || parts.type == "F2") {
        ReadSighting(parts, line, state);
    } else if (parts.type == "UNIT") {
        ReadUnit(parts, line, state);
    } else if (parts.type == "NE") {
        detail::Pass(state.book, line, "координаты точки (NE)");
    } else {
        detail::Pass(state.book, line, "запись " + std::string(parts.type) + " не используется");
    }
}

}  // namespace

FieldBook ReadCarlsonFbk(std::string_view bytes) {
    FbkState state;
    state.book.format = RawFormat::CarlsonFbk;
    detail::LineCursor lines(bytes);
    std::string_view record;
    while (lines.NextRecord(record)) {
        ReadRecord(record, lines.Number(), state);
    }
    return std::move(state.book);
}

}  // namespace vemra::fieldbook
