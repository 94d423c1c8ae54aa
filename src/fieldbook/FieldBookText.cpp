#include "fieldbook/FieldBookText.h"

#include <cmath>

#include "numbers/NumberSyntax.h"
#include "text/DisplayName.h"
#include "text/Text.h"

namespace vemra::fieldbook::detail {

bool LineCursor::NextRecord(std::string_view& record) {
    while (Next(record)) {
        record = TrimBlanks(record);
        if (!record.empty()) {
            return true;
        }
    }
    return false;
}

bool LineCursor::Next(std::string_view& line) {
    if (at_ >= bytes_.size()) {
        return false;
    }
    std::size_t end = at_;
    while (end < bytes_.size() && bytes_[end] != '\n' && bytes_[end] != '\r' &&
           bytes_[end] != '\x1a') {
        ++end;
    }
    line = bytes_.substr(at_, end - at_);
    ++number_;
    if (end < bytes_.size() && bytes_[end] == '\x1a') {
        at_ = bytes_.size();
    } else if (end < bytes_.size() && bytes_[end] == '\r' && end + 1 < bytes_.size() &&
               bytes_[end + 1] == '\n') {
        at_ = end + 2;
    } else {
        at_ = end + 1;
    }
    return true;
}

std::size_t LineOfOffset(std::string_view bytes, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
        const bool crlf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        if ((bytes[i] == '\r' && !crlf) || bytes[i] == '\n') {
            ++line;
        }
    }
    return line;
}

void Fail(std::size_t line, const std::string& what) {
    throw FieldBookError(line, what);
}

std::string Shown(std::string_view bytes) {
    // An instrument's bytes as printable ASCII, so much of them as a message
    // quotes and one more, which the cut then marks.
    const std::string_view quoted = bytes.substr(0, kShownCharacters + 1);
    std::string text;
    for (const char byte : quoted) {
        const unsigned char c = static_cast<unsigned char>(byte);
        text += c >= 32 && c < 127 ? byte : '?';
    }
    return ShownInMessage(text);
}

std::string Quoted(std::string_view bytes) {
    return "«" + Shown(bytes) + "»";
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

std::vector<std::string_view> SplitFields(std::string_view record) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = record.find(',', start);
        fields.push_back(TrimBlanks(record.substr(start, comma - start)));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return fields;
}

std::vector<std::string_view> SplitBlanks(std::string_view record) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < record.size()) {
        while (at < record.size() && (record[at] == ' ' || record[at] == '\t')) {
            ++at;
        }
        std::size_t end = at;
        while (end < record.size() && record[end] != ' ' && record[end] != '\t') {
            ++end;
        }
        if (end > at) {
            words.push_back(record.substr(at, end - at));
        }
        at = end;
    }
    return words;
}

std::string_view Column(std::string_view line, std::size_t first, std::size_t width) {
    if (first == 0 || first > line.size()) {
        return {};
    }
    return TrimBlanks(line.substr(first - 1, width));
}

double Decimal(std::string_view text, std::size_t line, std::string_view what) {
    const std::optional<double> value = ParseNumber(text);
    if (!value) {
        Fail(line, std::string(what) + " " + Quoted(text) + " — не число");
    }
    return *value;
}

std::optional<double> OptionalDecimal(std::string_view text, std::size_t line,
                                      std::string_view what) {
    if (text.empty()) {
        return std::nullopt;
    }
    return Decimal(text, line, what);
}

double Angle(std::string_view text, AngleUnit unit, std::size_t line, std::string_view what) {
    if (unit == AngleUnit::Dms) {
        const std::optional<double> degrees = DmsTextToDegrees(text);
        if (!degrees) {
            Fail(line, std::string(what) + " " + Quoted(text) +
                           " — не угол в градусах, минутах и секундах (ггг.ммсс)");
        }
        return CircleReading(*degrees);
    }
    return CircleReading(DegreesFrom(Decimal(text, line, what), unit));
}

std::optional<double> OptionalAngle(std::string_view text, AngleUnit unit, std::size_t line,
                                    std::string_view what) {
    if (text.empty()) {
        return std::nullopt;
    }
    return Angle(text, unit, line, what);
}

std::optional<double> OptionalDistance(std::string_view text, LengthUnit unit, std::size_t line,
                                       std::string_view what) {
    const std::optional<double> value = OptionalDecimal(text, line, what);
    if (!value) {
        return std::nullopt;
    }
    if (*value < 0.0) {
        Fail(line, std::string(what) + " " + Quoted(text) + " отрицательное");
    }
    return MetresFrom(*value, unit);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char a = text[i];
        char b = prefix[i];
        if (a >= 'a' && a <= 'z') {
            a = static_cast<char>(a - 'a' + 'A');
        }
        if (b >= 'a' && b <= 'z') {
            b = static_cast<char>(b - 'a' + 'A');
        }
        if (a != b) {
            return false;
        }
    }
    return true;
}

void Pass(FieldBook& book, std::size_t line, std::string what) {
    book.passed.push_back(PassedRecord{line, std::move(what)});
}

}  // namespace vemra::fieldbook::detail
