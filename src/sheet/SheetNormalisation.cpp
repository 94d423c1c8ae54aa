#include "sheet/SheetNormalisation.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "errors/RunTimeError.h"
#include "files/FileSystem.h"
#include "numbers/NumberFormat.h"
#include "sheet/NormalisedSheet.h"
#include "sheet/SheetFormat.h"
#include "text/Text.h"
#include "text/Words.h"
#include "textio/InputFile.h"
#include "textio/SafeRewrite.h"
#include "textio/TextFile.h"
#include "textio/TextReader.h"
#include "window/Window.h"

namespace vemra {
namespace {

// A station as the reversed scratch line gives it: the measured angle and
// the name of the point it was measured at.
using Station = SheetAngle;

// A name line: the first 8 bytes of the scratch line, whole letters only.
std::string ReadNameLine(TextReader& scratch) {
    return BoundedText(scratch.ReadLine(), kSheetNameWidth);
}

// An angle line: three numbers, then the rest of the line after its one
// separating blank, cut to 8 bytes, is the name (empty when the line held
// only the angle). Numbers are read across line ends, so a missing number is
// taken from the next line.
Station ReadStation(TextReader& scratch) {
    Station station;
    station.seconds = scratch.ReadNumber();
    station.minutes = scratch.ReadNumber();
    station.degrees = scratch.ReadNumber();
    std::string rest = scratch.ReadLine();
    if (!rest.empty() && rest.front() == ' ') {
        rest.erase(0, 1);
    }
    station.name = BoundedText(rest, kSheetNameWidth);
    scratch.NextLine();
    return station;
}

double ReadLength(TextReader& scratch) {
    const double length = scratch.ReadNumber();
    scratch.NextLine();
    return length;
}

}  // namespace

int ReadSheetFields(TextReader& reversed, int lineCount, SheetFieldSink& sink) {
    int pointCount = -1;
    sink.AddName(ReadNameLine(reversed));
    reversed.NextLine();
    // All lines but three are station pairs. An even count, or one below
    // 3, never comes down to 0 here: the reading then runs into the end of
    // the data, where read number fails, so the loop always ends.
    for (int remaining = lineCount - kSheetFixedLines; remaining != 0;
         remaining -= kSheetLinesPerStation) {
        sink.AddAngle(ReadStation(reversed), false);
        sink.AddLength(ReadLength(reversed));
        ++pointCount;
    }
    sink.AddAngle(ReadStation(reversed), true);
    sink.AddName(ReadNameLine(reversed));
    return pointCount;
}

namespace {

// The summary under the normalised sheet in Memo2.
constexpr std::string_view kSummaryRule = "-----------------------";
constexpr std::string_view kPointCountLabel = "Всего точек:     ";

// The backup: "Thdat.bak" receives the trimmed non-blank lines, in the
// sheet's own encoding; their number is the line count that drives the
// reading. A byte-order mark is no part of the first line, which may hold
// nothing else. A sheet in UTF-16 is backed up byte for byte, blank lines
// and all, and its non-blank lines are counted in its text.
int BackUpNonBlankLines(FileSystem& files, const InputDecoding& decoding) {
    const bool utf16 = decoding.Utf16().has_value();
    TextFile sheet(files, std::string(kSheetFile));
    TextFile backup(files, std::string(kSheetBackupFile));
    decoding.OpenForReading(sheet);
    sheet.SkipByteOrderMark();
    if (!utf16) {
        backup.OpenForWriting();
    }
    int lineCount = 0;
    std::string read;
    while (!sheet.EndOfData()) {
        sheet.ReadLineInto(read);
        const std::string_view line = TrimmedView(read);
        sheet.NextLine();
        if (line.empty()) {
            continue;
        }
        if (!utf16) {
            backup.WriteText(line);
            backup.EndLine();
        }
        ++lineCount;
    }
    if (!utf16) {
        backup.Close();
    }
    sheet.Close();
    if (utf16) {
        BackUpUtf16File(files, kSheetFile, kSheetBackupFile);
    }
    return lineCount;
}

// The bytes of the scratch file: each backed-up line decoded to UTF-8, with
// its words reversed, so that an angle line begins with seconds, minutes,
// degrees and the name, of any width, follows; each line ends in CR LF.
// They are made from "Thdat.bak" as they are read, so the rewrite reads
// them without their standing on the disk.
class ReversedLines {
  public:
    ReversedLines(FileSystem& files, const InputDecoding& decoding)
        : backup_(files, std::string(kSheetBackupFile)), decoding_(decoding) {
        decoding_.OpenForReading(backup_);
    }

    // A TextReader source: as many bytes as fit, 0 after the last line.
    Transfer Read(std::span<char> bytes) {
        std::size_t given = 0;
        while (given < bytes.size()) {
            if (taken_ == line_.size() && !NextLine()) {
                break;
            }
            const std::size_t count = std::min(bytes.size() - given, line_.size() - taken_);
            std::memcpy(bytes.data() + given, line_.data() + taken_, count);
            given += count;
            taken_ += count;
        }
        return {given, 0};
    }

