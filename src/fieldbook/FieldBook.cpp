// The field book: a total-station file recognised from its content and read
// by the reader of its format.
#include "fieldbook/FieldBook.h"

#include <cstring>

#include "fieldbook/FieldBookReaders.h"
#include "fieldbook/FieldBookText.h"
#include "text/Text.h"
#include "text/Utf16.h"
#include "text/Utf8.h"

namespace vemra::fieldbook {
namespace {

constexpr RawFormat kFormats[] = {RawFormat::LeicaGsi8, RawFormat::LeicaGsi16,
                                  RawFormat::SokkiaSdr33, RawFormat::NikonRaw,
                                  RawFormat::CarlsonRw5};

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

std::string Expected() {
    std::string names;
    for (const RawFormat format : kFormats) {
        names += names.empty() ? "" : ", ";
        names += FormatName(format);
    }
    return names;
}

}  // namespace

std::string_view FormatName(RawFormat format) {
    switch (format) {
        case RawFormat::LeicaGsi8:
            return "Leica GSI-8";
        case RawFormat::LeicaGsi16:
            return "Leica GSI-16";
        case RawFormat::SokkiaSdr33:
            return "Sokkia SDR33";
        case RawFormat::NikonRaw:
            return "Nikon RAW";
        case RawFormat::CarlsonRw5:
            break;
    }
    return "Carlson RW5";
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
    while (lines.Next(line)) {
        line = detail::TrimBlanks(line);
        if (line.empty()) {
            continue;
        }
        if (IsGsiBlock(line)) {
            return line.front() == '*' ? RawFormat::LeicaGsi16 : RawFormat::LeicaGsi8;
        }
        if (IsSdrRecord(line)) {
            return RawFormat::SokkiaSdr33;
        }
        return CommaFormat(line);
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
    switch (*format) {
        case RawFormat::LeicaGsi8:
        case RawFormat::LeicaGsi16:
            return ReadLeicaGsi(bytes);
        case RawFormat::SokkiaSdr33:
            return ReadSokkiaSdr33(bytes);
        case RawFormat::NikonRaw:
            return ReadNikonRaw(bytes);
        case RawFormat::CarlsonRw5:
            break;
    }
    return ReadCarlsonRw5(bytes);
}

}  // namespace vemra::fieldbook
