#include "Reference.h"

#include <algorithm>

#include "ReferenceEncoding.h"
#include "numbers/NumberFormat.h"
#include "numbers/NumberSyntax.h"

namespace vemra::fuzz {
namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kMaxToken = 255;
constexpr std::size_t kNameBytes = 8;

bool IsSeparator(char byte) {
    return static_cast<unsigned char>(byte) <= 32;
}

bool IsDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

// "-?digits" followed, when `decimals` > 0, by "." and exactly that many digits.
bool IsFixed(std::string_view token, std::size_t decimals) {
    if (!token.empty() && token.front() == '-') {
        token.remove_prefix(1);
    }
    const std::size_t fraction = decimals == 0 ? 0 : decimals + 1;  // "." and the decimals
    if (token.size() <= fraction) {
        return false;  // no integer digit
    }
    const std::size_t point = token.size() - fraction;
    for (std::size_t i = 0; i < token.size(); ++i) {
        const bool expected = decimals > 0 && i == point ? token[i] == '.' : IsDigit(token[i]);
        if (!expected) {
            return false;
        }
    }
    return true;
}

// A name field of 8 bytes: blanks, then a name of one word (or nothing when
// `mayBeEmpty`).
bool IsNameField(std::string_view field, bool mayBeEmpty) {
    if (field.size() != kNameBytes) {
        return false;
    }
    const std::size_t start = field.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return mayBeEmpty;
    }
    return std::none_of(field.begin() + static_cast<long>(start), field.end(), IsSeparator);
}

// A number field that keeps a blank on its left and holds a number in plain
// fixed notation.
bool IsNumberField(std::string_view line, std::size_t start, std::size_t width,
                   std::size_t decimals) {
    if (line.size() < start + width || line[start] != ' ') {
        return false;
    }
    const std::string_view field = line.substr(start, width);
    const std::size_t token = field.find_first_not_of(' ');
    return token != std::string_view::npos && IsFixed(field.substr(token), decimals);
}

// Names are cut to their field between two letters (ReferenceEncoding.h).
std::string Cut(std::string_view text, std::size_t bytes) {
    return CutBetweenLetters(text, bytes);
}

}  // namespace

ReferenceReader::ReferenceReader(std::string_view bytes) {
    const std::size_t end = bytes.find(kCtrlZ);
    ctrlZ_ = end != std::string_view::npos;
    data_ = std::string(bytes.substr(0, end));
}

std::string ReferenceReader::ReadName(std::size_t maxBytes) {
    std::string name;
    while (name.size() < maxBytes && position_ < data_.size() && data_[position_] != '\r' &&
           data_[position_] != '\n') {
        name += data_[position_++];
    }
    return name;
}

std::optional<std::string> ReferenceReader::Token() {
    bool skipped = false;
    while (position_ < data_.size() && IsSeparator(data_[position_])) {
        ++position_;
        skipped = true;
    }
    if (position_ == data_.size()) {
        // Blanks up to the last byte of the file read as 0; nothing at all,
        // or a Ctrl-Z, where the token should begin is the read error.
        if (skipped && !ctrlZ_) {
            return std::nullopt;
        }
        throw ReadError{};
    }
    std::string token;
    while (position_ < data_.size() && !IsSeparator(data_[position_])) {
        token += data_[position_++];
        if (token.size() > kMaxToken) {
            throw ReadError{};
        }
    }
    return token;
}

double ReferenceReader::ReadNumber() {
    const std::optional<std::string> token = Token();
    if (!token) {
        return 0.0;
    }
    const std::optional<double> value = ParseNumber(*token);
    if (!value) {
        throw ReadError{};
    }
    return *value;
}

long double ReferenceReader::ReadNumberExtended() {
    const std::optional<std::string> token = Token();
    if (!token) {
        return 0.0L;
    }
    const std::optional<long double> value = ParseNumberExtended(*token);
    if (!value) {
        throw ReadError{};
    }
    return *value;
}

void ReferenceReader::NextLine() {
    while (position_ < data_.size() && data_[position_] != '\r' && data_[position_] != '\n') {
        ++position_;
    }
    // CR LF, CR alone and LF alone each end a line.
    if (position_ < data_.size() && data_[position_] == '\r') {
        ++position_;
        if (position_ < data_.size() && data_[position_] == '\n') {
            ++position_;
        }
    } else if (position_ < data_.size()) {
        ++position_;
    }
}

