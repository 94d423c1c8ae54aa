#include "rawimport/ImportFieldBook.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "files/FileSystem.h"
#include "rawimport/AngleRounding.h"
#include "rawimport/RawListing.h"
#include "rawimport/Route.h"
#include "sheet/NormalisedSheet.h"
#include "sheet/SheetEntry.h"
#include "sheet/SheetNormalisation.h"
#include "text/DisplayName.h"
#include "textio/InputFile.h"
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

std::string StationList(const std::vector<SetupMeans>& setups) {
    std::string list;
    for (const SetupMeans& setup : setups) {
        list += list.empty() ? "" : ", ";
        list += setup.setup->station;
    }
    return list;
}

// The route of the traverse: the user's, the file's own, or the one the
// user is asked for. Nothing when the user gave none.
std::optional<RawTraverse> FindTraverse(Window& window, const std::vector<SetupMeans>& setups,
                                        std::string_view source, const ImportOptions& options) {
    std::optional<std::string> named = options.route;
    if (!named) {
        if (const auto automatic = AutomaticRoute(setups)) {
            return BuildTraverse(setups, *automatic, true, options.tolerances);
        }
        named = window.AskText(
            "Станции в файле (по порядку): " + StationList(setups) +
                ".\nПорядок хода по файлу не определяется. Укажите пункты хода через запятую: "
                "исходный 1-й, станции (исходный 2-й, ..., исходный 3-й), исходный 4-й.",
            kImportCaption, "");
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

// Whether to go on after a failed tolerance.
bool MayWriteDespite(Window& window, const std::vector<std::string>& failures,
                     std::string_view source, Insist insist) {
    std::string list;
    for (const std::string& failure : failures) {
        list += "\n" + failure;
    }
    switch (insist) {
        case Insist::Force:
            return true;
        case Insist::Refuse:
            window.ShowInformation(BoxRole::Refusal,
                                   NotImported(source) + "допуски не выполнены:" + list +
                                       "\nЧтобы записать ведомость всё же, задайте --force.");
            return false;
        case Insist::Ask:
            break;
    }
    return window.AskQuestion(
        "Допуски не выполнены:" + list + "\nЗаписать ведомость Thdat.txt всё же?", kImportCaption);
}

void WriteSheet(FileSystem& files, const RawTraverse& traverse) {
    SafeRewrite sheet(files, std::string(kSheetFile));
    NormalisedSheetLines lines(sheet.File());
    lines.AddName(SheetName(traverse.points.front()));
    for (std::size_t i = 0; i < traverse.stations.size(); ++i) {
        const RouteStation& station = traverse.stations[i];
        const RoundedDms angle = RoundToWholeSeconds(station.angle);
        const bool closing = i + 1 == traverse.stations.size();
        lines.AddAngle({SheetName(station.name), static_cast<double>(angle.degrees),
                        static_cast<double>(angle.minutes), angle.seconds},
                       closing);
        if (!closing) {
            lines.AddLength(traverse.legs[i].length);
        }
    }
    lines.AddName(SheetName(traverse.points.back()));
    sheet.Commit();
}

void WriteListing(FileSystem& files, const RawListingInput& input) {
    SafeRewrite listing(files, std::string(kRawListingFile));
    WriteRawListing(listing.File(), input);
    listing.Commit();
}

}  // namespace

void ImportFieldBook(Window& window, FileSystem& files, std::string_view codePage,
                     fieldbook::FieldBook book, std::string_view source,
                     const ImportOptions& options) {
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
    std::optional<RawTraverse> traverse;
    try {
        traverse = FindTraverse(window, setups, source, options);
    } catch (const ReductionError& error) {
        window.ShowInformation(BoxRole::Refusal, NotImported(source) + error.what());
        return;
    }
    if (!traverse) {
        return;
    }
    const std::vector<std::string> failures = ToleranceFailures(*traverse, options.tolerances);
    if (!failures.empty() && !MayWriteDespite(window, failures, source, options.insist)) {
        return;
    }
    if (UserFileIsPresent(files, kSheetFile)) {
        if (!window.AskQuestion(kOverwriteSheetQuestion, kImportCaption)) {
            return;
        }
        BackUpSheet(files, codePage);
    }
    WriteSheet(files, *traverse);
    WriteListing(files, {source, &book, &setups, &*traverse, options.tolerances});

    const int pointCount = static_cast<int>(traverse->stations.size()) - 2;
    window.SetPointCount(pointCount);
    ShowNormalisedSheet(window, files, pointCount);
    window.SetEnabled(ControlId::Button16, true);
    window.SetLinesFromFile(ControlId::Memo3, files, kRawListingFile);
    if (names.kind == InputVerdict::Kind::Convert) {
        window.ShowInformation(BoxRole::Notice, names.message);
    }
    if (!failures.empty()) {
        window.ShowInformation(BoxRole::Verdict,
                               "Ведомость Thdat.txt записана, хотя допуски не выполнены (см. "
                               "Thlst_raw.txt)");
    }
}

}  // namespace vemra::rawimport
