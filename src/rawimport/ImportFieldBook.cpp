#include "rawimport/ImportFieldBook.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "files/FileSystem.h"
#include "rawimport/AngleRounding.h"
#include "rawimport/RawListing.h"
#include "rawimport/Route.h"
#include "rawimport/SideShots.h"
#include "sheet/NormalisedSheet.h"
#include "sheet/SheetEntry.h"
#include "sheet/SheetNormalisation.h"
#include "text/DisplayName.h"
#include "text/Text.h"
#include "textio/InputFile.h"
#include "textio/OutputSet.h"
#include "textio/SafeRewrite.h"
#include "textio/WorkingFiles.h"
#include "window/Window.h"

namespace vemra::rawimport {
namespace {

using fieldbook::FieldBook;

std::string NotImported(std::string_view source) {
    return "Измерения из файла " + std::string(source) + " не перенесены в ведомость: ";
}

// The point names of the book laid out at their lines, so that the verdict
// on their encoding names the line of the file; then converted when they are
// in the code page.
InputVerdict ConvertNames(FieldBook& book, std::string_view source, std::string_view codePage) {
    std::vector<std::string> lines;
    const auto place = [&lines](std::size_t line, const std::string& name) {
        const std::size_t index = line > 0 ? line - 1 : 0;
        if (lines.size() <= index) {
            lines.resize(index + 1);
        }
        lines[index] += name;
        lines[index] += ' ';
    };
    for (const fieldbook::RawSetup& setup : book.setups) {
        place(setup.line, setup.station);
        if (setup.backsight) {
            place(setup.line, *setup.backsight);
        }
        for (const fieldbook::RawReading& reading : setup.readings) {
            place(reading.line, reading.target);
        }
    }
    InputVerdict verdict = JudgeInputLines(source, lines, codePage);
    if (verdict.kind == InputVerdict::Kind::Convert) {
        for (fieldbook::RawSetup& setup : book.setups) {
            setup.station = verdict.decoding.Decode(setup.station);
            if (setup.backsight) {
                setup.backsight = verdict.decoding.Decode(*setup.backsight);
            }
            for (fieldbook::RawReading& reading : setup.readings) {
                reading.target = verdict.decoding.Decode(reading.target);
            }
        }
    }
    return verdict;
}

// "установка", "установки" or "установок" after the count.
std::string SetupsText(std::size_t count) {
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    const char* word = "установок";
    if (last == 1 && lastTwo != 11) {
        word = "установка";
    } else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
        word = "установки";
    }
    return CountAsText(static_cast<long long>(count)) + " " + word;
}

// Each station once, in the order first set up, with the count of its
// setups where it was set up more than once: "A, B (2 установки), C".
std::string StationList(const std::vector<SetupMeans>& setups) {
    std::vector<std::pair<std::string, std::size_t>> stations;
    for (const SetupMeans& setup : setups) {
        const std::string& name = setup.setup->station;
        const auto seen =
            std::ranges::find(stations, name, &std::pair<std::string, std::size_t>::first);
        if (seen == stations.end()) {
            stations.emplace_back(name, 1);
        } else {
            ++seen->second;
        }
    }
    std::string list;
    for (const auto& [name, count] : stations) {
        list += list.empty() ? "" : ", ";
        list += name;
        if (count > 1) {
            list += " (" + SetupsText(count) + ")";
        }
    }
    return list;
}

// The route of the traverse: the user's, the file's own, or the one the
// user is asked for. Nothing when the user gave none.
std::optional<RawTraverse> FindTraverse(Window& window, const std::vector<SetupMeans>& setups,
                                        std::string_view source, const ImportOptions& options,
                                        TypedRoutes* routes, std::string_view folder) {
    std::optional<std::string> named = options.route;
    if (!named) {
        if (const auto automatic = AutomaticRoute(setups)) {
            return BuildTraverse(setups, *automatic, true, options.tolerances);
        }
        named = window.AskText(
            "Станции в файле (по порядку): " + StationList(setups) +
                ".\nПорядок хода по файлу не определяется. Укажите пункты хода через запятую: "
                "исходный 1-й, станции (исходный 2-й, ..., исходный 3-й), исходный 4-й.",
            kImportCaption, routes != nullptr ? routes->In(folder) : std::string());
        if (named && routes != nullptr) {
            routes->Remember(folder, *named);
        }
        if (!named) {
            window.ShowInformation(
                BoxRole::Refusal, NotImported(source) + "порядок хода не задан. Станции в файле: " +
                                      StationList(setups) +
                                      ". Укажите порядок хода (в консоли: --route A,B,C,...).");
            return std::nullopt;
        }
    }
    const std::optional<std::vector<std::string>> points = ParseRoute(*named);
    if (!points) {
        window.ShowInformation(BoxRole::Refusal, NotImported(source) + "в порядке хода «" +
                                                     ShownInMessage(*named) +
                                                     "» пустое имя пункта");
        return std::nullopt;
    }
    return BuildTraverse(setups, *points, false, options.tolerances);
}

// Whether to go on after a failed tolerance; the listing, already written,
// tells the whole reduction. The failures, a line each, end as a sentence.
bool MayWriteDespite(Window& window, const std::vector<std::string>& failures,
                     std::string_view source, Insist insist) {
    std::string list = " (см. " + std::string(kRawListingFile) + "):";
    for (const std::string& failure : failures) {
        list += "\n" + failure;
    }
    list += ".";
    switch (insist) {
        case Insist::Force:
            return true;
        case Insist::Refuse:
            window.ShowInformation(BoxRole::Refusal,
                                   NotImported(source) + "допуски не выполнены" + list +
                                       "\nЧтобы записать ведомость всё же, задайте --force.");
            return false;
        case Insist::Ask:
            break;
    }
    return window.AskQuestion(
        "Допуски не выполнены" + list + "\nЗаписать ведомость Thdat.txt всё же?", kImportCaption);
}

void WriteSheet(TextFile& sheet, const RawTraverse& traverse) {
    NormalisedSheetLines lines(sheet);
    lines.AddName(SheetName(traverse.measured.names.front()));
    for (std::size_t i = 0; i < traverse.stations.size(); ++i) {
        const RouteStation& station = traverse.stations[i];
        const bool closing = i + 1 == traverse.stations.size();
        lines.AddAngle(
            {SheetName(station.name), RoundToWholeSeconds(traverse.measured.angles[i].degrees)},
            closing);
        if (!closing) {
            lines.AddLength(traverse.measured.lengths[i]);
        }
    }
    lines.AddName(SheetName(traverse.measured.names.back()));
}

// The protocol alone, before the question whether to write the sheet.
void WriteListing(FileSystem& files, const RawListingInput& input) {
    SafeRewrite listing(files, std::string(kRawListingFile));
    WriteRawListing(listing.File(), input);
    listing.Commit();
}

// The angles taken on one face: written, and told as the listing tells them.
void ShowWarnings(Window& window, const std::vector<std::string>& warnings) {
    if (warnings.empty()) {
        return;
    }
    std::string text = "Ведомость Thdat.txt записана с предупреждениями (см. " +
                       std::string(kRawListingFile) + "):";
    for (const std::string& warning : warnings) {
        text += "\n" + warning;
    }
    window.ShowInformation(BoxRole::Notice, text + ".");
}

void ShowListing(Window& window, FileSystem& files) {
    window.SetLinesFromFile(ControlId::Memo3, files, kRawListingFile);
}

// The sheet and its protocol replaced together (the protocol written
// before a tolerance question comes out the same); the old sheet backed up
// only once both are written, so a failure leaves the backup too. Then the
// window shows the new sheet and the protocol.
void ReplaceSheet(Window& window, FileSystem& files, std::string_view codePage,
                  const RawListingInput& listing, bool replacesASheet) {
    const RawTraverse& traverse = *listing.traverse;
    OutputSet outputs(files);
    WriteSheet(outputs.Add(std::string(kSheetFile)), traverse);
    WriteRawListing(outputs.Add(std::string(kRawListingFile)), listing);
    WriteSideShots(outputs, listing);
    if (replacesASheet) {
        BackUpSheet(files, codePage);
    }
    outputs.Commit();

    const int pointCount = static_cast<int>(traverse.stations.size()) - 2;
    window.SetPointCount(pointCount);
    ShowNormalisedSheet(window, files, pointCount);
    window.SetEnabled(ControlId::Button16, true);
    ShowListing(window, files);
}

}  // namespace

