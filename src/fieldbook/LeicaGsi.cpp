// Leica GSI: one block per line, a block of words. A GSI-8 word is 16
// characters: the word index (2 digits), 4 characters of information (the
// 6th character is the unit), the sign and 8 characters of data, then a
// blank. A GSI-16 block begins with "*" and its words hold 16 characters of
// data. Data carry no decimal point; the unit digit says where it stands.
// A point's code is the remark of its measurement block (word 71) or the
// code (word 41) of the code block written before the measurement.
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

// A word of dashes, the zeros or blanks that pad it aside ("--------",
// "000-----"): the instrument measured no value.
bool IsMissing(const Word& word) {
    const std::size_t first = word.data.find_first_not_of("0 ");
    return first != std::string_view::npos &&
           word.data.find_first_not_of('-', first) == std::string_view::npos;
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

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The instrument height of a setup's code block (word 43): a length in the
// unit of the word's 6th character; without a unit, the information word's
// text, digits in millimetres or a decimal number of metres. Nothing when
// the text is no height (a feature code's information); empty when the word
// is of dashes.
std::optional<std::optional<double>> CodeHeight(const Word& word, std::size_t line) {
    if (IsMissing(word)) {
        return std::optional<double>();
    }
    const std::string_view text = detail::TrimBlanks(word.data);
    const double sign = word.sign == '-' ? -1.0 : 1.0;
    if (IsDigits(word.data) &&
        std::string_view("01678").find(word.unit) != std::string_view::npos) {
        return std::optional<double>(WordLength(word, line));
    }
    if (IsDigits(text)) {
        return std::optional<double>(WordInteger(word, line) / 1e3);
    }
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || !IsDigits(text.substr(0, point)) ||
        !IsDigits(text.substr(point + 1))) {
        return std::nullopt;
    }
    return std::optional<double>(sign * detail::Decimal(text, line, "высота инструмента"));
}

// The text of a code or remark word without the zeros and blanks that pad
// it; nothing for a word of dashes or of padding alone.
std::optional<std::string> CodeText(const Word& word) {
    if (IsMissing(word) || word.data.find_first_not_of("0 ") == std::string_view::npos) {
        return std::nullopt;
    }
    return PointName(word.data);
}

// The code of a code block that describes the measurement after it: its
// word 41; the information words (42-49) are the code's attributes.
std::optional<std::string> FeatureCode(const std::vector<Word>& words) {
    for (const Word& word : words) {
        if (word.index == 41) {
            return CodeText(word);
        }
    }
    return std::nullopt;
}

// Whether a block is a station block: words 84-86 or 88, no measurement.
// Malformed words end the scan; the reader refuses them in its own pass.
bool HasStationBlocks(std::string_view bytes) {
    detail::LineCursor lines(bytes);
    std::string_view block;
    while (lines.NextRecord(block)) {
        std::vector<Word> words;
        try {
            words = WordsOf(block, lines.Number());
        } catch (const FieldBookError&) {
            return false;
        }
        bool station = false, measured = false;
        for (const Word& word : words) {
            station = station || (word.index >= 84 && word.index <= 86) || word.index == 88;
            measured = measured || word.index == 21 || word.index == 22 || word.index == 31 ||
                       word.index == 32;
        }
        if (station && !measured) {
            return true;
        }
    }
    return false;
}

