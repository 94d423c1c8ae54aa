// Geodimeter (Trimble) label files: one "label=value" a line, the label a
// number of the instrument's label list. The job file (JOB) holds the raw
// observations, the area file (ARE) the coordinates of points; both are the
// same records and read alike. The labels read:
//   0 information (free text),  2 station,  3 instrument height,
//   4 point code,  5 point number,  6 signal (target) height,
//   7 horizontal circle,  8 zenith angle,  9 slope distance,
//  11 horizontal distance,  23 units,  62 reference object (the backsight).
// A point's labels run from its point number (or the code or signal height
// written before it) to the next point or station; a point without an
// observation (an area file's coordinates 37/38/39) is passed; the signal
// height holds until the next one is recorded. The units label holds a
// digit for the angles (1 gon, 2 decimal degrees, 3 degrees, minutes and
// seconds ddd.mmss, 4 mil) and one for the lengths (1 metre, 2 international
// foot, 3 US survey foot); further digits (temperature, pressure) are not
// needed.
#include <algorithm>
#include <string>
#include <utility>

#include "fieldbook/FieldBookReaders.h"
#include "fieldbook/FieldBookText.h"

namespace vemra::fieldbook {
namespace {

using detail::Fail;
using detail::Quoted;

constexpr int kInformation = 0;
constexpr int kStation = 2;
constexpr int kInstrumentHeight = 3;
constexpr int kPointCode = 4;
constexpr int kPointNumber = 5;
constexpr int kSignalHeight = 6;
constexpr int kHorizontalCircle = 7;
constexpr int kZenithAngle = 8;
constexpr int kSlopeDistance = 9;
constexpr int kHorizontalDistance = 11;
constexpr int kUnits = 23;
constexpr int kReferenceObject = 62;

// The longest label of the instrument's list has three digits.
constexpr std::size_t kLabelDigits = 3;

struct LabelRecord {
    int label = 0;
    std::string_view value;  // trimmed
};

std::optional<LabelRecord> SplitLabel(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == 0 || equals == std::string_view::npos || equals > kLabelDigits) {
        return std::nullopt;
    }
    LabelRecord record;
    for (const char c : line.substr(0, equals)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        record.label = record.label * 10 + (c - '0');
    }
    record.value = detail::TrimBlanks(line.substr(equals + 1));
    return record;
}

bool IsObservationLabel(int label) {
    return label == kHorizontalCircle || label == kZenithAngle || label == kSlopeDistance ||
           label == kHorizontalDistance;
}

struct Units {
    std::optional<AngleUnit> angle;
    std::optional<LengthUnit> length;
};

void ReadUnits(std::string_view value, std::size_t line, Units& units) {
    const auto refuse = [&] {
        Fail(line, "неизвестные единицы " + Quoted("23=" + std::string(value)) +
                       ": ожидались цифра углов (1 гоны, 2 градусы, 3 градусы, минуты, секунды, "
                       "4 тысячные) и цифра длин (1 метры, 2 футы, 3 футы США)");
    };
    if (value.size() < 2) {
        refuse();
    }
    switch (value[0]) {
        case '1':
            units.angle = AngleUnit::Gon;
            break;
        case '2':
            units.angle = AngleUnit::Degree;
            break;
        case '3':
            units.angle = AngleUnit::Dms;
            break;
        case '4':
            units.angle = AngleUnit::Mil;
            break;
        default:
            refuse();
    }
    switch (value[1]) {
        case '1':
            units.length = LengthUnit::Metre;
            break;
        case '2':
            units.length = LengthUnit::Foot;
            break;
        case '3':
            units.length = LengthUnit::UsSurveyFoot;
            break;
        default:
            refuse();
    }
}

// A point being read: its labels so far.
struct OpenPoint {
    RawReading reading;
    bool named = false;
    bool observed = false;
};

struct LabelState {
    FieldBook book;
    Units units;
    std::optional<OpenPoint> point;
    // The signal height is the instrument's setting: it holds for every
    // point after it, across stations, until a new one is recorded.
    std::optional<double> signalHeight;
};

AngleUnit NeedAngle(const Units& units, std::size_t line) {
    if (!units.angle) {
        Fail(line, "единицы не указаны: нет строки 23= (единицы углов и длин) до этой записи");
    }
    return *units.angle;
}

LengthUnit NeedLength(const Units& units, std::size_t line) {
    if (!units.length) {
        Fail(line, "единицы не указаны: нет строки 23= (единицы углов и длин) до этой записи");
    }
    return *units.length;
}

// A point passed when it closes, among the labels passed while it was
// open: at its line, so that the passed records stay in file order.
void PassPoint(FieldBook& book, std::size_t line, std::string what) {
    const auto at = std::upper_bound(
        book.passed.begin(), book.passed.end(), line,
        [](std::size_t value, const PassedRecord& passed) { return value < passed.line; });
    book.passed.insert(at, PassedRecord{line, std::move(what)});
}

// The point read so far goes to its setup as a reading when it holds an
// observation; a point without one (coordinates, a code) is passed.
void ClosePoint(LabelState& state) {
    if (!state.point) {
        return;
    }
    OpenPoint point = std::move(*state.point);
    state.point.reset();
    const std::size_t line = point.reading.line;
    if (!point.observed) {
        PassPoint(state.book, line, "точка без измерений (координаты, код) не используется");
        return;
    }
    if (!point.named) {
        Fail(line, "в измерении нет номера точки: нет строки 5= перед ним");
    }
    if (state.book.setups.empty()) {
        PassPoint(state.book, line, "измерение до первой станции");
        return;
    }
    state.book.setups.back().readings.push_back(std::move(point.reading));
}

OpenPoint& Point(LabelState& state, std::size_t line) {
    if (!state.point) {
        state.point.emplace();
        state.point->reading.line = line;
        state.point->reading.targetHeight = state.signalHeight;
    }
    return *state.point;
}

// 5: the point's number; it opens a new point unless the code or the signal
// height of this point came before it.
void ReadPointNumber(std::string_view value, std::size_t line, LabelState& state) {
    if (value.empty()) {
        Fail(line, "пустой номер точки (5=)");
    }
    if (state.point && (state.point->named || state.point->observed)) {
        ClosePoint(state);
    }
    OpenPoint& point = Point(state, line);
    point.reading.target = std::string(value);
    point.named = true;
}

// 4 and 6 belong to the point they follow until it is observed, then to the
// next one.
OpenPoint& PointBeforeObservation(LabelState& state, std::size_t line) {
    if (state.point && state.point->observed) {
        ClosePoint(state);
    }
    return Point(state, line);
}

// 7, 8, 9, 11: the observation of the open point. A quantity it already has
// begins a new pointing of the same point (the other face, a repeated
// measurement), with its code and signal height.
void ReadObservation(const LabelRecord& record, std::size_t line, LabelState& state) {
    OpenPoint& open = Point(state, line);
    RawReading& reading = open.reading;
    std::optional<double>* quantity = record.label == kHorizontalCircle ? &reading.direction
                                      : record.label == kZenithAngle    ? &reading.zenith
                                      : record.label == kSlopeDistance
                                          ? &reading.slopeDistance
                                          : &reading.horizontalDistance;
    if (quantity->has_value()) {
        OpenPoint again;
        again.reading.target = reading.target;
        again.reading.targetHeight = reading.targetHeight;
        again.reading.code = reading.code;
        again.reading.line = line;
        again.named = open.named;
        ClosePoint(state);
        state.point = std::move(again);
        ReadObservation(record, line, state);
        return;
    }
    open.observed = true;
    switch (record.label) {
        case kHorizontalCircle:
            reading.direction = detail::Angle(record.value, NeedAngle(state.units, line), line,
                                              "горизонтальный круг (7=)");
            break;
        case kZenithAngle:
            reading.zenith = detail::Angle(record.value, NeedAngle(state.units, line), line,
                                           "зенитное расстояние (8=)");
            break;
        case kSlopeDistance:
            reading.slopeDistance = detail::OptionalDistance(
                record.value, NeedLength(state.units, line), line, "наклонное расстояние (9=)");
            break;
        default:
            reading.horizontalDistance =
                detail::OptionalDistance(record.value, NeedLength(state.units, line), line,
                                         "горизонтальное проложение (11=)");
            break;
    }
    if (!quantity->has_value()) {
        Fail(line, "пустое значение " + Quoted(std::to_string(record.label) + "="));
    }
}

// 2: a new setup on the station.
void ReadStation(std::string_view value, std::size_t line, LabelState& state) {
    ClosePoint(state);
    if (value.empty()) {
        Fail(line, "пустое имя станции (2=)");
    }
    RawSetup setup;
    setup.station = std::string(value);
    setup.line = line;
    state.book.setups.push_back(std::move(setup));
}

RawSetup& NeedSetup(LabelState& state, std::size_t line, std::string_view what) {
    if (state.book.setups.empty()) {
        Fail(line, std::string(what) + " до первой станции: нет строки 2= перед ней");
    }
    return state.book.setups.back();
}

void ReadRecord(const LabelRecord& record, std::size_t line, LabelState& state) {
    switch (record.label) {
        case kInformation:
            detail::Pass(state.book, line, "примечание (0=)");
            return;
        case kStation:
            ReadStation(record.value, line, state);
            return;
        case kInstrumentHeight:
            ClosePoint(state);
            NeedSetup(state, line, "высота инструмента (3=)").instrumentHeight =
                MetresFrom(detail::Decimal(record.value, line, "высота инструмента (3=)"),
                           NeedLength(state.units, line));
            return;
        case kReferenceObject:
            ClosePoint(state);
            if (!record.value.empty()) {
                NeedSetup(state, line, "ориентирный пункт (62=)").backsight =
                    std::string(record.value);
            }
            return;
        case kUnits:
            ReadUnits(record.value, line, state.units);
            return;
        case kPointNumber:
            ReadPointNumber(record.value, line, state);
            return;
        case kPointCode:
            if (!record.value.empty()) {
                PointBeforeObservation(state, line).reading.code = std::string(record.value);
            }
            return;
        case kSignalHeight:
            state.signalHeight =
                MetresFrom(detail::Decimal(record.value, line, "высота сигнала (6=)"),
                           NeedLength(state.units, line));
            PointBeforeObservation(state, line).reading.targetHeight = state.signalHeight;
            return;
        default:
            break;
    }
    if (IsObservationLabel(record.label)) {
        ReadObservation(record, line, state);
    } else {
        detail::Pass(state.book, line,
                     "метка " + std::to_string(record.label) + " не используется");
    }
}

}  // namespace

bool IsGeodimeterLabelRecord(std::string_view line) {
    return SplitLabel(line).has_value();
}

RawFormat GeodimeterFileFormat(std::string_view bytes) {
    detail::LineCursor lines(bytes);
    std::string_view line;
    while (lines.Next(line)) {
        const std::optional<LabelRecord> record = SplitLabel(detail::TrimBlanks(line));
        if (record && IsObservationLabel(record->label)) {
            return RawFormat::GeodimeterJob;
        }
    }
    return RawFormat::TrimbleAre;
}

FieldBook ReadGeodimeterLabels(std::string_view bytes) {
    LabelState state;
    state.book.format = GeodimeterFileFormat(bytes);
    detail::LineCursor lines(bytes);
    std::string_view line;
    while (lines.NextRecord(line)) {
        const std::optional<LabelRecord> record = SplitLabel(line);
        if (!record) {
            Fail(lines.Number(), "неизвестная запись " + Quoted(line) +
                                     ": запись Geodimeter — номер метки, «=» и значение");
        }
        ReadRecord(*record, lines.Number(), state);
    }
    ClosePoint(state);
    return std::move(state.book);
}

}  // namespace vemra::fieldbook
