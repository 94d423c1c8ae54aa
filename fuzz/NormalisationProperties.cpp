#include <string>
#include <vector>

#include "Properties.h"
#include "PropertySupport.h"
#include "Reference.h"
#include "ReferenceEncoding.h"

namespace vemra::fuzz {
namespace {

constexpr std::string_view kCatalog = "Obcat.txt";
constexpr std::string_view kCatalogBackup = "Obcat.bak";
constexpr std::string_view kSheet = "Thdat.txt";
constexpr std::string_view kSheetBackup = "Thdat.bak";
constexpr std::string_view kSheetScratch = "Vemra_v.txt";
constexpr std::string_view kReadError = "Invalid input";

// A point count no sheet gives, to see whether a failed run touched it.
constexpr int kUntouchedPointCount = 424242;

std::vector<std::string> CatalogDisplay(std::string_view catalog, long long count) {
    std::vector<std::string> lines = LinesOf(catalog);
    lines.emplace_back();
    lines.push_back("- Всего пунктов: " + std::to_string(count));
    return lines;
}

std::vector<std::string> SheetDisplay(std::vector<std::string> lines, int pointCount) {
    lines.emplace_back("-----------------------");
    lines.push_back("Всего точек:     " + std::to_string(pointCount));
    return lines;
}

std::string Contents(const MemoryFileSystem& files, std::string_view name) {
    return files.Get(name).value_or("(no file)");
}

// A file the encoding rules refuse: one refusal, and the folder, the panes,
// the point count and the enabled buttons as they were. Checked with the
// session's code page and, for any file that is not UTF-8, with UTF-8 as the
// system's code page too.
void ExpectRefusedUntouched(Findings& findings, std::string_view name, ControlId button,
                            std::string_view bytes, std::string_view codePage) {
    Session run(codePage);
    run.files.Put(name, bytes);
    run.window.SetPointCount(kUntouchedPointCount);
    const std::vector<std::string> memo1 = run.window.Lines(ControlId::Memo1);
    const std::vector<std::string> memo2 = run.window.Lines(ControlId::Memo2);
    run.window.Click(button);
    const std::string where = " (code page " + std::string(codePage) + ")";
    findings.Expect(run.window.Boxes().size() == 1 &&
                        run.window.Boxes().front().kind == FuzzWindow::BoxKind::Refusal,
                    "not exactly one refusal for a file of no readable encoding" + where);
    findings.ExpectEqual(Contents(run.files, name), bytes, "refused file" + where);
    ExpectTidyFolder(findings, run.files, {name});
    findings.Expect(run.files.Names().size() == 1, "a file written for a refused file" + where);
    findings.ExpectLines(run.window.Lines(ControlId::Memo1), memo1, "Memo1 of a refusal" + where);
    findings.ExpectLines(run.window.Lines(ControlId::Memo2), memo2, "Memo2 of a refusal" + where);
    findings.Expect(run.window.PointCount() == kUntouchedPointCount,
                    "point count changed by a refusal" + where);
    findings.Expect(
        !run.window.IsEnabled(ControlId::Button5) && !run.window.IsEnabled(ControlId::Button16),
        "a button enabled by a refusal" + where);
}

// The boxes of a normalisation that read its file: the notice of a
// conversion, or none.
void ExpectConversionNotice(Findings& findings, const FuzzWindow& window,
                            const InputReading& reading) {
    const bool converted = reading.kind == InputReading::Kind::Converted;
    findings.Expect(window.Boxes().size() == (converted ? 1U : 0U) &&
                        (!converted || window.Boxes().front().kind == FuzzWindow::BoxKind::Notice),
                    converted ? "not exactly one notice for a converted file"
                              : "a box was shown for a readable file");
}

// The sheet's backup: its non-blank lines, trimmed, in the sheet's own bytes.
std::string SheetBackup(std::string_view original) {
    std::vector<std::string> kept;
    for (const std::string& line : LinesOf(original)) {
        if (!Trimmed(line).empty()) {
            kept.push_back(Trimmed(line));
        }
    }
    return CrLfJoin(kept);
}

}  // namespace

std::string CheckCatalogNormalisation(std::string_view catalog) {
    Findings findings;
    const InputReading reading = ReadInputReference(catalog, kFuzzCodePage);
    // Under UTF-8 as the code page, only a file in UTF-16 can be converted.
    if (reading.kind == InputReading::Kind::Refused ||
        (reading.kind == InputReading::Kind::Converted && !reading.utf16)) {
        ExpectRefusedUntouched(findings, kCatalog, ControlId::Button7, catalog, "UTF-8");
    }
    if (reading.kind == InputReading::Kind::Refused) {
        ExpectRefusedUntouched(findings, kCatalog, ControlId::Button7, catalog, kFuzzCodePage);
        return findings.Text();
    }

    Session run;
    run.files.Put(kCatalog, catalog);
    run.window.Click(ControlId::Button7);

    const CatalogResult expected = NormaliseCatalogReference(reading.text);
    const std::string after = Contents(run.files, kCatalog);
    if (expected.readError) {
        // Refused before anything is written, naming the record's line.
        findings.Expect(run.window.Boxes().size() == 1, "not exactly one box after a bad record");
        const std::string where =
            "Файл Obcat.txt, строка " + std::to_string(expected.faultLine) + ": ";
        findings.Expect(!run.window.Boxes().empty() &&
                            run.window.Boxes()[0].kind == FuzzWindow::BoxKind::Refusal &&
                            run.window.Boxes()[0].text.starts_with(where),
                        "no refusal naming line " + std::to_string(expected.faultLine));
        findings.ExpectEqual(after, catalog, "Obcat.txt after a bad record");
        ExpectTidyFolder(findings, run.files, {kCatalog});
        findings.Expect(!run.window.IsEnabled(ControlId::Button5),
                        "Button5 enabled after a bad record");
        return findings.Text();
    }
    // A catalog that comes out as it stands is not written, nor backed up.
    const bool unchanged = reading.kind == InputReading::Kind::Utf8 && !expected.readError &&
                           expected.catalog == catalog;
    findings.ExpectEqual(Contents(run.files, kCatalogBackup),
                         unchanged       ? "(no file)"
                         : reading.utf16 ? reading.original
                                         : CrLfJoin(LinesOf(reading.original)),
                         "Obcat.bak");
    ExpectTidyFolder(findings, run.files, {kCatalog, kCatalogBackup});
    ExpectConversionNotice(findings, run.window, reading);
    findings.ExpectEqual(after, expected.catalog, "Obcat.txt");
    findings.Expect(run.window.IsEnabled(ControlId::Button5), "Button5 not enabled");
    findings.ExpectLines(run.window.Lines(ControlId::Memo1), CatalogDisplay(after, expected.count),
                         "Memo1");

    // Normalising a normalised catalog gives it back, values within limits.
    if (findings.Text().empty() && CatalogWithinLimits(after)) {
        Session again;
        again.files.Put(kCatalog, after);
        again.window.Click(ControlId::Button7);
        findings.Expect(again.window.Boxes().empty(), "a box on normalising again");
        findings.ExpectEqual(Contents(again.files, kCatalog), after, "Obcat.txt normalised again");
        findings.ExpectEqual(Contents(again.files, kCatalogBackup), "(no file)",
                             "Obcat.bak written when normalising again");
    }
    return findings.Text();
}

std::string CheckSheetNormalisation(std::string_view sheet) {
    Findings findings;
    const InputReading reading = ReadInputReference(sheet, kFuzzCodePage);
    // Under UTF-8 as the code page, only a file in UTF-16 can be converted.
    if (reading.kind == InputReading::Kind::Refused ||
        (reading.kind == InputReading::Kind::Converted && !reading.utf16)) {
        ExpectRefusedUntouched(findings, kSheet, ControlId::Button8, sheet, "UTF-8");
    }
    if (reading.kind == InputReading::Kind::Refused) {
        ExpectRefusedUntouched(findings, kSheet, ControlId::Button8, sheet, kFuzzCodePage);
        return findings.Text();
    }

    Session run;
    run.files.Put(kSheet, sheet);
    run.window.SetPointCount(kUntouchedPointCount);
    const std::vector<std::string> memo2 = run.window.Lines(ControlId::Memo2);
    run.window.Click(ControlId::Button8);

    const SheetResult expected = NormaliseSheetReference(reading.text);
    const std::string after = Contents(run.files, kSheet);
    // A sheet that comes out as it stands is not written, nor backed up.
    const bool unchanged = reading.kind == InputReading::Kind::Utf8 && !expected.readError &&
                           CrLfJoin(expected.lines) == sheet;
    findings.ExpectEqual(Contents(run.files, kSheetBackup),
                         unchanged       ? "(no file)"
                         : reading.utf16 ? reading.original
                                         : SheetBackup(reading.original),
                         "Thdat.bak");
    if (expected.readError) {
        ExpectTidyFolder(findings, run.files, {kSheet, kSheetBackup, kSheetScratch});
        findings.Expect(run.window.Boxes().size() == 1, "not exactly one box after a read error");
        findings.ExpectLines(ErrorBoxes(run.window), {ErrorBoxOf(kReadError)}, "error boxes");
        findings.ExpectEqual(after, sheet, "Thdat.txt after a read error");
        findings.ExpectEqual(Contents(run.files, kSheetScratch), expected.scratch,
                             "Vemra_v.txt kept after a read error");
        findings.Expect(run.window.PointCount() == kUntouchedPointCount,
                        "point count changed by a failed run");
        findings.ExpectLines(run.window.Lines(ControlId::Memo2), memo2, "Memo2 after a read error");
        findings.Expect(!run.window.IsEnabled(ControlId::Button16),
                        "Button16 enabled after a read error");
        return findings.Text();
    }
    ExpectTidyFolder(findings, run.files, {kSheet, kSheetBackup});
    ExpectConversionNotice(findings, run.window, reading);
    findings.ExpectEqual(after, CrLfJoin(expected.lines), "Thdat.txt");
    findings.Expect(run.window.PointCount() == expected.pointCount,
                    "point count " + std::to_string(run.window.PointCount()) + ", expected " +
                        std::to_string(expected.pointCount));
    findings.ExpectLines(run.window.Lines(ControlId::Memo2),
                         SheetDisplay(expected.lines, expected.pointCount), "Memo2");
    findings.Expect(run.window.IsEnabled(ControlId::Button16), "Button16 not enabled");

    if (findings.Text().empty() && SheetWithinLimits(after)) {
        Session again;
        again.files.Put(kSheet, after);
        again.window.Click(ControlId::Button8);
        findings.Expect(again.window.Boxes().empty(), "a box on normalising again");
        findings.ExpectEqual(Contents(again.files, kSheet), after, "Thdat.txt normalised again");
        findings.ExpectEqual(Contents(again.files, kSheetBackup), "(no file)",
                             "Thdat.bak written when normalising again");
        findings.Expect(again.window.PointCount() == expected.pointCount,
                        "another point count on normalising again");
    }
    return findings.Text();
}

}  // namespace vemra::fuzz
