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
#include "textio/ReversedWordLines.h"
#include "textio/SafeRewrite.h"
#include "textio/TextFile.h"
#include "textio/TextReader.h"
#include "textio/UnchangedRewrite.h"
#include "window/Window.h"

namespace vemra {
namespace {

// A name line: the first 8 bytes of the scratch line, whole letters only.
std::string ReadNameLine(TextReader& scratch) {
    return BoundedText(scratch.ReadLine(), kSheetNameWidth);
}

// An angle line: three numbers, then the rest of the line after its one
// separating blank, cut to 8 bytes, is the name (empty when the line held
// only the angle). Numbers are read across line ends, so a missing number is
// taken from the next line.
SheetStation ReadStation(TextReader& scratch) {
    SheetStation station;
    station.angle.seconds = scratch.ReadNumber();
    station.angle.minutes = scratch.ReadNumber();
    station.angle.degrees = scratch.ReadNumber();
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

// The scratch lines (ReversedWordLines): each backed-up line decoded to
// UTF-8, with its words reversed, so that an angle line begins with seconds,
// minutes, degrees and the name, of any width, follows. They are made from
// "Thdat.bak" as they are read, so the rewrite reads them without their
// standing on the disk; the backup of a UTF-16 sheet keeps its blank lines,
// which are no lines of the reading. Or, for a sheet in UTF-8, they are made
// from "Thdat.txt" itself, past its mark and its blank lines, which gives the
// same bytes before the backup is made.
enum class ReversedFrom { Backup, Sheet };

ReversedWordLines ReversedLines(FileSystem& files, const InputDecoding& decoding,
                                ReversedFrom from = ReversedFrom::Backup) {
    if (from == ReversedFrom::Sheet) {
        return ReversedWordLines(files, std::string(kSheetFile), decoding,
                                 {.skipByteOrderMark = true, .skipBlankLines = true});
    }
    return ReversedWordLines(files, std::string(kSheetBackupFile), decoding,
                             {.skipBlankLines = decoding.Utf16().has_value()});
}

// The scratch file "Vemra_v.txt" itself, with every scratch line.
void WriteReversedWords(FileSystem& files, const InputDecoding& decoding) {
    ReversedWordLines lines = ReversedLines(files, decoding);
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

// A scratch file left by an earlier failed run goes, as every run removes
// it at its end.
void RemoveStaleScratchFile(FileSystem& files) {
    if (FileExists(files, kScratchFile)) {
        TextFile(files, std::string(kScratchFile)).Delete();
    }
}

// The scratch lines read by position into the new sheet. The new sheet
// goes to a temporary file that replaces "Thdat.txt" only once complete, so
// any failure leaves the user's sheet as it was. The scratch lines are made
// as they are read; when the reading stops on an error, the scratch file is
// written out in full and left in the folder, as for a reading of it that
// failed. Returns the number of new points read.
int RewriteNormalised(FileSystem& files, int lineCount, const InputDecoding& decoding) {
    ReversedWordLines lines = ReversedLines(files, decoding);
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
    RemoveStaleScratchFile(files);
    sheet->Commit();
    return pointCount;
}

// The non-blank lines of a sheet in UTF-8: the line count of the reading.
int CountNonBlankLines(FileSystem& files) {
    TextFile sheet(files, std::string(kSheetFile));
    sheet.OpenForReading();
    sheet.SkipByteOrderMark();
    int lineCount = 0;
    while (!sheet.EndOfData()) {
        if (!TrimmedView(sheet.ReadLineView()).empty()) {
            ++lineCount;
        }
        sheet.NextLine();
    }
    sheet.Close();
    return lineCount;
}

// The point count of a sheet in UTF-8 that the normalisation would give
// back byte for byte as it stands (normalised already, as the compute finds
// it at its later passes); nothing when the sheet would change or not come
// out at all. Nothing is written.
std::optional<int> PointCountOfUnchangedSheet(FileSystem& files) {
    const int lineCount = CountNonBlankLines(files);
    int pointCount = -1;
    const bool unchanged = RewriteLeavesUnchanged(files, kSheetFile, [&](TextFile& written) {
        const InputDecoding utf8;
        ReversedWordLines lines = ReversedLines(files, utf8, ReversedFrom::Sheet);
        TextReader reversed([&lines](std::span<char> bytes) { return lines.Read(bytes); },
                            TextFile::kDefaultBufferSize);
        NormalisedSheetLines normalised(written);
        pointCount = ReadSheetFields(reversed, lineCount, normalised);
        lines.Close();
    });
    if (!unchanged) {
        return std::nullopt;
    }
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
    // A sheet that the normalisation would refuse (not text of one encoding,
    // or data after a Ctrl-Z, where its lines end for the readers) is kept
    // whole, byte for byte: the backup is then all there is of it.
    if (verdict.kind == InputVerdict::Kind::Refuse) {
        BackUpUtf16File(files, kSheetFile, kSheetBackupFile);
        return;
    }
    (void)BackUpNonBlankLines(files, verdict.decoding);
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
    // A sheet that would come out as it stands is not written, nor is its
    // backup, which so keeps the sheet as the user last made it.
    std::optional<int> pointCount;
    if (verdict.kind == InputVerdict::Kind::Utf8) {
        pointCount = PointCountOfUnchangedSheet(files);
    }
    if (pointCount) {
        RemoveStaleScratchFile(files);
    } else {
        const int lineCount = BackUpNonBlankLines(files, verdict.decoding);
        pointCount = RewriteNormalised(files, lineCount, verdict.decoding);
    }
    window.SetPointCount(*pointCount);
    ShowNormalisedSheet(window, files, *pointCount);
    window.SetEnabled(ControlId::Button16, true);
    if (verdict.kind == InputVerdict::Kind::Convert) {
        window.ShowInformation(BoxRole::Notice, verdict.message);
    }
}

}  // namespace vemra
