// Leica GSI: one block per line, a block of words. A GSI-8 word is 16
// characters: the word index (2 digits), 4 characters of information (the
// 6th character is the unit), the sign and 8 characters of data, then a
// blank. A GSI-16 block begins with "*" and its words hold 16 characters of
// data. Data carry no decimal point; the unit digit says where it stands.
#include <array>
#include <cstdint>
#include <string>

#include "fieldbook/FieldBookReaders.h"
#include "fieldbook/FieldBookText.h"

namespace vemra::fieldbook {
namespace {

using detail::Fail;
using detail::Quoted;

struct Word {
    int index = 0;    // the word index, 11 to 99
    char unit = ' ';  // the 6th character
    char sign = '+';
    std::string_view data;   // 8 or 16 characters
    std::string_view whole;  // for messages
};

std::vector<Word> WordsOf(std::string_view block, std::size_t line) {
    const bool wide = !block.empty() && block.front() == '*';
    const std::size_t dataWidth = wide ? 16 : 8;
    const std::size_t wordWidth = 7 + dataWidth;
    std::vector<Word> words;
    std::size_t at = wide ? 1 : 0;
    while (true) {
        while (at < block.size() && (block[at] == ' ' || block[at] == '\t')) {
            ++at;
        }
        if (at >= block.size()) {
            break;
        }
        const std::string_view rest = block.substr(at);
        if (rest.size() < wordWidth) {
            Fail(line, "слово " + Quoted(rest) + " обрезано: в блоке " +
                           (wide ? std::string("GSI-16") : std::string("GSI-8")) + " слово — " +
                           std::to_string(wordWidth) + " знаков");
        }
        const std::string_view text = rest.substr(0, wordWidth);
        Word word;
        word.whole = text;
        if (text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
            Fail(line, "слово " + Quoted(text) + " не начинается с двузначного индекса слова");
        }
        word.index = (text[0] - '0') * 10 + (text[1] - '0');
        word.unit = text[5];
        word.sign = text[6];
        if (word.sign != '+' && word.sign != '-') {
            Fail(line, "в слове " + Quoted(text) + " на 7-м месте нет знака + или -");
        }
        word.data = text.substr(7);
        at += wordWidth;
        if (at < block.size() && block[at] != ' ' && block[at] != '\t') {
            Fail(line, "слово " + Quoted(text) + " длиннее " + std::to_string(wordWidth) +
                           " знаков: после него нет пробела");
        }
        words.push_back(word);
    }
    return words;
}

// The data of a measured word as a signed integer of its digits.
double WordInteger(const Word& word, std::size_t line) {
    std::int64_t value = 0;
    for (const char c : word.data) {
        if (c < '0' || c > '9') {
            Fail(line, "в слове " + std::to_string(word.index) + " " + Quoted(word.whole) +
                           " данные — не число");
        }
        value = value * 10 + (c - '0');
    }
    return static_cast<double>(word.sign == '-' ? -value : value);
}

double WordAngle(const Word& word, std::size_t line) {
    switch (word.unit) {
        case '2':
            return CircleReading(DegreesFrom(WordInteger(word, line) / 1e5, AngleUnit::Gon));
        case '3':
            return CircleReading(WordInteger(word, line) / 1e5);
        case '5':
            return CircleReading(DegreesFrom(WordInteger(word, line) / 1e4, AngleUnit::Mil));
        case '4': {
            WordInteger(word, line);  // the digits' check
            const std::string_view digits = word.data;
            // ddd.mmsss: five decimals, the last a tenth of a second.
            const std::string packed = std::string(word.sign == '-' ? "-" : "") +
                                       std::string(digits.substr(0, digits.size() - 5)) + "." +
                                       std::string(digits.substr(digits.size() - 5));
            const std::optional<double> degrees = DmsTextToDegrees(packed);
            if (!degrees) {
                Fail(line, "в слове " + std::to_string(word.index) + " " + Quoted(word.whole) +
                               " минуты или секунды больше 59");
            }
            return CircleReading(*degrees);
        }
        default:
            break;
    }
    Fail(line, "в слове " + std::to_string(word.index) + " " + Quoted(word.whole) +
                   " неизвестная единица угла " + Quoted(std::string_view(&word.unit, 1)) +
                   ": ожидались 2 (гоны), 3 (градусы), 4 (градусы, минуты, секунды), "
                   "5 (тысячные)");
}

double WordLength(const Word& word, std::size_t line) {
    switch (word.unit) {
        case '0':
            return WordInteger(word, line) / 1e3;
        case '1':
            return MetresFrom(WordInteger(word, line) / 1e3, LengthUnit::Foot);
        case '6':
            return WordInteger(word, line) / 1e4;
        case '7':
            return MetresFrom(WordInteger(word, line) / 1e4, LengthUnit::Foot);
        case '8':
            return WordInteger(word, line) / 1e5;
        default:
            break;
    }
    Fail(line, "в слове " + std::to_string(word.index) + " " + Quoted(word.whole) +
                   " неизвестная единица длины " + Quoted(std::string_view(&word.unit, 1)) +
                   ": ожидались 0 (мм), 1 (0,001 фута), 6 (0,1 мм), 7 (0,0001 фута), "
                   "8 (0,01 мм)");
}

// A measured distance; zero is no distance (an angle-only pointing).
std::optional<double> WordDistance(const Word& word, std::size_t line) {
    const double metres = WordLength(word, line);
    if (metres < 0.0) {
        Fail(line, "в слове " + std::to_string(word.index) + " " + Quoted(word.whole) +
                       " отрицательное расстояние");
    }
    if (metres == 0.0) {
        return std::nullopt;
    }
    return metres;
}

// A point name: the data without the zeros and blanks that pad it on the
// left ("00000P12" is "P12"; all zeros is "0").
std::string PointName(std::string_view data) {
    std::size_t first = 0;
    while (first + 1 < data.size() && (data[first] == '0' || data[first] == ' ')) {
        ++first;
    }
    std::string name(data.substr(first));
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    return name;
}

bool IsLengthWord(int index) {
    return index == 31 || index == 32 || index == 33 || (index >= 81 && index <= 88);
}

}  // namespace

FieldBook ReadLeicaGsi(std::string_view bytes) {
    FieldBook book;
    detail::LineCursor lines(bytes);
    std::string_view block;
    bool first = true;
    while (lines.Next(block)) {
        const std::size_t line = lines.Number();
        block = detail::TrimBlanks(block);
        if (block.empty()) {
            continue;
        }
        if (first) {
            book.format = block.front() == '*' ? RawFormat::LeicaGsi16 : RawFormat::LeicaGsi8;
            first = false;
        }
        const std::vector<Word> words = WordsOf(block, line);
        std::optional<std::string> name;
        std::optional<double> direction, zenith, slope, horizontal, targetHeight, height;
        bool measured = false, station = false, code = false;
        for (const Word& word : words) {
            switch (word.index) {
                case 11:
                    name = PointName(word.data);
                    break;
                case 21:
                    direction = WordAngle(word, line);
                    measured = true;
                    break;
                case 22:
                    zenith = WordAngle(word, line);
                    measured = true;
                    break;
                case 31:
                    slope = WordDistance(word, line);
                    measured = true;
                    break;
                case 32:
                    horizontal = WordDistance(word, line);
                    measured = true;
                    break;
                case 87:
                    targetHeight = WordLength(word, line);
                    break;
                case 88:
                    height = WordLength(word, line);
                    station = true;
                    break;
                default:
                    if (word.index >= 84 && word.index <= 86) {
                        station = true;
                    }
                    if (word.index >= 41 && word.index <= 49) {
                        code = true;
                    }
                    if (IsLengthWord(word.index)) {
                        WordLength(word, line);  // units checked, value not needed
                    }
                    break;
            }
        }
        if (measured) {
            if (book.setups.empty()) {
                detail::Pass(book, line, "измерение до первой станции");
                continue;
            }
            RawReading reading;
            reading.target = name.value_or(std::string());
            reading.direction = direction;
            reading.zenith = zenith;
            reading.slopeDistance = slope;
            reading.horizontalDistance = horizontal;
            reading.targetHeight = targetHeight;
            reading.line = line;
            book.setups.back().readings.push_back(std::move(reading));
        } else if (station) {
            if (!name) {
                Fail(line, "в блоке станции (слова 84–86, 88) нет слова 11 с именем точки");
            }
            RawSetup setup;
            setup.station = *name;
            setup.instrumentHeight = height;
            setup.line = line;
            book.setups.push_back(std::move(setup));
        } else if (code) {
            detail::Pass(book, line, "блок кода (слова 41–49)");
        } else {
            detail::Pass(book, line, "блок без измерений");
        }
    }
    return book;
}

}  // namespace vemra::fieldbook
