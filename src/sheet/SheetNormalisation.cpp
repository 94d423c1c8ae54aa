#include "sheet/SheetNormalisation.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sheet/SheetFormat.h"
#include "textio/FileSystem.h"
#include "textio/InputFile.h"
#include "textio/NumberFormat.h"
#include "textio/SafeRewrite.h"
#include "textio/Text.h"
#include "textio/TextFile.h"
#include "textio/Words.h"
#include "window/Window.h"

namespace vemra {
namespace {

// The summary under the normalised sheet in Memo2.
constexpr std::string_view kSummaryRule = "-----------------------";
constexpr std::string_view kPointCountLabel = "Всего точек:     ";

// A station as the reversed scratch line gives it: the measured angle and
// the name of the point it was measured at.
struct Station {
    std::string name;
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
};

// The backup: "Thdat.bak" receives the trimmed non-blank lines, in the
// sheet's own encoding; their number is the line count that drives the
// reading. A byte-order mark is no part of the first line, which may hold
// nothing else.
int BackUpNonBlankLines(FileSystem& files) {
    TextFile sheet(files, std::string(kSheetFile));
    TextFile backup(files, std::string(kSheetBackupFile));
    sheet.OpenForReading();
    sheet.SkipByteOrderMark();
    backup.OpenForWriting();
    int lineCount = 0;
    std::string read;
    while (!sheet.EndOfData()) {
        sheet.ReadLineInto(read);
        const std::string_view line = TrimmedView(read);
        sheet.NextLine();
        if (line.empty()) {
            continue;
        }
        backup.WriteText(line);
        backup.EndLine();
        ++lineCount;
    }
    backup.Close();
    sheet.Close();
    return lineCount;
}

// The scratch file: each backed-up line decoded to UTF-8, with its words
// reversed, so that an angle line begins with seconds, minutes, degrees and
// the name, of any width, follows.
void WriteReversedWords(FileSystem& files, const InputDecoding& decoding) {
    TextFile backup(files, std::string(kSheetBackupFile));
    TextFile scratch(files, std::string(kScratchFile));
    backup.OpenForReading();
    scratch.OpenForWriting();
    std::string line;
    std::string reversed;
    while (!backup.EndOfData()) {
        backup.ReadLineInto(line);
        reversed.clear();
        if (decoding.Converts()) {
            AppendReversedWords(reversed, decoding.Decode(line));
        } else {
            AppendReversedWords(reversed, line);
        }
        scratch.WriteText(reversed);
        scratch.EndLine();
        backup.NextLine();
    }
    scratch.Close();
    backup.Close();
}

// A name line: the first 8 bytes of the scratch line, whole letters only.
std::string ReadNameLine(TextFile& scratch) {
    return BoundedText(scratch.ReadLine(), kSheetNameWidth);
}

// An angle line: three numbers, then the rest of the line after its one
// separating blank, cut to 8 bytes, is the name (empty when the line held
// only the angle). Numbers are read across line ends, so a missing number is
// taken from the next line.
Station ReadStation(TextFile& scratch) {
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

double ReadLength(TextFile& scratch) {
    const double length = scratch.ReadNumber();
    scratch.NextLine();
    return length;
}

// Writes the lines of the new sheet field by field, each with its CR LF.
class SheetLines {
  public:
    explicit SheetLines(TextFile& file) : file_(file) {}

    void AddName(std::string_view name) {
        file_.WriteText(name, kSheetNameWidth);
        file_.EndLine();
    }
    // Whole degrees, minutes and seconds: a fraction is rounded by the
    // number rule and never carried, so 59.6 seconds are written 60.
    void AddAngle(const Station& station, int degreesWidth) {
        file_.WriteText(station.name, kSheetNameWidth);
        file_.WriteNumber(station.degrees, degreesWidth, kSheetAngleDecimals);
        file_.WriteNumber(station.minutes, kSheetMinutesWidth, kSheetAngleDecimals);
        file_.WriteNumber(station.seconds, kSheetSecondsWidth, kSheetAngleDecimals);
        file_.EndLine();
    }
    void AddLength(double length) {
        file_.WriteNumber(length, kSheetLengthWidth, kSheetLengthDecimals);
        file_.EndLine();
    }

  private:
    TextFile& file_;
};

// The scratch file read by position into the new sheet. The
// new sheet goes to a temporary file that replaces "Thdat.txt" only once
// complete, and the scratch file is removed before that, so any failure
// leaves the user's sheet as it was. Returns the number of new points read.
int RewriteNormalised(FileSystem& files, int lineCount) {
    TextFile scratch(files, std::string(kScratchFile));
    scratch.OpenForReading();
    SafeRewrite sheet(files, std::string(kSheetFile));
    SheetLines written(sheet.File());
    int pointCount = -1;

    written.AddName(ReadNameLine(scratch));
    scratch.NextLine();
    // All lines but three are station pairs. An even count, or one below 3,
    // never comes down to 0 here: the reading then runs into the end of the
    // data, where read number fails, so the loop always ends.
    for (int remaining = lineCount - kSheetFixedLines; remaining != 0;
         remaining -= kSheetLinesPerStation) {
        const Station station = ReadStation(scratch);
        const double length = ReadLength(scratch);
        written.AddAngle(station, kSheetDegreesWidth);
        written.AddLength(length);
        ++pointCount;
    }
    written.AddAngle(ReadStation(scratch), kSheetClosingDegreesWidth);
    written.AddName(ReadNameLine(scratch));

    scratch.Close();
    scratch.Delete();
    sheet.Commit();
    return pointCount;
}

// Memo2: the new sheet as written (its lines hold no line end and no
// Ctrl-Z, so the file gives them back as they were), and the point count
// under a rule.
void ShowNormalisedSheet(Window& window, FileSystem& files, int pointCount) {
    window.SetLinesFromFile(ControlId::Memo2, files, kSheetFile);
    window.AddLine(ControlId::Memo2, kSummaryRule);
    window.AddLine(ControlId::Memo2, std::string(kPointCountLabel) + CountAsText(pointCount));
}

}  // namespace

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
    const int lineCount = BackUpNonBlankLines(files);
    WriteReversedWords(files, verdict.decoding);
    const int pointCount = RewriteNormalised(files, lineCount);
    window.SetPointCount(pointCount);
    ShowNormalisedSheet(window, files, pointCount);
    window.SetEnabled(ControlId::Button16, true);
    if (verdict.kind == InputVerdict::Kind::Convert) {
        window.ShowInformation(BoxRole::Notice, verdict.message);
    }
}

}  // namespace vemra
