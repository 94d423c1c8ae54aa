#include "reports/PrintableReport.h"

#include <array>
#include <string>

#include "compute/Listing.h"
#include "numbers/NumberFormat.h"
#include "reports/ProjectData.h"
#include "text/CodePage.h"
#include "textio/SafeFileCopy.h"
#include "textio/TextFile.h"
#include "textio/WorkingFiles.h"
#include "window/Window.h"

namespace vemra {

namespace {

constexpr std::string_view kNotAuthorised = "Необходимо авторизовать проект";
constexpr std::string_view kNoListing = "В каталоге нет файла  Thlst.txt ";
constexpr std::string_view kComputeFirst = "Необходимо выполнить \"ВЫЧИСЛИТЬ в файл Vemra.txt\"";

// The title block. Widths count the bytes in the report's code page.
constexpr std::string_view kTitle = "ВЕДОМОСТЬ";
constexpr int kTitleWidth = 56;
constexpr std::string_view kSubtitle = "вычисления координат точек отдельного теодолитного хода";
constexpr int kSubtitleWidth = 78;
constexpr int kLabelWidth = 22;

// A line of the title block: a label right-justified in kLabelWidth, then
// the text of an edit as it stands.
struct ProjectLine {
    std::string_view label;
    ControlId edit;
};
constexpr std::array<ProjectLine, 4> kProjectLines{{
    {"Объект: ", ControlId::Edit6},
    {"Расположение объекта: ", ControlId::Edit7},
    {"Заказчик: ", ControlId::Edit8},
    {"Подрядчик: ", ControlId::Edit9},
}};
constexpr std::string_view kContractLabel = "Договор: ";
constexpr std::string_view kInstrumentLabel = " Прибор: Leica TCR 405 Pover, s/n ";
constexpr int kInstrumentLabelWidth = 35;

// The footer.
constexpr std::array<std::string_view, 3> kProductLines{
    "Зорвикан-5, Vemra.txt_r",
    "Теодолитный ход (рулетка, инвар)",
    "v 5.2",
};
constexpr int kSignatureLabelWidth = 40;
constexpr int kSignatureNameWidth = 50;

// The report file: every text goes through the code page before it is
// written, so that a field's width counts the bytes actually written.
class ReportWriter {
  public:
    ReportWriter(TextFile& file, std::string_view codePage) : file_(file), codePage_(codePage) {}

    void Text(std::string_view text, int width = 0) {
        file_.WriteText(ToCodePage(text, codePage_), width);
    }
    void EndLine() { file_.EndLine(); }
    void Line(std::string_view text, int width = 0) {
        Text(text, width);
        EndLine();
    }

  private:
    TextFile& file_;
    std::string_view codePage_;
};

void WriteTitleBlock(ReportWriter& report, const Window& window) {
    report.Line(kTitle, kTitleWidth);
    report.Line(kSubtitle, kSubtitleWidth);
    report.EndLine();
    for (const ProjectLine& line : kProjectLines) {
        report.Text(line.label, kLabelWidth);
        report.Line(window.Text(line.edit));
    }
    report.Text(kContractLabel, kLabelWidth);
    report.Text(window.Text(ControlId::Edit10));
    report.Text(kInstrumentLabel, kInstrumentLabelWidth);
    report.Line(window.Text(ControlId::Edit11));
}

// The adjustment-section title line exactly as the compute command writes it.
std::string AdjustmentTitleLine() {
    return RightJustify(listing::kAdjustmentTitle, listing::kAdjustmentTitleWidth);
}

// Reads past the adjustment-section title line; at the end of the listing
// when it has none.
void SkipToAdjustmentSection(TextFile& listingFile) {
    const std::string title = AdjustmentTitleLine();
    while (!listingFile.EndOfData()) {
        const std::string line = listingFile.ReadLine();
        listingFile.NextLine();
        if (line == title) {
            return;
        }
    }
}

void CopyRestOfListing(TextFile& listingFile, ReportWriter& report) {
    while (!listingFile.EndOfData()) {
        const std::string line = listingFile.ReadLine();
        listingFile.NextLine();
        report.Line(line);
    }
}

void WriteFooter(ReportWriter& report, const Window& window) {
    for (std::string_view line : kProductLines) {
        report.Line(line);
    }
    report.Text(kComputedByLabel, kSignatureLabelWidth);
    report.Line(window.Text(ControlId::Edit12), kSignatureNameWidth);
    report.EndLine();
    report.Text(kVerifiedByLabel, kSignatureLabelWidth);
    report.Line(window.Text(ControlId::Edit13), kSignatureNameWidth);
}

// Memo3 shows the report as written, converted back from its code page (a
// character the code page lacks shows as the default character it became).
void ShowReport(Window& window, TextFile& reportFile, std::string_view codePage) {
    window.ClearLines(ControlId::Memo3);
    reportFile.OpenForReading();
    while (!reportFile.EndOfData()) {
        const std::string line = reportFile.ReadLine();
        reportFile.NextLine();
        window.AddLine(ControlId::Memo3, FromCodePage(line, codePage));
    }
}

// Builds the report in the scratch file and shows it.
void WriteReport(Window& window, FileSystem& files, std::string_view codePage) {
    TextFile reportFile(files, std::string(kScratchFile));
    reportFile.OpenForWriting();
    ReportWriter report(reportFile, codePage);
    WriteTitleBlock(report, window);

    TextFile listingFile(files, std::string(kListingFile));
    listingFile.OpenForReading();
    SkipToAdjustmentSection(listingFile);
    CopyRestOfListing(listingFile, report);
    WriteFooter(report, window);
    reportFile.Close();

    ShowReport(window, reportFile, codePage);
    reportFile.Close();
    listingFile.Close();
}

}  // namespace

void Button6Click(Window& window, FileSystem& files, std::string_view codePage) {
    if (VerifiedByIsSample(window)) {
        window.ShowInformation(BoxRole::Refusal, kNotAuthorised);
        return;
    }
    if (!FileExists(files, kListingFile)) {
        window.ShowInformation(BoxRole::Refusal, kNoListing);
        window.ShowInformation(BoxRole::Refusal, kComputeFirst);
        return;
    }
    window.SetRightLayout(RightLayout::Listing);
    WriteReport(window, files, codePage);

    // The report replaces the listing only as a whole: a copy that fails
    // half-way leaves the listing as it was.
    SafeCopyFileWithTime(files, kScratchFile, kListingFile);
    TextFile(files, std::string(kScratchFile)).Delete();

    window.SetEnabled(ControlId::Button6, false);
    window.SetEnabled(ControlId::Button12, true);
}

}  // namespace vemra