    void Close() { backup_.Close(); }
    void Abandon() noexcept { backup_.Abandon(); }

  private:
    bool NextLine() {
        // The backup of a UTF-16 sheet keeps its blank lines, which are no
        // lines of the reading.
        do {
            if (backup_.EndOfData()) {
                return false;
            }
            backup_.ReadLineInto(read_);
            backup_.NextLine();
        } while (decoding_.Utf16() && TrimmedView(read_).empty());
        line_.clear();
        if (decoding_.Converts()) {
            AppendReversedWords(line_, decoding_.Decode(read_));
        } else {
            AppendReversedWords(line_, read_);
        }
        line_ += "\r\n";
        taken_ = 0;
        return true;
    }

    TextFile backup_;
    const InputDecoding& decoding_;
    std::string read_;  // the backed-up line
    std::string line_;  // its scratch line, CR LF included
    std::size_t taken_ = 0;
};

// The scratch file "Vemra_v.txt" itself, with every scratch line.
void WriteReversedWords(FileSystem& files, const InputDecoding& decoding) {
    ReversedLines lines(files, decoding);
    TextFile scratch(files, std::string(kScratchFile));
    scratch.OpenForWriting();
    std::vector<char> chunk(TextFile::kDefaultBufferSize);
    for (;;) {
        const Transfer made = lines.Read(chunk);
        if (made.bytes == 0) {
            break;
        }
        scratch.WriteText(std::string_view(chunk.data(), made.bytes));
    }
    scratch.Close();
    lines.Close();
}

// The scratch lines read by position into the new sheet. The new sheet
// goes to a temporary file that replaces "Thdat.txt" only once complete, so
// any failure leaves the user's sheet as it was. The scratch lines are made
// as they are read; when the reading stops on an error, the scratch file is
// written out in full and left in the folder, as for a reading of it that
// failed. Returns the number of new points read.
int RewriteNormalised(FileSystem& files, int lineCount, const InputDecoding& decoding) {
    ReversedLines lines(files, decoding);
    TextReader scratch([&lines](std::span<char> bytes) { return lines.Read(bytes); },
                       TextFile::kDefaultBufferSize);
    std::optional<SafeRewrite> sheet;
    int pointCount = -1;
    try {
        sheet.emplace(files, std::string(kSheetFile));
        NormalisedSheetLines written(sheet->File());
        pointCount = ReadSheetFields(scratch, lineCount, written);
        lines.Close();
    } catch (...) {
        lines.Abandon();
        try {
            WriteReversedWords(files, decoding);
        } catch (const RunTimeError&) {
            // The reading's own failure is the one reported.
        }
        throw;
    }
    // A scratch file left by an earlier failed run goes, as every run
    // removes it at its end.
    if (FileExists(files, kScratchFile)) {
        TextFile(files, std::string(kScratchFile)).Delete();
    }
    sheet->Commit();
    return pointCount;
}

}  // namespace

// Memo2: the new sheet as written (its lines hold no line end and no
// Ctrl-Z, so the file gives them back as they were), and the point count
// under a rule.
void ShowNormalisedSheet(Window& window, FileSystem& files, int pointCount) {
    window.SetLinesFromFile(ControlId::Memo2, files, kSheetFile);
    window.AddLine(ControlId::Memo2, kSummaryRule);
    window.AddLine(ControlId::Memo2, std::string(kPointCountLabel) + CountAsText(pointCount));
}

void BackUpSheet(FileSystem& files, std::string_view codePage) {
    const InputVerdict verdict = JudgeInputFile(files, kSheetFile, codePage);
    // A sheet that cannot be read as text of one encoding is kept byte for
    // byte, line by line, as its own encoding stands.
    const InputDecoding decoding =
        verdict.kind == InputVerdict::Kind::Refuse ? InputDecoding() : verdict.decoding;
    (void)BackUpNonBlankLines(files, decoding);
}

void Button8Click(Window& window, FileSystem& files, std::string_view codePage) {
    if (!FileExists(files, kSheetFile)) {
        window.ShowInformation(BoxRole::Refusal, kNoSheetMessage);
        return;
    }
    const InputVerdict verdict = JudgeInputFile(files, kSheetFile, codePage);
    if (verdict.kind == InputVerdict::Kind::Refuse) {
        window.ShowInformation(BoxRole::Refusal, verdict.message);
        return;
    }
    const int lineCount = BackUpNonBlankLines(files, verdict.decoding);
    const int pointCount = RewriteNormalised(files, lineCount, verdict.decoding);
    window.SetPointCount(pointCount);
    ShowNormalisedSheet(window, files, pointCount);
    window.SetEnabled(ControlId::Button16, true);
    if (verdict.kind == InputVerdict::Kind::Convert) {
        window.ShowInformation(BoxRole::Notice, verdict.message);
    }
}

}  // namespace vemra
