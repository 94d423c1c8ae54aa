#include "textio/InputFile.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "files/FileBytes.h"
#include "text/CodePage.h"
#include "text/Text.h"
#include "text/Utf8.h"
#include "textio/FileLines.h"
#include "textio/TextFile.h"

namespace vemra {
namespace {

// What the bytes of a file's lines are, as far as the encoding rule asks;
// taken line by line, so that a file of any length is judged in the same
// memory.
class LinesSurvey {
  public:
    void Add(std::string_view line) {
        // A line of plain ASCII, by far the most common, decides nothing.
        const bool ascii = std::all_of(line.begin(), line.end(), [](char byte) {
            return static_cast<unsigned char>(byte) < 0x80;
        });
        if (!ascii) {
            for (std::size_t at = 0; at < line.size();) {
                const std::size_t bytes = Utf8CharacterBytes(line, at);
                if (bytes == 0 && !firstStrayLine) {
                    firstStrayLine = index_;
                }
                utf8Letters = utf8Letters || bytes > 1;
                at += bytes == 0 ? 1 : bytes;
            }
        }
        ++index_;
    }

    std::optional<std::size_t> firstStrayLine;  // index of the first line with an ill-formed byte
    bool utf8Letters = false;                   // a well-formed character of two bytes or more

  private:
    std::size_t index_ = 0;
};

std::string ConvertedNotice(std::string_view name, std::string_view codePage) {
    return "Файл " + std::string(name) + " был в кодировке " + CodePageDisplayName(codePage) +
           " и преобразован в UTF-8";
}

std::string IllFormedUtf16Refusal(std::string_view name, Utf16Order order, std::size_t line) {
    return "Файл " + std::string(name) + " записан в кодировке " + std::string(Utf16Name(order)) +
           " с ошибкой (строка " + CountAsText(static_cast<long long>(line)) +
           "): в нём есть неполный символ, поэтому прочитать его нельзя. Файл не изменён. "
           "Сохраните его в текстовом редакторе заново и повторите команду.";
}

std::string NoCodePageRefusal(std::string_view name, std::size_t line) {
    return "Файл " + std::string(name) + " записан не в кодировке UTF-8 (строка " +
           CountAsText(static_cast<long long>(line)) +
           "), а системная кодировка — UTF-8, поэтому прочитать его нельзя. Файл не изменён. "
           "Сохраните его в текстовом редакторе в кодировке UTF-8 и повторите команду.";
}

std::string MixedRefusal(std::string_view name, std::size_t line) {
    return "В файле " + std::string(name) +
           " есть и буквы в кодировке UTF-8, и байты другой кодировки (строка " +
           CountAsText(static_cast<long long>(line)) +
           "), поэтому прочитать его нельзя. Файл не изменён. Исправьте эту строку или сохраните "
           "весь файл в кодировке UTF-8 и повторите команду.";
}

std::string DataAfterCtrlZRefusal(std::string_view name, std::size_t line) {
    return "Файл " + std::string(name) + ", строка " + CountAsText(static_cast<long long>(line)) +
           ": после символа конца файла (Ctrl-Z) в нём есть ещё данные, а программа читает файл "
           "только до этого символа, поэтому они были бы потеряны. Файл не изменён. Удалите "
           "этот символ в текстовом редакторе и повторите команду.";
}

}  // namespace

std::string InputDecoding::Decode(std::string_view line) const {
    return codePage_.empty() ? std::string(line) : FromCodePage(line, codePage_);
}

void InputDecoding::OpenForReading(TextFile& file) const {
    if (utf16_) {
        file.OpenForReadingUtf16(*utf16_);
        file.SkipByteOrderMark();
    } else {
        file.OpenForReading();
    }
}

void BackUpUtf16File(FileSystem& files, std::string_view name, std::string_view backupName) {
    const std::string bytes = ReadAllBytes(files, name);
    TextFile backup(files, std::string(backupName));
    backup.OpenForWriting();
    backup.WriteText(bytes);
    backup.Close();
}

namespace {

InputVerdict VerdictOf(std::string_view name, const LinesSurvey& survey,
                       std::string_view codePage) {
    InputVerdict verdict;
    if (!survey.firstStrayLine) {
        return verdict;
    }
    const std::size_t lineNumber = *survey.firstStrayLine + 1;
    if (survey.utf8Letters) {
        verdict.kind = InputVerdict::Kind::Refuse;
        verdict.message = MixedRefusal(name, lineNumber);
    } else if (IsUtf8CodePage(codePage)) {
        verdict.kind = InputVerdict::Kind::Refuse;
        verdict.message = NoCodePageRefusal(name, lineNumber);
    } else {
        verdict.kind = InputVerdict::Kind::Convert;
        verdict.decoding = InputDecoding(std::string(codePage));
        verdict.message = ConvertedNotice(name, codePage);
    }
    return verdict;
}

// The lines before `end` of a text: the line ends (CR LF, LF or CR) before
// it, plus one.
std::size_t LineNumberAt(std::string_view text, std::size_t end) {
    std::size_t line = 1;
    for (std::size_t at = 0; at < end; ++at) {
        if (text[at] == '\n' || (text[at] == '\r' && (at + 1 == end || text[at + 1] != '\n'))) {
            ++line;
        }
    }
    return line;
}

// The line of a text's first Ctrl-Z when anything but blanks, line ends and
// more Ctrl-Z bytes follows it. The readers end the data at the first Ctrl-Z
// (old editors wrote one, or a run of them, at the end of a file), so a
// rewrite would drop what follows: such a file is refused rather than cut.
std::optional<std::size_t> LineOfCtrlZBeforeData(std::string_view text) {
    const std::size_t ctrlZ = text.find('\x1A');
    if (ctrlZ == std::string_view::npos ||
        text.find_first_not_of(" \t\r\n\x1A", ctrlZ) == std::string_view::npos) {
        return std::nullopt;
    }
    return LineNumberAt(text, ctrlZ);
}

std::optional<InputVerdict> RefusalOfDataAfterCtrlZ(std::string_view name, std::string_view text) {
    const std::optional<std::size_t> line = LineOfCtrlZBeforeData(text);
    if (!line) {
        return std::nullopt;
    }
    InputVerdict verdict;
    verdict.kind = InputVerdict::Kind::Refuse;
    verdict.message = DataAfterCtrlZRefusal(name, *line);
    return verdict;
}

// The verdict on a file that begins with a UTF-16 mark.
InputVerdict Utf16Verdict(std::string_view name, std::string_view bytes, Utf16Order order) {
    Utf16Decoder decoder(order);
    std::string text;
    decoder.Decode(bytes, text);
    decoder.Finish(text);
    InputVerdict verdict;
    const std::size_t dataEnd = std::min(text.find('\x1A'), text.size());
    if (const auto illFormed = decoder.FirstIllFormed(); illFormed && *illFormed < dataEnd) {
        // The mark is no part of the first line.
        verdict.kind = InputVerdict::Kind::Refuse;
        verdict.message = IllFormedUtf16Refusal(name, order, LineNumberAt(text, *illFormed));
        return verdict;
    }
    // A unit that is not well-formed after the Ctrl-Z is data after it too.
    const bool illFormedAfter = decoder.FirstIllFormed().has_value() && dataEnd < text.size();
    if (auto refusal = RefusalOfDataAfterCtrlZ(
            name, illFormedAfter ? text.substr(0, dataEnd + 1) + "?" : text)) {
        return *refusal;
    }
    verdict.kind = InputVerdict::Kind::Convert;
    verdict.decoding = InputDecoding(order);
    verdict.message = ConvertedNotice(name, Utf16Name(order));
    return verdict;
}

// The byte order of a file that begins with a UTF-16 mark.
std::optional<Utf16Order> Utf16FileOrder(FileSystem& files, std::string_view name) {
    TextFile file(files, std::string(name), 2);
    file.OpenForReading();
    const std::string first = file.ReadName(2);
    file.Close();
    return Utf16MarkOrder(first);
}

}  // namespace

InputVerdict JudgeInputLines(std::string_view name, const std::vector<std::string>& lines,
                             std::string_view codePage) {
    LinesSurvey survey;
    for (const std::string& line : lines) {
        survey.Add(line);
    }
    return VerdictOf(name, survey, codePage);
}

InputVerdict JudgeInputFile(FileSystem& files, std::string_view name, std::string_view codePage) {
    // Well-formed UTF-8 throughout, by far the most common case, is read as
    // it is whatever the lines hold; only a file with an ill-formed byte is
    // surveyed line by line for the verdict and the line to name.
    {
        TextFile file(files, std::string(name));
        file.OpenForReading();
        file.SkipByteOrderMark();
        const bool wellFormed = file.SkipWellFormedData();
        const bool endsAtCtrlZ = wellFormed && file.AtCtrlZ();
        file.Close();
        if (wellFormed) {
            // Only a file with a Ctrl-Z is read whole a second time.
            if (endsAtCtrlZ) {
                if (auto refusal = RefusalOfDataAfterCtrlZ(name, ReadAllBytes(files, name))) {
                    return *refusal;
                }
            }
            return {};
        }
    }
    // Neither UTF-16 mark is well-formed UTF-8.
    if (const auto order = Utf16FileOrder(files, name)) {
        return Utf16Verdict(name, ReadAllBytes(files, name), *order);
    }
    if (auto refusal = RefusalOfDataAfterCtrlZ(name, ReadAllBytes(files, name))) {
        return *refusal;
    }
    LinesSurvey survey;
    ForEachLine(files, name, ByteOrderMark::Skip,
                [&survey](std::string_view line) { survey.Add(line); });
    return VerdictOf(name, survey, codePage);
}

InputText ReadInputText(FileSystem& files, std::string_view name, std::string_view codePage) {
    InputText text{{}, LoadLines(files, name, ByteOrderMark::Skip)};
    std::vector<std::string>& lines = text.lines;
    // The first line shows a UTF-16 mark; the file's first bytes tell.
    if (!lines.empty() && Utf16MarkOrder(lines.front())) {
        if (const auto order = Utf16FileOrder(files, name)) {
            text.verdict = Utf16Verdict(name, ReadAllBytes(files, name), *order);
            if (text.verdict.kind == InputVerdict::Kind::Refuse) {
                return text;
            }
            lines.clear();
            TextFile file(files, std::string(name));
            text.verdict.decoding.OpenForReading(file);
            while (!file.EndOfData()) {
                lines.emplace_back(file.ReadLineView());
                file.NextLine();
            }
            file.Close();
            return text;
        }
    }
    text.verdict = JudgeInputLines(name, lines, codePage);
    if (text.verdict.kind == InputVerdict::Kind::Convert) {
        for (std::string& line : lines) {
            line = text.verdict.decoding.Decode(line);
        }
    }
    return text;
}

std::vector<std::string> LoadInputLines(FileSystem& files, std::string_view name,
                                        std::string_view codePage) {
    return ReadInputText(files, name, codePage).lines;
}

}  // namespace vemra
