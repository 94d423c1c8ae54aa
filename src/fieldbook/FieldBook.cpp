// The field book: a total-station file recognised from its content and read
// by the reader of its format.
#include "fieldbook/FieldBook.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "fieldbook/FieldBookReaders.h"
#include "fieldbook/FieldBookText.h"
#include "text/Text.h"
#include "text/Utf16.h"
#include "text/Utf8.h"

namespace vemra::fieldbook {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// The first word of a GSI block: index, 4 characters, sign.
bool IsGsiBlock(std::string_view line) {
    if (!line.empty() && line.front() == '*') {
        line.remove_prefix(1);
    }
    return line.size() >= 7 && IsDigit(line[0]) && IsDigit(line[1]) &&
           (line[6] == '+' || line[6] == '-');
}

// Two digits of record type, then a letter of the derivation code.
bool IsSdrRecord(std::string_view line) {
    return line.size() >= 4 && IsDigit(line[0]) && IsDigit(line[1]) && IsUpper(line[2]);
}

bool OneOf(std::string_view type, std::initializer_list<std::string_view> types) {
    for (const std::string_view candidate : types) {
        if (type == candidate) {
            return true;
        }
    }
    return false;
}

std::optional<RawFormat> CommaFormat(std::string_view line) {
    if (line.substr(0, 2) == "--") {
        return RawFormat::CarlsonRw5;
    }
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view type = line.substr(0, comma);
    const std::string_view next = line.substr(comma + 1);
    if (type == "CO" || OneOf(type, {"ST", "F1", "F2", "CP", "SO", "MP", "UP", "CC", "RE", "KI"})) {
        return RawFormat::NikonRaw;
    }
    if (OneOf(type, {"JB", "MO", "OC", "BK", "LS", "TR", "BD", "BR", "FD", "FR", "SP"})) {
        return RawFormat::CarlsonRw5;
    }
    // A side shot is both's: RW5's fields begin with their headers.
    if (type == "SS") {
        return next.substr(0, 2) == "OP" ? RawFormat::CarlsonRw5 : RawFormat::NikonRaw;
    }
    return std::nullopt;
}

bool IsGsi8Block(std::string_view line) {
    return IsGsiBlock(line) && line.front() != '*';
}

bool IsGsi16Block(std::string_view line) {
    return IsGsiBlock(line) && line.front() == '*';
}

bool IsNikonRecord(std::string_view line) {
    return CommaFormat(line) == RawFormat::NikonRaw;
}

bool IsCarlsonRecord(std::string_view line) {
    return CommaFormat(line) == RawFormat::CarlsonRw5;
}

// A GTS-7 line begins with its station ("_'") or target ("_+") word.
bool IsGts7Line(std::string_view line) {
    return line.substr(0, 2) == "_'" || line.substr(0, 2) == "_+";
}

// An FBK record: its type, then a blank or a tab.
bool IsFbkRecord(std::string_view line) {
    for (const std::string_view type : {"NE", "BK", "LS", "AD", "F1", "F2", "UNIT"}) {
        if (line.size() > type.size() && line.substr(0, type.size()) == type &&
            (line[type.size()] == ' ' || line[type.size()] == '\t')) {
            return true;
        }
    }
    return false;
}

// An R5 record: "For R5|".
bool IsR5Record(std::string_view line) {
    return line.substr(0, 7) == "For R5|";
}

// A Rec 500 record, trimmed: the 4-digit address (columns 4-7), a blank,
// then a text of the format or a data block's label among its words, or
// the station's mark "S" in column 28 after its point.
bool IsRec500Record(std::string_view line) {
    if (line.size() < 6 || !IsDigit(line[0]) || !IsDigit(line[1]) || !IsDigit(line[2]) ||
        !IsDigit(line[3]) || line[4] != ' ') {
        return false;
    }
    if (line.size() >= 25 && line[24] == 'S' && line[23] != ' ' &&
        (line.size() == 25 || line[25] == ' ')) {
        return true;
    }
    std::size_t at = 5;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') {
            ++at;
        }
        const std::size_t end = std::min(line.find(' ', at), line.size());
        const std::string_view word = line.substr(at, end - at);
        if (OneOf(word, {"OR.COOR", "POLAR", "INPUT", "X", "Y", "Z", "Om", "ih", "th", "SD", "HD",
                         "Hz", "V1", "V2"})) {
            return true;
        }
        at = end;
    }
    return false;
}