std::vector<std::string> LinesOf(std::string_view bytes) {
    ReferenceReader reader(bytes);
    std::vector<std::string> lines;
    while (!reader.EndOfData()) {
        lines.push_back(reader.ReadLine());
        reader.NextLine();
    }
    return lines;
}

std::string CrLfJoin(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

std::vector<std::string> WordsOf(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSeparator(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !IsSeparator(line[i])) {
            ++i;
        }
        if (i > start) {
            words.emplace_back(line.substr(start, i - start));
        }
    }
    return words;
}

std::string ReversedWords(std::string_view line) {
    std::vector<std::string> words = WordsOf(line);
    std::reverse(words.begin(), words.end());
    std::string text;
    for (const std::string& word : words) {
        text += text.empty() ? "" : " ";
        text += word;
    }
    return text;
}

std::string Trimmed(std::string_view text) {
    while (!text.empty() && IsSeparator(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSeparator(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

CatalogResult NormaliseCatalogReference(std::string_view catalog) {
    CatalogResult result;
    const std::vector<std::string> lines = LinesOf(catalog);
    result.backup = CrLfJoin(lines);

    // Line 1 is the header whatever it holds; blank lines are dropped.
    std::vector<std::vector<std::string>> records;
    std::vector<std::size_t> recordLines;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> words = WordsOf(lines[i]);
        if (!words.empty()) {
            records.push_back(std::move(words));
            recordLines.push_back(i + 1);
        }
    }
    result.count = static_cast<long long>(records.size());

    std::string text = "     " + std::to_string(result.count) + "\r\n";
    for (std::size_t r = 0; r < records.size(); ++r) {
        const std::vector<std::string>& words = records[r];
        result.faultLine = recordLines[r];
        // The last three words are X, Y, H; the words before them, reversed,
        // make the name.
        if (words.size() < 3) {
            result.readError = true;
            return result;
        }
        double values[3] = {};
        for (std::size_t k = 0; k < 3; ++k) {
            const std::string& word = words[words.size() - 3 + k];
            const std::optional<double> value =
                word.size() > kMaxToken ? std::nullopt : ParseNumber(word);
            if (!value) {
                result.readError = true;
                return result;
            }
            values[k] = *value;
        }
        std::string name;
        for (std::size_t k = words.size() - 3; k-- > 0;) {
            name += name.empty() ? "" : " ";
            name += words[k];
        }
        text += RightJustify(Cut(name, kNameBytes), 8) + NumberField(values[0], 11, 3) +
                NumberField(values[1], 12, 3) + NumberField(values[2], 10, 3) + "\r\n";
    }
    result.catalog = std::move(text);
    return result;
}

namespace {

// The sheet as the normalisation's rules see it: its non-blank lines as
// words, each line's words in reverse order (the angle comes first, then the
// name words reversed), read word by word. A number is the next word, taken
// from the following line when the current one has none left; a name is the
// rest of a line's words, joined by single blanks and cut to 8 bytes.
class SheetWords {
  public:
    explicit SheetWords(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            std::vector<std::string> words = WordsOf(line);
            std::reverse(words.begin(), words.end());
            lines_.push_back(std::move(words));
        }
    }

    // The name of a name line: the whole line's reversed words, cut to 8
    // bytes; empty once every line is read.
    std::string NameLine() {
        std::string name = line_ < lines_.size() ? RestOfLine() : std::string();
        NextLine();
        return name;
    }

    // An angle line: seconds, minutes, degrees, then the rest of the line as
    // the name.
    std::string AngleLine(int degreesWidth) {
        const double seconds = Number();
        const double minutes = Number();
        const double degrees = Number();
        const std::string name = line_ < lines_.size() ? RestOfLine() : std::string();
        NextLine();
        return RightJustify(name, 8) + NumberField(degrees, degreesWidth, 0) +
               NumberField(minutes, 3, 0) + NumberField(seconds, 3, 0);
    }

    std::string LengthLine() {
        const double length = Number();
        NextLine();
        return NumberField(length, 27, 3);
    }

  private:
    double Number() {
        // The line end after a line's last word is skipped like a blank: past
        // the last line it reads as 0, but with nothing at all left (the last
        // line end already passed) it is the read error.
        bool skipped = false;
        while (line_ < lines_.size() && word_ == lines_[line_].size()) {
            ++line_;
            word_ = 0;
            skipped = true;
        }
        if (line_ == lines_.size()) {
            if (skipped) {
                return 0.0;
            }
            throw ReadError{};
        }
        const std::string& token = lines_[line_][word_++];
        const std::optional<double> value =
            token.size() > kMaxToken ? std::nullopt : ParseNumber(token);
        if (!value) {
            throw ReadError{};
        }
        return *value;
    }

    std::string RestOfLine() const {
        std::string rest;
        for (std::size_t k = word_; k < lines_[line_].size(); ++k) {
            rest += rest.empty() ? "" : " ";
            rest += lines_[line_][k];
        }
        return Cut(rest, kNameBytes);
    }

    void NextLine() {
        if (line_ < lines_.size()) {
            ++line_;
            word_ = 0;
        }
    }

    std::vector<std::vector<std::string>> lines_;
    std::size_t line_ = 0;  // the line being read; lines_.size() at the end
    std::size_t word_ = 0;  // words of it already read
};

}  // namespace

SheetResult NormaliseSheetReference(std::string_view sheet) {
    SheetResult result;
    std::vector<std::string> kept;
    for (const std::string& line : LinesOf(sheet)) {
        std::string trimmed = Trimmed(line);
        if (!trimmed.empty()) {
            kept.push_back(std::move(trimmed));
        }
    }
    result.backup = CrLfJoin(kept);
    for (const std::string& line : kept) {
        result.scratch += ReversedWords(line) + "\r\n";
    }

    // A name line, then angle and length lines in pairs until three lines
    // are left, the closing-angle line and the last name line. The pairs are
    // counted by the lines alone: an even count, or one below 3, reads on
    // past the end into the read error.
    SheetWords words(kept);
    std::vector<std::string> lines;
    int pointCount = -1;
    try {
        lines.push_back(RightJustify(words.NameLine(), 8));
        for (long remaining = static_cast<long>(kept.size()) - 3; remaining != 0; remaining -= 2) {
            lines.push_back(words.AngleLine(4));
            lines.push_back(words.LengthLine());
            ++pointCount;
        }
        lines.push_back(words.AngleLine(5));
        lines.push_back(RightJustify(words.NameLine(), 8));
    } catch (const ReadError&) {
        result.readError = true;
        return result;
    }
    result.lines = std::move(lines);
    result.pointCount = pointCount;
    return result;
}

bool CatalogWithinLimits(std::string_view catalog) {
    const std::vector<std::string> lines = LinesOf(catalog);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.size() != 41 || !IsNameField(line.substr(0, 8), true) ||
            !IsNumberField(line, 8, 11, 3) || !IsNumberField(line, 19, 12, 3) ||
            !IsNumberField(line, 31, 10, 3)) {
            return false;
        }
    }
    return true;
}

bool SheetWithinLimits(std::string_view sheet) {
    // A file that begins with a byte-order mark is read without it: a first
    // name that fills its field and begins with U+FEFF cannot come back.
    if (sheet.starts_with("\xEF\xBB\xBF")) {
        return false;
    }
    const std::vector<std::string> lines = LinesOf(sheet);
    const std::size_t count = lines.size();
    if (count < 3 || count % 2 == 0) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& line = lines[i];
        const bool nameLine = i == 0 || i == count - 1;
        const bool closing = i == count - 2;
        const bool lengthLine = !nameLine && !closing && i % 2 == 0;
        bool ok = false;
        if (nameLine) {
            ok = IsNameField(line, false);
        } else if (lengthLine) {
            ok = line.size() == 27 && IsNumberField(line, 0, 27, 3);
        } else {
            const std::size_t degrees = closing ? 5 : 4;
            ok = line.size() == 8 + degrees + 6 && IsNameField(line.substr(0, 8), true) &&
                 IsNumberField(line, 8, degrees, 0) && IsNumberField(line, 8 + degrees, 3, 0) &&
                 IsNumberField(line, 11 + degrees, 3, 0);
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace vemra::fuzz
