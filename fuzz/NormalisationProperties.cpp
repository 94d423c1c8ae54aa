#include <string>
#include <vector>

#include "Properties.h"
#include "PropertySupport.h"
#include "Reference.h"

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

}  // namespace

std::string CheckCatalogNormalisation(std::string_view catalog) {
    Session run;
    run.files.Put(kCatalog, catalog);
    run.window.Click(ControlId::Button7);

    const CatalogResult expected = NormaliseCatalogReference(catalog);
    const std::string after = Contents(run.files, kCatalog);
    Findings findings;
    findings.ExpectEqual(Contents(run.files, kCatalogBackup), expected.backup, "Obcat.bak");
    ExpectTidyFolder(findings, run.files, {kCatalog, kCatalogBackup});
    if (expected.readError) {
        findings.Expect(run.window.Boxes().size() == 1, "not exactly one box after a read error");
        findings.ExpectLines(ErrorBoxes(run.window), {ErrorBoxOf(kReadError)}, "error boxes");
        findings.ExpectEqual(after, catalog, "Obcat.txt after a read error");
        findings.Expect(!run.window.IsEnabled(ControlId::Button5),
                        "Button5 enabled after a read error");
        findings.ExpectLines(run.window.Lines(ControlId::Memo1),
                             CatalogDisplay(catalog, expected.count), "Memo1 after a read error");
        return findings.Text();
    }
    findings.Expect(run.window.Boxes().empty(), "a box was shown for a readable catalog");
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
    }
    return findings.Text();
}

std::string CheckSheetNormalisation(std::string_view sheet) {
    Session run;
    run.files.Put(kSheet, sheet);
    run.window.SetPointCount(kUntouchedPointCount);
    const std::vector<std::string> memo2 = run.window.Lines(ControlId::Memo2);
    run.window.Click(ControlId::Button8);

    const SheetResult expected = NormaliseSheetReference(sheet);
    const std::string after = Contents(run.files, kSheet);
    Findings findings;
    findings.ExpectEqual(Contents(run.files, kSheetBackup), expected.backup, "Thdat.bak");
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
    findings.Expect(run.window.Boxes().empty(), "a box was shown for a readable sheet");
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
        findings.Expect(again.window.PointCount() == expected.pointCount,
                        "another point count on normalising again");
    }
    return findings.Text();
}

}  // namespace vemra::fuzz