std::string TypedRoutes::In(std::string_view folder) const {
    const auto found = routes_.find(folder);
    return found != routes_.end() ? found->second : std::string();
}

void TypedRoutes::Remember(std::string_view folder, std::string route) {
    routes_.insert_or_assign(std::string(folder), std::move(route));
}

void ImportFieldBook(Window& window, FileSystem& files, std::string_view codePage,
                     fieldbook::FieldBook book, std::string_view source,
                     const ImportOptions& options, TypedRoutes* routes) {
    const InputVerdict names = ConvertNames(book, source, codePage);
    if (names.kind == InputVerdict::Kind::Refuse) {
        window.ShowInformation(BoxRole::Refusal, names.message);
        return;
    }
    std::vector<SetupMeans> setups;
    for (const fieldbook::RawSetup& setup : book.setups) {
        setups.push_back(ReduceSetup(setup, options.tolerances));
    }
    if (setups.empty()) {
        window.ShowInformation(BoxRole::Refusal, NotImported(source) + "в файле нет станций");
        return;
    }
    if (!options.route && !AutomaticRoute(setups) && HoldsNoTraverse(setups)) {
        const SideShotBook shots = GatherSideShots(setups, nullptr);
        if (!shots.Empty()) {
            ImportSideShotsOnly(window, files,
                                {source, &book, &setups, nullptr, options.tolerances, &shots});
            if (names.kind == InputVerdict::Kind::Convert) {
                window.ShowInformation(BoxRole::Notice, names.message);
            }
            return;
        }
    }
    std::optional<RawTraverse> traverse;
    try {
        traverse = FindTraverse(window, setups, source, options, routes, files.FolderPath());
    } catch (const ReductionError& error) {
        window.ShowInformation(BoxRole::Refusal, NotImported(source) + error.what());
        return;
    }
    if (!traverse) {
        return;
    }
    const SideShotBook shots = GatherSideShots(setups, &*traverse);
    const RawListingInput listing{source, &book, &setups, &*traverse, options.tolerances, &shots};
    const std::vector<std::string> failures = ToleranceFailures(*traverse, options.tolerances);
    if (!failures.empty()) {
        // Written before the question, so that the surveyor may read it
        // whatever the answer; the sheet waits for the answer.
        WriteListing(files, listing);
        ShowListing(window, files);
        if (!MayWriteDespite(window, failures, source, options.insist)) {
            return;
        }
    }
    const bool replacesASheet = UserFileIsPresent(files, kSheetFile);
    if (replacesASheet && !window.AskQuestion(kOverwriteSheetQuestion, kImportCaption)) {
        return;
    }
    if (!MayReplaceBook(window, files, shots)) {
        return;
    }
    ReplaceSheet(window, files, codePage, listing, replacesASheet);
    if (names.kind == InputVerdict::Kind::Convert) {
        window.ShowInformation(BoxRole::Notice, names.message);
    }
    if (!failures.empty()) {
        window.ShowInformation(BoxRole::Verdict,
                               "Ведомость Thdat.txt записана, хотя допуски не выполнены (см. "
                               "Thlst_raw.txt)");
    }
    ShowWarnings(window, RouteWarnings(*traverse));
}

}  // namespace vemra::rawimport
