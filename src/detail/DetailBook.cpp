#include "detail/DetailBook.h"

#include <cmath>
#include <string>

#include "errors/LineRefusal.h"
#include "numbers/NumberFormat.h"
#include "numbers/NumberSyntax.h"
#include "text/DisplayName.h"
#include "textio/InputFile.h"
#include "textio/TextFile.h"

namespace vemra::survey {
namespace {

constexpr std::string_view kStationWord = "ST";
constexpr std::string_view kSightWord = "BS";
constexpr std::string_view kZenithWord = "ZENITH";
constexpr std::string_view kVerticalWord = "VERTICAL";
constexpr std::string_view kSlopeWord = "SLOPE";
constexpr std::string_view kHorizontalWord = "HORIZONTAL";

// A sight longer than this or a height beyond this is a typing error, not a
// measurement; refusing it keeps every coordinate within its columns.
constexpr double kLongestDistance = 100000.0;
constexpr double kHighestHeight = 1000.0;

constexpr int kLengthDecimals = 3;
constexpr long long kTenthsPerDegree = 36000;

// The words of a line one at a time, as SplitWords would give them (runs of
// bytes above 32), without a vector per line.
class WordCursor {
  public:
    explicit WordCursor(std::string_view text) : text_(text) {}
    std::optional<std::string_view> Next() {
        SkipBlanks();
        if (at_ == text_.size()) {
            return std::nullopt;
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && static_cast<unsigned char>(text_[at_]) > 32) {
            ++at_;
        }
        return text_.substr(start, at_ - start);
    }
    // The rest of the line after the blanks that follow the last word.
    std::string_view Rest() {
        SkipBlanks();
        return text_.substr(at_);
    }

