// Sokkia SDR33: one record per line in fixed columns. Columns 1-2 are the
// record type, 3-4 the derivation code (F1/F2 face, NM, TP, KI...), then the
// fields. A job of numeric point names (the SDR20 layout) has names of 4
// characters and numbers of 10; a job of alphanumeric names has names and
// numbers of 16 characters. The header record 00 gives the units in its
// columns 41 (angles: 1 degrees, 2 gon, 4 mil) and 42 (lengths: 1 metres,
// 2 feet); the instrument record 01 says in column 51 whether vertical
// angles are zenith angles (1) or elevations (2). A job downloaded over the
// serial line comes framed by STX and ETX. The 09 observation ends with the
// point's code (its description), a field of 16 characters in either layout.
#include <string>
#include <utility>

#include "fieldbook/FieldBookReaders.h"
#include "fieldbook/FieldBookText.h"

namespace vemra::fieldbook {
namespace {

using detail::Column;
using detail::Fail;
using detail::Quoted;

// The full length of a record of 4-character names: a longer record has
// names of 16 characters (as the job's choice of names makes them).
std::size_t NarrowLength(int type) {
    switch (type) {
        case 2:
            return 64;
        case 7:
            return 32;
        case 8:
            return 54;
        default:
            return 58;  // 09
    }
}

struct Layout {
    std::size_t name;    // width of a point name
    std::size_t number;  // width of a number
    // The 1-based column of the n-th field (0-based) of a record whose fields
    // are `names` names followed by numbers.
    std::size_t At(std::size_t names, std::size_t n) const {
        return n < names ? 5 + n * name : 5 + names * name + (n - names) * number;
    }
};

Layout LayoutOf(std::string_view record, int type) {
    return record.size() > NarrowLength(type) ? Layout{16, 16} : Layout{4, 10};
}

struct Units {
    bool known = false;
    AngleUnit angle = AngleUnit::Degree;
    LengthUnit length = LengthUnit::Metre;
    bool elevations = false;  // vertical angles from the horizon
};

void ReadHeader(std::string_view record, std::size_t line, Units& units) {
    if (record.size() < 42) {
        Fail(line, "в заголовке 00 нет единиц измерений (знаки 41 и 42)");
    }
    switch (record[40]) {
        case '1':
            units.angle = AngleUnit::Degree;
            break;
        case '2':
            units.angle = AngleUnit::Gon;
            break;
        case '4':
            units.angle = AngleUnit::Mil;
            break;
        default:
            Fail(line, "в заголовке 00 неизвестная единица углов " + Quoted(record.substr(40, 1)) +
                           ": ожидались 1 (градусы), 2 (гоны), 4 (тысячные)");
    }
    switch (record[41]) {
        case '1':
            units.length = LengthUnit::Metre;
            break;
        case '2':
            units.length = LengthUnit::Foot;
            break;
        default:
            Fail(line, "в заголовке 00 неизвестная единица длины " + Quoted(record.substr(41, 1)) +
                           ": ожидались 1 (метры), 2 (футы)");
    }
    units.known = true;
}

// The serial download's frame: STX (0x02) as the first byte, ETX (0x03)
// after the last record. What follows ETX is the transfer's own (a checksum,
// line ends); more than a checksum there is another download or a damaged
// file, refused rather than left unread.
constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';
constexpr std::size_t kChecksumLength = 8;

// Line ends, blanks and the transfer's control bytes (EOT and the like).
bool IsTransferFiller(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// The records inside the frame; the bytes as they are when there is none.
std::string_view Unframed(std::string_view bytes) {
    // A Ctrl-Z ends the file, as it ends it for every reader.
    bytes = bytes.substr(0, bytes.find('\x1a'));
    const bool framed = !bytes.empty() && bytes.front() == kStx;
    const std::size_t etx = bytes.find(kEtx);
    if (etx == std::string_view::npos) {
        if (framed) {
            // The transfer broke off after the last byte that is no line end.
            std::size_t last = bytes.size() - 1;
            while (last > 0 && IsTransferFiller(bytes[last])) {
                --last;
            }
            Fail(detail::LineOfOffset(bytes, last),
                 "передача файла не закончена: после знака начала STX (0x02) нет знака конца ETX "
                 "(0x03), файл выгружен не полностью. Выгрузите его из прибора заново.");
        }
        return bytes;
    }
    std::size_t checksum = 0;
    for (std::size_t at = etx + 1; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (IsTransferFiller(c)) {
            continue;
        }
        if (c == '\x7f' || static_cast<unsigned char>(c) > 0x7f || ++checksum > kChecksumLength) {
            // The line of the first byte after ETX that is no line end or blank.
            std::size_t first = etx + 1;
            while (IsTransferFiller(bytes[first])) {
                ++first;
            }
            const std::size_t line = detail::LineOfOffset(bytes, first);
            std::string_view rest = bytes.substr(first);
            rest = rest.substr(0, rest.find_first_of("\r\n"));
            Fail(line, "после знака конца передачи ETX (0x03) ещё есть записи " +
                           Quoted(detail::TrimBlanks(rest)) +
                           ": в файле не одна выгрузка или он испорчен.");
        }
    }
    return bytes.substr(framed ? 1 : 0, etx - (framed ? 1 : 0));
}

void NeedUnits(const Units& units, std::size_t line, int type) {
    if (!units.known) {
        Fail(line, "запись " + std::string(type < 10 ? "0" : "") + std::to_string(type) +
                       " стоит до заголовка 00 с единицами измерений");
    }
}

// What the reading of a file carries from record to record.
struct SdrState {
    FieldBook book;
    Units units;
    std::optional<double> targetHeight;  // the last 03's
};

// 02: a setup on the station, with the instrument's height.
void ReadStation(std::string_view record, std::size_t line, SdrState& state) {
    NeedUnits(state.units, line, 2);
    const Layout layout = LayoutOf(record, 2);
    RawSetup setup;
    setup.station = std::string(Column(record, layout.At(1, 0), layout.name));
    if (setup.station.empty()) {
        Fail(line, "в записи станции 02 нет имени точки");
    }
    const std::string_view height = Column(record, layout.At(1, 4), layout.number);
    if (!height.empty()) {
        setup.instrumentHeight =
            MetresFrom(detail::Decimal(height, line, "высота инструмента"), state.units.length);
    }
    setup.line = line;
    state.book.setups.push_back(std::move(setup));
}

// 03: the target's height for the observations that follow.
void ReadTargetHeight(std::string_view record, std::size_t line, SdrState& state) {
    NeedUnits(state.units, line, 3);
    const std::string_view height = Column(record, 5, 16);
    state.targetHeight =
        height.empty() ? std::nullopt
                       : std::optional<double>(MetresFrom(
                             detail::Decimal(height, line, "высота цели"), state.units.length));
}

// 07: the backsight of the current station.
void ReadBacksight(std::string_view record, std::size_t line, SdrState& state) {
    NeedUnits(state.units, line, 7);
    const Layout layout = LayoutOf(record, 7);
    const std::string_view station = Column(record, layout.At(2, 0), layout.name);
    const std::string_view backsight = Column(record, layout.At(2, 1), layout.name);
    FieldBook& book = state.book;
    if (book.setups.empty() || book.setups.back().station != station) {
        detail::Pass(book, line, "задняя точка не текущей станции (запись 07)");
        return;
    }
    if (!backsight.empty()) {
        book.setups.back().backsight = std::string(backsight);
    }
}

// 09: an observation from the current station.
void ReadObservation(std::string_view record, std::size_t line, SdrState& state) {
    const Units& units = state.units;
    NeedUnits(units, line, 9);
    const Layout layout = LayoutOf(record, 9);
    const std::string_view station = Column(record, layout.At(2, 0), layout.name);
    RawReading reading;
    reading.target = std::string(Column(record, layout.At(2, 1), layout.name));
    reading.slopeDistance = detail::OptionalDistance(Column(record, layout.At(2, 2), layout.number),
                                                     units.length, line, "наклонное расстояние");
    std::optional<double> vertical = detail::OptionalAngle(
        Column(record, layout.At(2, 3), layout.number), units.angle, line, "вертикальный угол");
    if (vertical && units.elevations) {
        vertical = CircleReading(90.0 - *vertical);
    }
    reading.zenith = vertical;
    reading.direction = detail::OptionalAngle(Column(record, layout.At(2, 4), layout.number),
                                              units.angle, line, "горизонтальный круг");
    reading.targetHeight = state.targetHeight;
    if (const std::string_view code = Column(record, layout.At(2, 5), 16); !code.empty()) {
        reading.code = std::string(code);
    }
    reading.line = line;
    FieldBook& book = state.book;
    if (book.setups.empty() || book.setups.back().station != station) {
        detail::Pass(book, line,
                     "наблюдение не с текущей станции (запись 09" +
                         detail::Shown(record.substr(2, 2)) + ")");
        return;
    }
    // The 07 record names the backsight: pointings to it are its readings.
    if (book.setups.back().backsight == reading.target) {
        reading.kind = RawReading::Kind::Backsight;
    }
    book.setups.back().readings.push_back(std::move(reading));
}

// One record of the file, not blank and its trailing blanks removed, by
// its type.
void ReadRecord(std::string_view record, std::size_t line, SdrState& state) {
    if (record.size() < 4 || record[0] < '0' || record[0] > '9' || record[1] < '0' ||
        record[1] > '9') {
        Fail(line, "неизвестная запись " + Quoted(record) +
                       ": запись SDR начинается с двух цифр типа и двух знаков кода");
    }
    FieldBook& book = state.book;
    switch ((record[0] - '0') * 10 + (record[1] - '0')) {
        case 0:
            ReadHeader(record, line, state.units);
            break;
        case 1:
            if (record.size() >= 51) {
                state.units.elevations = record[50] == '2';
            }
            detail::Pass(book, line, "прибор (запись 01)");
            break;
        case 2:
            ReadStation(record, line, state);
            break;
        case 3:
            ReadTargetHeight(record, line, state);
            break;
        case 7:
            ReadBacksight(record, line, state);
            break;
        case 8:
            detail::Pass(book, line, "координаты точки (запись 08)");
            break;
        case 9:
            ReadObservation(record, line, state);
            break;
        case 10:
            detail::Pass(book, line, "задание (запись 10)");
            break;
        case 13:
            detail::Pass(book, line, "примечание (запись 13)");
            break;
        default:
            detail::Pass(book, line,
                         "запись " + std::string(record.substr(0, 2)) + " не используется");
            break;
    }
}

}  // namespace

FieldBook ReadSokkiaSdr33(std::string_view bytes) {
    SdrState state;
    state.book.format = RawFormat::SokkiaSdr33;
    detail::LineCursor lines(Unframed(bytes));
    std::string_view record;
    while (lines.Next(record)) {
        while (!record.empty() && (record.back() == ' ' || record.back() == '\t')) {
            record.remove_suffix(1);
        }
        if (!detail::TrimBlanks(record).empty()) {
            ReadRecord(record, lines.Number(), state);
        }
    }
    return std::move(state.book);
}

}  // namespace vemra::fieldbook