// A GSI block is tried before an SDR record: "11A...+" would be either.
constexpr FieldBookFormat kFormats[] = {
    {RawFormat::LeicaGsi8, "Leica GSI-8", "Leica GSI", "gsi", IsGsi8Block, ReadLeicaGsi},
    {RawFormat::LeicaGsi16, "Leica GSI-16", "Leica GSI", "gsi", IsGsi16Block, ReadLeicaGsi},
    {RawFormat::SokkiaSdr33, "Sokkia SDR33", "Sokkia SDR33", "sdr", IsSdrRecord, ReadSokkiaSdr33},
    {RawFormat::NikonRaw, "Nikon RAW", "Nikon RAW", "raw", IsNikonRecord, ReadNikonRaw},
    {RawFormat::CarlsonRw5, "Carlson RW5", "Carlson RW5", "rw5", IsCarlsonRecord, ReadCarlsonRw5},
    {RawFormat::TopconGts7, "Topcon GTS-7", "Topcon GTS-7", "gt7", IsGts7Line, ReadTopconGts7},
    {RawFormat::CarlsonFbk, "Carlson FBK", "Carlson FBK", "fbk", IsFbkRecord, ReadCarlsonFbk},
    {RawFormat::ZeissR5, "Zeiss R5", "Zeiss R5, Rec 500", "r5", IsR5Record, ReadZeissR5},
    {RawFormat::ZeissRec500, "Zeiss Rec 500", "Zeiss R5, Rec 500", "rec", IsRec500Record,
     ReadZeissRec500},
    // The job and the area file are told apart by their content
    // (GeodimeterFileFormat), so both rows recognise a label record.
    {RawFormat::TrimbleAre, "Trimble ARE", "Trimble/Geodimeter", "are", IsGeodimeterLabelRecord,
     ReadGeodimeterLabels},
    {RawFormat::GeodimeterJob, "Geodimeter JOB", "Trimble/Geodimeter", "job",
     IsGeodimeterLabelRecord, ReadGeodimeterLabels},
    {RawFormat::LeicaTcr705, "Leica TCR 705", "Leica TCR 705", "csv", IsLeicaTcr705Record,
     ReadLeicaTcr705},
};

bool IsGeodimeterFormat(RawFormat format) {
    return format == RawFormat::TrimbleAre || format == RawFormat::GeodimeterJob;
}

const FieldBookFormat& FormatOf(RawFormat format) {
    for (const FieldBookFormat& entry : kFormats) {
        if (entry.format == format) {
            return entry;
        }
    }
    return kFormats[std::size(kFormats) - 1];
}

std::string Expected() {
    std::string names;
    for (const FieldBookFormat& entry : kFormats) {
        names += names.empty() ? "" : ", ";
        names += entry.name;
    }
    return names;
}

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return upper;
}

}  // namespace

std::span<const FieldBookFormat> FieldBookFormats() {
    return kFormats;
}

std::string_view FormatName(RawFormat format) {
    return FormatOf(format).name;
}

std::string FieldBookFilePatterns() {
    std::string patterns;
    std::string_view previous;
    for (const FieldBookFormat& entry : kFormats) {
        if (entry.extension == previous) {
            continue;
        }
        previous = entry.extension;
        patterns += patterns.empty() ? "" : " ";
        patterns += "*." + std::string(entry.extension) + " *." + UpperAscii(entry.extension);
    }
    return patterns;
}

std::optional<RawFormat> RecogniseFormat(std::string_view bytes) {
    // A Sokkia job downloaded over the serial line begins with STX.
    if (!bytes.empty() && bytes.front() == '\x02') {
        detail::LineCursor lines(bytes.substr(1));
        std::string_view line;
        while (lines.Next(line) && detail::TrimBlanks(line).empty()) {
        }
        return IsSdrRecord(detail::TrimBlanks(line)) ? std::optional(RawFormat::SokkiaSdr33)
                                                     : std::nullopt;
    }
    detail::LineCursor lines(bytes);
    std::string_view line;
    while (lines.NextRecord(line)) {
        for (const FieldBookFormat& entry : kFormats) {
            if (entry.recognises(line)) {
                return IsGeodimeterFormat(entry.format) ? GeodimeterFileFormat(bytes)
                                                        : entry.format;
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

FieldBook ReadFieldBook(std::string_view bytes) {
    if (bytes.size() > kFieldBookByteLimit) {
        throw FieldBookError(
            0, "Файл слишком велик (" +
                   CountAsText(
                       static_cast<long long>((bytes.size() + 1024 * 1024 - 1) / (1024 * 1024))) +
                   " МБ): файл тахеометра не бывает больше " +
                   CountAsText(static_cast<long long>(kFieldBookByteLimit / (1024 * 1024))) +
                   " МБ. Проверьте, тот ли это файл.");
    }
    if (const std::optional<Utf16Order> order = Utf16MarkOrder(bytes)) {
        throw FieldBookError(0, "Файл записан в кодировке " + std::string(Utf16Name(*order)) +
                                    ": файл тахеометра читается только как текст ANSI или "
                                    "UTF-8. Выгрузите его из прибора заново или сохраните в "
                                    "кодировке ANSI.");
    }
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size())) {
        const std::size_t at =
            static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data());
        std::size_t line = 1;
        for (std::size_t i = 0; i < at; ++i) {
            line += bytes[i] == '\n' ? 1 : 0;
        }
        throw FieldBookError(line,
                             "в файле есть нулевые байты — это не текстовый файл "
                             "тахеометра (или файл в кодировке UTF-16 без метки).");
    }
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    const std::optional<RawFormat> format = RecogniseFormat(bytes);
    if (!format) {
        throw FieldBookError(0,
                             "Формат файла не распознан: ожидался файл тахеометра в одном из "
                             "форматов " +
                                 Expected() + ".");
    }
    return FormatOf(*format).read(bytes);
}

}  // namespace vemra::fieldbook