  private:
    void SkipBlanks() {
        while (at_ < text_.size() && static_cast<unsigned char>(text_[at_]) <= 32) {
            ++at_;
        }
    }
    std::string_view text_;
    std::size_t at_ = 0;
};

[[noreturn]] void Refuse(std::size_t line, const std::string& what) {
    throw LineRefused(line, what);
}

std::string_view Word(WordCursor& words, std::size_t line, std::string_view missing) {
    const std::optional<std::string_view> word = words.Next();
    if (!word) {
        Refuse(line, std::string(missing));
    }
    return *word;
}

std::string_view Name(WordCursor& words, std::size_t line, std::string_view missing) {
    const std::string_view name = Word(words, line, missing);
    if (name.size() > kBookNameBytes) {
        Refuse(line, "имя точки " + QuotedInMessage(name) + " длиннее " +
                         std::to_string(kBookNameBytes) + " байт");
    }
    // Written first on its line, such a name would make a shot a note.
    if (name.starts_with('#')) {
        Refuse(line, "имя точки " + QuotedInMessage(name) + " начинается с #, как заметка");
    }
    return name;
}

double Number(std::string_view word, std::size_t line, std::string_view field) {
    double value = 0.0;
    if (!ParseNumberInto(word, value)) {
        Refuse(line, std::string(field) + " — не число: " + QuotedInMessage(word));
    }
    return value;
}

double Length(WordCursor& words, std::size_t line, std::string_view field, double limit) {
    const double value = Number(Word(words, line, std::string(field) + " не указана"), line, field);
    if (!(std::fabs(value) <= limit)) {
        Refuse(line, std::string(field) + " " + QuotedInMessage(FormatFixed(value, 3)) +
                         " больше " + FormatFixed(limit, 0) + " м");
    }
    return value;
}

// Degrees, minutes and seconds, three words; the sign of the degrees word is
// the angle's.
double Angle(WordCursor& words, std::size_t line, std::string_view field) {
    const std::string missing = std::string(field) + ": нужны градусы, минуты и секунды";
    const std::string_view degreesWord = Word(words, line, missing);
    const std::string_view minutesWord = Word(words, line, missing);
    const std::string_view secondsWord = Word(words, line, missing);
    const double degrees = Number(degreesWord, line, field);
    const double minutes = Number(minutesWord, line, field);
    const double seconds = Number(secondsWord, line, field);
    const bool whole = degrees == std::trunc(degrees) && minutes == std::trunc(minutes);
    if (!whole || std::fabs(degrees) > 360.0 || !(minutes >= 0.0 && minutes < 60.0) ||
        !(seconds >= 0.0 && seconds < 60.0)) {
        Refuse(line, std::string(field) + " " +
                         QuotedInMessage(std::string(degreesWord) + " " + std::string(minutesWord) +
                                         " " + std::string(secondsWord)) +
                         ": градусы и минуты целые, минуты и секунды от 0 до 60");
    }
    const double magnitude = std::fabs(degrees) + minutes / 60.0 + seconds / 3600.0;
    return degreesWord.starts_with('-') ? -magnitude : magnitude;
}

double Circle(WordCursor& words, std::size_t line, std::string_view field) {
    const double circle = Angle(words, line, field);
    if (!(circle >= 0.0 && circle < 360.0)) {
        Refuse(line, std::string(field) + " — отсчёт от 0 до 360°");
    }
    return circle;
}

void NothingMore(WordCursor& words, std::size_t line, std::string_view what) {
    if (words.Next()) {
        Refuse(line, "после " + std::string(what) + " в строке лишние слова");
    }
}

bool IsModeWord(std::string_view word) {
    return word == kZenithWord || word == kVerticalWord || word == kSlopeWord ||
           word == kHorizontalWord;
}

}  // namespace

void BookParser::Line(std::string_view text, std::size_t number) {
    WordCursor words(text);
    const std::optional<std::string_view> first = words.Next();
    if (!first || first->starts_with('#')) {
        return;
    }
    if (IsModeWord(*first)) {
        NothingMore(words, number, "слова " + std::string(*first));
        if (*first == kZenithWord || *first == kVerticalWord) {
            vertical_ = *first == kZenithWord ? VerticalKind::Zenith : VerticalKind::Vertical;
        } else {
            distance_ = *first == kSlopeWord ? DistanceKind::Slope : DistanceKind::Horizontal;
        }
    } else if (*first == kStationWord) {
        StationLine(words.Rest(), number);
    } else if (*first == kSightWord) {
        SightLine(words.Rest(), number);
    } else {
        ShotLine(text, number);
    }
}

void BookParser::StationLine(std::string_view text, std::size_t number) {
    WordCursor words(text);
    BookStation station;
    station.name = Name(words, number, "в строке ST нет имени станции");
    station.instrumentHeight = Length(words, number, "высота инструмента", kHighestHeight);
    NothingMore(words, number, "высоты инструмента");
    station.line = number;
    station_ = station.name;
    place_ = Place::Orientation;
    sawSight_ = false;
    sink_.Station(station);
}

void BookParser::SightLine(std::string_view text, std::size_t number) {
    if (place_ == Place::BeforeStation) {
        Refuse(number, "ориентирование BS до первой станции: сначала строка ST");
    }
    if (place_ == Place::Shots) {
        Refuse(number, "ориентирование BS после съёмки станции " + QuotedInMessage(station_) +
                           ": все строки BS станции идут до её съёмки");
    }
    WordCursor words(text);
    BookSight sight;
    sight.point = Name(words, number, "в строке BS нет имени точки");
    sight.circle = Circle(words, number, "горизонтальный круг");
    NothingMore(words, number, "отсчёта по кругу");
    sight.line = number;
    sawSight_ = true;
    sink_.Sight(sight);
}

void BookParser::ShotLine(std::string_view text, std::size_t number) {
    WordCursor words(text);
    BookShot shot;
    shot.point = Name(words, number, "");
    if (place_ == Place::BeforeStation) {
        Refuse(number, "съёмка точки " + QuotedInMessage(shot.point) +
                           " до первой станции: сначала строка ST");
    }
    if (place_ == Place::Orientation && !sawSight_) {
        Refuse(number, "у станции " + QuotedInMessage(station_) +
                           " нет ориентирования: перед съёмкой нужна строка BS");
    }
    place_ = Place::Shots;
    shot.circle = Circle(words, number, "горизонтальный круг");
    shot.verticalKind = vertical_;
    shot.vertical = Angle(
        words, number, vertical_ == VerticalKind::Zenith ? "зенитное расстояние" : "угол наклона");
    if (vertical_ == VerticalKind::Zenith && !(shot.vertical >= 0.0 && shot.vertical <= 180.0)) {
        Refuse(number, "зенитное расстояние — от 0 до 180°");
    }
    if (vertical_ == VerticalKind::Vertical && !(std::fabs(shot.vertical) <= 90.0)) {
        Refuse(number, "угол наклона — от -90 до 90°");
    }
    shot.distanceKind = distance_;
    shot.distance = Length(words, number, "длина", kLongestDistance);
    if (!(shot.distance > 0.0)) {
        Refuse(number, "длина должна быть больше нуля");
    }
    shot.targetHeight = Length(words, number, "высота визирования", kHighestHeight);
    shot.code = words.Rest();
    shot.line = number;
    sink_.Shot(shot);
}

BookReading ReadDetailBook(FileSystem& files, std::string_view codePage, BookSink& sink) {
    BookReading reading;
    const InputVerdict verdict = JudgeInputFile(files, kDetailBookFile, codePage);
    if (verdict.kind == InputVerdict::Kind::Refuse) {
        reading.refusal = verdict.message;
        return reading;
    }
    const bool decodes = verdict.kind == InputVerdict::Kind::Convert && !verdict.decoding.Utf16();
    TextFile file(files, std::string(kDetailBookFile));
    verdict.decoding.OpenForReading(file);
    file.SkipByteOrderMark();
    BookParser parser(sink);
    std::string decoded;
    try {
        for (std::size_t number = 1; !file.EndOfData(); ++number) {
            const std::string_view line = file.ReadLineView();
            if (decodes) {
                decoded = verdict.decoding.Decode(line);
                parser.Line(decoded, number);
            } else {
                parser.Line(line, number);
            }
            file.NextLine();
        }
    } catch (const LineRefused& refused) {
        file.Close();
        reading.refusal = Located(kDetailBookFile, refused.Refusal());
        return reading;
    }
    file.Close();
    if (verdict.kind == InputVerdict::Kind::Convert) {
        reading.notice = verdict.message;
    }
    return reading;
}

std::string BookAngle(double degrees, bool circle) {
    long long tenths = std::llround(std::fabs(degrees) * static_cast<double>(kTenthsPerDegree));
    if (circle && tenths >= 360 * kTenthsPerDegree) {
        tenths -= 360 * kTenthsPerDegree;
    }
    std::string text = degrees < 0.0 && tenths > 0 ? "-" : "";
    text += std::to_string(tenths / kTenthsPerDegree);
    const long long minutes = tenths / 600 % 60;
    const long long secondTenths = tenths % 600;
    text += minutes < 10 ? " 0" : " ";
    text += std::to_string(minutes);
    text += secondTenths < 100 ? " 0" : " ";
    text += std::to_string(secondTenths / 10) + "." + std::to_string(secondTenths % 10);
    return text;
}

void BookWriter::Station(std::string_view name, double instrumentHeight) {
    file_.WriteText(kStationWord);
    file_.WriteText(" ");
    file_.WriteText(name);
    file_.WriteText(" " + FormatFixed(instrumentHeight, kLengthDecimals));
    file_.EndLine();
}

void BookWriter::Sight(std::string_view point, double circle) {
    file_.WriteText(kSightWord);
    file_.WriteText(" ");
    file_.WriteText(point);
    file_.WriteText(" " + BookAngle(circle, true));
    file_.EndLine();
}

void BookWriter::Shot(const BookShot& shot) {
    if (shot.verticalKind != vertical_) {
        vertical_ = shot.verticalKind;
        file_.WriteText(vertical_ == VerticalKind::Zenith ? kZenithWord : kVerticalWord);
        file_.EndLine();
    }
    if (shot.distanceKind != distance_) {
        distance_ = shot.distanceKind;
        file_.WriteText(distance_ == DistanceKind::Slope ? kSlopeWord : kHorizontalWord);
        file_.EndLine();
    }
    file_.WriteText(shot.point);
    file_.WriteText(" " + BookAngle(shot.circle, true));
    file_.WriteText(" " + BookAngle(shot.vertical, false));
    file_.WriteText(" " + FormatFixed(shot.distance, kLengthDecimals));
    file_.WriteText(" " + FormatFixed(shot.targetHeight, kLengthDecimals));
    if (!shot.code.empty()) {
        file_.WriteText(" ");
        file_.WriteText(shot.code);
    }
    file_.EndLine();
}

}  // namespace vemra::survey
