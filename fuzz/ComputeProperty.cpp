#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Properties.h"
#include "PropertySupport.h"
#include "Reference.h"

namespace vemra::fuzz {
namespace {

constexpr std::string_view kCatalog = "Obcat.txt";
constexpr std::string_view kSheet = "Thdat.txt";
constexpr std::string_view kListing = "Thlst.txt";
constexpr std::string_view kCoordinates = "Vemra.txt";
constexpr std::string_view kSheetScratch = "Vemra_v.txt";
constexpr std::string_view kSketch = "Vemra.svg";
constexpr std::string_view kReadError = "Invalid input";
// The compute normalises both files before each of its three passes.
constexpr int kNormalisations = 3;

// The file as it was, then after one, two and three runs of the
// normalisation `button` on its own, as far as they succeed.
std::vector<std::string> Versions(std::string_view name, ControlId button, std::string before) {
    std::vector<std::string> versions{before};
    for (int run = 0; run < kNormalisations; ++run) {
        Session session;
        session.files.Put(name, versions.back());
        session.window.Click(button);
        if (!ErrorBoxes(session.window).empty()) {
            break;
        }
        versions.push_back(session.files.Get(name).value_or(""));
    }
    return versions;
}

bool OneOf(const std::optional<std::string>& file, const std::vector<std::string>& versions) {
    return file && std::find(versions.begin(), versions.end(), *file) != versions.end();
}

}  // namespace

std::string CheckCompute(std::string_view input) {
    const std::size_t split = input.find(kComputeSeparator);
    const std::string catalog(input.substr(0, split));
    std::optional<std::string> sheet;
    if (split != std::string_view::npos) {
        sheet = std::string(input.substr(split + kComputeSeparator.size()));
    }

    Session run;
    run.files.Put(kCatalog, catalog);
    if (sheet) {
        run.files.Put(kSheet, *sheet);
    }
    run.window.Click(ControlId::Button3);

    Findings findings;
    const std::vector<std::string> errors = ErrorBoxes(run.window);
    for (const std::string& error : errors) {
        findings.ExpectEqual(error, ErrorBoxOf(kReadError), "error box");
    }
    const bool completed = run.window.IsEnabled(ControlId::Button18);
    const std::vector<std::string> catalogs = Versions(kCatalog, ControlId::Button7, catalog);
    findings.Expect(OneOf(run.files.Get(kCatalog), catalogs),
                    "Obcat.txt is neither as it was nor a normalised version: \"" +
                        Escaped(run.files.Get(kCatalog).value_or("(no file)")) + "\"");
    std::vector<std::string> sheets;
    if (sheet) {
        sheets = Versions(kSheet, ControlId::Button8, *sheet);
        findings.Expect(OneOf(run.files.Get(kSheet), sheets),
                        "Thdat.txt is neither as it was nor a normalised version: \"" +
                            Escaped(run.files.Get(kSheet).value_or("(no file)")) + "\"");
    } else {
        findings.Expect(!run.files.Get(kSheet), "Thdat.txt appeared");
    }

    if (completed) {
        findings.Expect(errors.empty(), "an error box in a completed computation");
        findings.Expect(
            catalogs.size() == kNormalisations + 1 && run.files.Get(kCatalog) == catalogs.back(),
            "a completed computation did not leave the thrice normalised catalog");
        findings.Expect(
            sheets.size() == kNormalisations + 1 && run.files.Get(kSheet) == sheets.back(),
            "a completed computation did not leave the thrice normalised sheet");
        const std::optional<std::string> listing = run.files.Get(kListing);
        findings.Expect(listing.has_value(), "a completed computation left no listing");
        findings.ExpectLines(run.window.Lines(ControlId::Memo3), LinesOf(listing.value_or("")),
                             "Memo3 after a completed computation");
        findings.Expect(run.files.Get(kCoordinates).has_value(),
                        "a completed computation left no coordinate file");
        const std::optional<std::string> sketch = run.files.Get(kSketch);
        findings.Expect(sketch && sketch->starts_with("<?xml ") && sketch->ends_with("</svg>\n") &&
                            run.window.IsEnabled(ControlId::MenuItem1),
                        "a completed computation left no whole sketch");
    } else {
        findings.Expect(!run.files.Get(kSketch), "a sketch without a completed computation");
        // Abandoned or refused: the last box says why.
        const std::vector<FuzzWindow::Box>& boxes = run.window.Boxes();
        findings.Expect(!boxes.empty() && (boxes.back().kind == FuzzWindow::BoxKind::Error ||
                                           boxes.back().kind == FuzzWindow::BoxKind::Refusal),
                        "a computation ended without completing and without its message");
    }
    findings.Expect(!run.files.Get(kSheetScratch) || !errors.empty(),
                    "Vemra_v.txt left behind without an error");
    ExpectTidyFolder(findings, run.files,
                     {kCatalog, "Obcat.bak", kSheet, "Thdat.bak", kSheetScratch, kListing,
                      kCoordinates, kSketch});
    return findings.Text();
}

}  // namespace vemra::fuzz
