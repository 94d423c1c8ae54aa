// Topcon GTS-7 (the record layout of the GTS-210/220/229 exports): each
// line a run of words, each word "_" and a character of its kind, then its
// value up to the next "_". A station line names the station ("_'"), its
// code ("_(") and the instrument's height ("_)"); a sighting line names the
// target ("_+"), then a measurement word (a blank, then "?"), the target's
// code ("_*") and height ("_,"). The measurement holds the slope distance
// (sign and 8 digits in thousandths of its unit: "m" metres, "f" feet), the
// zenith angle (7 digits), the horizontal circle (sign and 7 digits) and the
// angle unit: "d" degrees, minutes, seconds (dddmmss), "g" gon (ggg.gggg),
// "c" mil (mmmm.mmm); what follows the unit (the instrument's check
// figures) is not read.
#include <string>
#include <utility>

#include "fieldbook/FieldBookReaders.h"
#include "fieldbook/FieldBookText.h"

namespace vemra::fieldbook {
namespace {

using detail::Fail;
using detail::Quoted;

struct Gts7Word {
    char kind = 0;
    std::string_view value;  // trimmed of blanks
};

// The words of a line; a line begins with "_".
std::vector<Gts7Word> WordsOf(std::string_view record, std::size_t line) {
    if (record.empty() || record.front() != '_') {
        Fail(line, "неизвестная запись " + Quoted(record) +
                       ": строка GTS-7 начинается со слова «_» и знака его вида");
    }
    std::vector<Gts7Word> words;
    std::size_t at = 1;
    while (at <= record.size()) {
        std::size_t end = record.find('_', at);
        if (end == std::string_view::npos) {
            end = record.size();
        }
        const std::string_view word = record.substr(at, end - at);
        if (!word.empty()) {
            words.push_back(Gts7Word{word.front(), detail::TrimBlanks(word.substr(1))});
        }
        at = end + 1;
    }
    return words;
}

bool AllDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Seven digits of an angle in its unit as decimal degrees [0, 360).
double AngleDigits(std::string_view digits, char unit, std::size_t line, std::string_view what) {
    if (digits.size() != 7 || !AllDigits(digits)) {
        Fail(line, std::string(what) + " " + Quoted(digits) + " — не семь цифр угла");
    }
    const std::string whole(digits.substr(0, unit == 'c' ? 4 : 3));
    const std::string fraction(digits.substr(unit == 'c' ? 4 : 3));
    if (unit == 'd') {
        const std::optional<double> degrees = DmsTextToDegrees(whole + "." + fraction);
        if (!degrees) {
            Fail(line, std::string(what) + " " + Quoted(digits) +
                           " — не угол в градусах, минутах и секундах (dddmmss)");
        }
        return CircleReading(*degrees);
    }
    return detail::Angle(whole + "." + fraction, unit == 'g' ? AngleUnit::Gon : AngleUnit::Mil,
                         line, what);
}
// The measurement "?+SSSSSSSSuZZZZZZZ+HHHHHHHa..." into the reading.
void ReadMeasurement(std::string_view text, std::size_t line, RawReading& reading) {
    // ? sign 8 digits, the length unit, 7 digits, sign 7 digits, the angle unit.
    constexpr std::size_t kLength = 1 + 1 + 8 + 1 + 7 + 1 + 7 + 1;
    if (text.size() < kLength || text[0] != '?' || (text[1] != '+' && text[1] != '-') ||
        (text[18] != '+' && text[18] != '-')) {
        Fail(line,
             "измерение " + Quoted(text) + " не по образцу GTS-7 «?+SSSSSSSSmZZZZZZZ+HHHHHHHd»");
    }
    const char length = text[10];
    if (length != 'm' && length != 'f') {
        Fail(line, "неизвестная единица длины " + Quoted(text.substr(10, 1)) +
                       ": ожидались m (метры), f (футы)");
    }
    const char angle = text[26];
    if (angle != 'd' && angle != 'g' && angle != 'c') {
        Fail(line, "неизвестная единица углов " + Quoted(text.substr(26, 1)) +
                       ": ожидались d (градусы, минуты, секунды), g (гоны), c (тысячные)");
    }
    const std::string_view distance = text.substr(2, 8);
    if (!AllDigits(distance)) {
        Fail(line, "наклонное расстояние " + Quoted(distance) + " — не восемь цифр");
    }
    if (text[1] == '-') {
        Fail(line, "наклонное расстояние " + Quoted(text.substr(1, 9)) + " отрицательное");
    }
    reading.slopeDistance =
        MetresFrom(detail::Decimal(distance, line, "наклонное расстояние") / 1000.0,
                   length == 'm' ? LengthUnit::Metre : LengthUnit::Foot);
    reading.zenith = AngleDigits(text.substr(11, 7), angle, line, "зенитное расстояние");
    reading.direction = AngleDigits(text.substr(19, 7), angle, line, "горизонтальный круг");
}

double Height(std::string_view text, std::size_t line, std::string_view what) {
    return detail::Decimal(text, line, what);
}

// A station line: "_'" the station, "_(" its code, "_)" the instrument height.
void ReadStation(const std::vector<Gts7Word>& words, std::size_t line, FieldBook& book) {
    RawSetup setup;
    setup.line = line;
    for (const Gts7Word& word : words) {
        if (word.kind == '\'') {
            setup.station = std::string(word.value);
        } else if (word.kind == ')') {
            setup.instrumentHeight = Height(word.value, line, "высота инструмента");
        } else if (word.kind != '(') {
            Fail(line, "в строке станции неизвестное слово " +
                           Quoted("_" + std::string(1, word.kind) + std::string(word.value)));
        }
    }
    if (setup.station.empty()) {
        Fail(line, "в строке станции нет имени станции («_'»)");
    }
    book.setups.push_back(std::move(setup));
}

// A sighting line: "_+" the target, the measurement, "_*" its code, "_,"
// the target height.
void ReadSighting(const std::vector<Gts7Word>& words, std::size_t line, FieldBook& book) {
    RawReading reading;
    reading.line = line;
    bool measured = false;
    for (const Gts7Word& word : words) {
        if (word.kind == '+') {
            reading.target = std::string(word.value);
        } else if (word.kind == ' ') {
            ReadMeasurement(word.value, line, reading);
            measured = true;
        } else if (word.kind == '*') {
            if (!word.value.empty()) {
                reading.code = std::string(word.value);
            }
        } else if (word.kind == ',') {
            reading.targetHeight = Height(word.value, line, "высота цели");
        } else {
            Fail(line, "в строке наблюдения неизвестное слово " +
                           Quoted("_" + std::string(1, word.kind) + std::string(word.value)));
        }
    }
    if (reading.target.empty()) {
        Fail(line, "в строке наблюдения нет имени цели («_+»)");
    }
    if (!measured) {
        detail::Pass(book, line, "цель без измерения");
    } else if (book.setups.empty()) {
        detail::Pass(book, line, "измерение до первой станции");
    } else {
        book.setups.back().readings.push_back(std::move(reading));
    }
}

}  // namespace

FieldBook ReadTopconGts7(std::string_view bytes) {
    FieldBook book;
    book.format = RawFormat::TopconGts7;
    detail::LineCursor lines(bytes);
    std::string_view record;
    while (lines.Next(record)) {
        record = detail::TrimBlanks(record);
        if (record.empty()) {
            continue;
        }
        const std::size_t line = lines.Number();
        const std::vector<Gts7Word> words = WordsOf(record, line);
        if (words.empty()) {
            continue;
        }
        if (words.front().kind == '\'') {
            ReadStation(words, line, book);
        } else if (words.front().kind == '+') {
            ReadSighting(words, line, book);
        } else {
            Fail(line, "неизвестная запись " + Quoted(record) +
                           ": строка GTS-7 начинается со станции «_'» или цели «_+»");
        }
    }
    return book;
}

}  // namespace vemra::fieldbook