// A code block that sets up a station, in a file without station blocks:
// the code (word 41) first, the station's name in word 42 and the instrument
// height in word 43 (information words 1 and 2), as the instruments' own
// setup writes them. Any other code block is a feature code or a note.
std::optional<RawSetup> CodeBlockSetup(const std::vector<Word>& words, std::size_t line) {
    if (words.empty() || words.front().index != 41) {
        return std::nullopt;
    }
    const Word* name = nullptr;
    const Word* height = nullptr;
    for (const Word& word : words) {
        name = word.index == 42 ? &word : name;
        height = word.index == 43 ? &word : height;
    }
    if (name == nullptr || height == nullptr ||
        name->data.find_first_not_of("0 ") == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<std::optional<double>> metres = CodeHeight(*height, line);
    if (!metres) {
        return std::nullopt;
    }
    RawSetup setup;
    setup.station = PointName(name->data);
    setup.instrumentHeight = *metres;
    setup.line = line;
    return setup;
}

// The words of one block, decoded: what the block is comes from which
// words it holds.
struct BlockWords {
    std::optional<std::string> name;
    std::optional<double> direction, zenith, slope, horizontal, targetHeight, height;
    std::optional<std::string> remark;  // word 71
    bool measured = false;              // words 21, 22, 31, 32
    bool station = false;               // words 84-86, 88
    bool code = false;                  // words 41-49
};

// One word into the block's values; a word the route never needs has its
// units checked all the same.
void Decode(const Word& word, std::size_t line, BlockWords& block) {
    const bool missing = IsMissing(word);
    switch (word.index) {
        case 11:
            block.name = PointName(word.data);
            break;
        case 21:
            block.direction = missing ? std::nullopt : std::optional(WordAngle(word, line));
            block.measured = true;
            break;
        case 22:
            block.zenith = missing ? std::nullopt : std::optional(WordAngle(word, line));
            block.measured = true;
            break;
        case 31:
            block.slope = missing ? std::nullopt : WordDistance(word, line);
            block.measured = true;
            break;
        case 32:
            block.horizontal = missing ? std::nullopt : WordDistance(word, line);
            block.measured = true;
            break;
        case 87:
            block.targetHeight = missing ? std::nullopt : std::optional(WordLength(word, line));
            break;
        case 71:
            block.remark = CodeText(word);
            break;
        case 88:
            block.height = missing ? std::nullopt : std::optional(WordLength(word, line));
            block.station = true;
            break;
        default:
            if (word.index >= 84 && word.index <= 86) {
                block.station = true;
            }
            if (word.index >= 41 && word.index <= 49) {
                block.code = true;
            }
            if (IsLengthWord(word.index) && !missing) {
                WordLength(word, line);  // units checked, value not needed
            }
            break;
    }
}

// A block of measurements: a reading of the current setup.
void AddMeasurement(const BlockWords& block, std::optional<std::string> code, std::size_t line,
                    FieldBook& book) {
    if (book.setups.empty()) {
        detail::Pass(book, line, "измерение до первой станции");
        return;
    }
    RawReading reading;
    reading.target = block.name.value_or(std::string());
    reading.direction = block.direction;
    reading.zenith = block.zenith;
    reading.slopeDistance = block.slope;
    reading.horizontalDistance = block.horizontal;
    reading.targetHeight = block.targetHeight;
    reading.code = block.remark ? block.remark : std::move(code);
    reading.line = line;
    book.setups.back().readings.push_back(std::move(reading));
}

// A station block: a setup on the point of word 11.
void AddStation(const BlockWords& block, std::size_t line, FieldBook& book) {
    if (!block.name) {
        Fail(line, "в блоке станции (слова 84–86, 88) нет слова 11 с именем точки");
    }
    RawSetup setup;
    setup.station = *block.name;
    setup.instrumentHeight = block.height;
    setup.line = line;
    book.setups.push_back(std::move(setup));
}

// One block of the file, not blank and trimmed, by what it holds. The code
// of a code block waits in `code` for the measurement it describes; a
// station or any other block in between ends it.
void ReadBlock(std::string_view text, std::size_t line, bool codeBlockSetups,
               std::optional<std::string>& code, FieldBook& book) {
    const std::vector<Word> words = WordsOf(text, line);
    BlockWords block;
    for (const Word& word : words) {
        Decode(word, line, block);
    }
    std::optional<std::string> waiting = std::move(code);
    code.reset();
    if (block.measured) {
        AddMeasurement(block, std::move(waiting), line, book);
    } else if (block.station) {
        AddStation(block, line, book);
    } else if (std::optional<RawSetup> setup =
                   codeBlockSetups ? CodeBlockSetup(words, line) : std::nullopt) {
        book.setups.push_back(std::move(*setup));
    } else if (block.code) {
        code = FeatureCode(words);
        detail::Pass(book, line, "блок кода (слова 41–49)");
    } else {
        detail::Pass(book, line, "блок без измерений");
    }
}

}  // namespace

FieldBook ReadLeicaGsi(std::string_view bytes) {
    FieldBook book;
    const bool codeBlockSetups = !HasStationBlocks(bytes);
    detail::LineCursor lines(bytes);
    std::string_view block;
    bool first = true;
    std::optional<std::string> code;
    while (lines.NextRecord(block)) {
        if (first) {
            book.format = block.front() == '*' ? RawFormat::LeicaGsi16 : RawFormat::LeicaGsi8;
            first = false;
        }
        ReadBlock(block, lines.Number(), codeBlockSetups, code, book);
    }
    return book;
}

}  // namespace vemra::fieldbook
