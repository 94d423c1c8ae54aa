// Topcon GTS-7 (the record layout of the GTS-210/220/229 exports and serial
// downloads): a stream of words, each "_" and a character of its kind, then
// its value up to the next "_". A line end may fall anywhere, even between
// the "_" and its kind (a serial download breaks the stream into lines as
// it comes), so the words are read across the lines; a word's line is the
// line of its kind. "_'" begins a setup on its station, "_(" is the
// station's code, "_)" the instrument's height; "_+" begins a sighting of
// its target, then the measurement word (a blank, then "?"), the target's
// code ("_*") and height ("_,"). The measurement holds the slope distance
// (sign and 8 digits in thousandths of its unit: "m" metres, "f" feet), the
// zenith angle (7 digits), the horizontal circle (sign and 7 digits) and the
// angle unit: "d" degrees, minutes, seconds (dddmmss), "g" gon (ggg.gggg),
// "c" mil (mmmm.mmm); what follows the unit (the horizontal distance and
// the instrument's check figures) is not read.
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
    std::string value;  // trimmed of blanks, the line ends left out
    std::size_t line = 0;
};

// The words of the file, across its lines.
std::vector<Gts7Word> WordsOf(std::string_view bytes) {
    std::vector<Gts7Word> words;
    bool kindNext = false;  // a "_" was read, its kind not yet
    detail::LineCursor lines(bytes);
    std::string_view text;
    while (lines.Next(text)) {
        if (words.empty() && !kindNext && detail::TrimBlanks(text).empty()) {
            continue;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (kindNext && c == '_') {
                words.back().line = lines.Number();  // the "_" before ended a word
            } else if (kindNext) {
                words.back().kind = c;
                words.back().line = lines.Number();
                kindNext = false;
            } else if (c == '_') {
                words.push_back(Gts7Word{0, {}, lines.Number()});
                kindNext = true;
            } else if (words.empty() && (c == ' ' || c == '\t')) {
                continue;  // blanks before the first word
            } else if (words.empty()) {
                Fail(lines.Number(), "неизвестная запись " + Quoted(detail::TrimBlanks(text)) +
                                         ": файл GTS-7 начинается со слова «_» и знака его вида");
            } else {
                words.back().value += c;
            }
        }
    }
    for (Gts7Word& word : words) {
        word.value = std::string(detail::TrimBlanks(word.value));
    }
    if (kindNext) {
        words.pop_back();  // the "_" that ends the last word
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
    if (text[18] == '-') {
        Fail(line, "горизонтальный круг " + Quoted(text.substr(18, 8)) +
                       " со знаком минус: отсчёт круга не бывает отрицательным");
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

// What the reading of the words carries: the sighting being read, ended by
// the next "_+" or "_'" or the end of the file.
struct Gts7State {
    FieldBook book;
    std::optional<RawReading> sighting;
    bool measured = false;
};

void EndSighting(Gts7State& state) {
    if (!state.sighting) {
        return;
    }
    RawReading& reading = *state.sighting;
    if (!state.measured) {
        detail::Pass(state.book, reading.line, "цель без измерения");
    } else if (state.book.setups.empty()) {
        detail::Pass(state.book, reading.line, "измерение до первой станции");
    } else {
        state.book.setups.back().readings.push_back(std::move(reading));
    }
    state.sighting.reset();
    state.measured = false;
}

std::string Shown(const Gts7Word& word) {
    return Quoted("_" + std::string(1, word.kind) + word.value);
}

// A word that belongs to a sighting: refused where there is none.
RawReading& Sighting(const Gts7Word& word, Gts7State& state) {
    if (!state.sighting) {
        Fail(word.line, "слово " + Shown(word) + " не после цели («_+»)");
    }
    return *state.sighting;
}

void ReadWord(const Gts7Word& word, Gts7State& state) {
    switch (word.kind) {
        case '\'': {
            EndSighting(state);
            if (word.value.empty()) {
                Fail(word.line, "у станции нет имени («_'»): задайте станцию в приборе");
            }
            RawSetup setup;
            setup.station = word.value;
            setup.line = word.line;
            state.book.setups.push_back(std::move(setup));
            return;
        }
        case '(':  // the station's code
            return;
        case ')':
            if (state.book.setups.empty() || state.sighting) {
                Fail(word.line, "высота инструмента " + Shown(word) + " не после станции");
            }
            state.book.setups.back().instrumentHeight =
                Height(word.value, word.line, "высота инструмента");
            return;
        case '+': {
            EndSighting(state);
            if (word.value.empty()) {
                Fail(word.line, "у цели нет имени («_+»)");
            }
            RawReading reading;
            reading.target = word.value;
            reading.line = word.line;
            state.sighting = std::move(reading);
            return;
        }
        case ' ':
            ReadMeasurement(word.value, word.line, Sighting(word, state));
            state.measured = true;
            return;
        case '*':
            if (!word.value.empty()) {
                Sighting(word, state).code = word.value;
            }
            return;
        case ',':
            Sighting(word, state).targetHeight = Height(word.value, word.line, "высота цели");
            return;
        default:
            Fail(word.line, "неизвестное слово " + Shown(word) +
                                ": ожидались «_'», «_(», «_)», «_+», «_ ?», «_*», «_,»");
    }
}

}  // namespace

FieldBook ReadTopconGts7(std::string_view bytes) {
    Gts7State state;
    state.book.format = RawFormat::TopconGts7;
    for (const Gts7Word& word : WordsOf(bytes)) {
        ReadWord(word, state);
    }
    EndSighting(state);
    return std::move(state.book);
}

}  // namespace vemra::fieldbook
