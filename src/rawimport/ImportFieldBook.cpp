#include "rawimport/ImportFieldBook.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "files/FileBytes.h"
#include "files/FileSystem.h"
#include "rawimport/AngleRounding.h"
#include "rawimport/HeightSheetLines.h"
#include "rawimport/RawListing.h"
#include "rawimport/Route.h"
#include "rawimport/SheetFileName.h"
#include "rawimport/SideShots.h"
#include "sheet/NormalisedSheet.h"
#include "sheet/SheetEntry.h"
#include "sheet/SheetNormalisation.h"
#include "text/DisplayName.h"
#include "text/Text.h"
#include "textio/InputFile.h"
#include "textio/OutputSet.h"
#include "textio/SafeFileCopy.h"
#include "textio/SafeRewrite.h"
#include "textio/WorkingFiles.h"
#include "window/Window.h"

namespace vemra::rawimport {
namespace {

using fieldbook::FieldBook;

std::string NotImported(std::string_view source) {
    return "Измерения из файла " + std::string(source) + " не перенесены в ведомость: ";
}

// The texts of the book laid out at their lines, so that the verdict on
// their encoding names the line of the file: its point names, or its
// readings' codes.
std::vector<std::string> BookLines(const FieldBook& book, bool codes) {
    std::vector<std::string> lines;
    const auto place = [&lines](std::size_t line, const std::string& text) {
        const std::size_t index = line > 0 ? line - 1 : 0;
        if (lines.size() <= index) {
            lines.resize(index + 1);
        }
        lines[index] += text;
        lines[index] += ' ';
    };
    for (const fieldbook::RawSetup& setup : book.setups) {
        if (!codes) {
            place(setup.line, setup.station);
            if (setup.backsight) {
                place(setup.line, *setup.backsight);
            }
        }
        for (const fieldbook::RawReading& reading : setup.readings) {
            if (!codes) {
                place(reading.line, reading.target);
            } else if (reading.code) {
                place(reading.line, *reading.code);
            }
        }
    }
    return lines;
}

// The readings' codes decoded as `decoding` reads the file; or, when
// `decoding` is none, dropped.
void DecodeCodes(FieldBook& book, const InputDecoding* decoding) {
    for (fieldbook::RawSetup& setup : book.setups) {
        for (fieldbook::RawReading& reading : setup.readings) {
            if (reading.code) {
                reading.code = decoding != nullptr
                                   ? std::optional<std::string>(decoding->Decode(*reading.code))
                                   : std::nullopt;
            }
        }
    }
}

// The point names of the book judged at their lines and converted when they
// are in the code page; the codes with them, in the names' code page. When
// the names are UTF-8 the codes are judged on their own: converted from the
// code page where they are in it, and where they are in neither, left out
// of the import (a code is a description, which never refuses the points),
// `codesNotice` then saying so.
InputVerdict ConvertNames(FieldBook& book, std::string_view source, std::string_view codePage,
                          std::string& codesNotice) {
    InputVerdict verdict = JudgeInputLines(source, BookLines(book, false), codePage);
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
        DecodeCodes(book, &verdict.decoding);
    } else if (verdict.kind == InputVerdict::Kind::Utf8) {
        const InputVerdict codes = JudgeInputLines(source, BookLines(book, true), codePage);
        if (codes.kind == InputVerdict::Kind::Convert) {
            DecodeCodes(book, &codes.decoding);
        } else if (codes.kind == InputVerdict::Kind::Refuse) {
            DecodeCodes(book, nullptr);
            codesNotice = "Коды точек не перенесены в Thpik.txt: " + codes.message;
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
                     std::string_view source, Insist insist, std::string_view sheet) {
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
        "Допуски не выполнены" + list + "\nЗаписать ведомость " + std::string(sheet) + " всё же?",
        kImportCaption);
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
void ShowWarnings(Window& window, const std::vector<std::string>& warnings,
                  std::string_view sheet) {
    if (warnings.empty()) {
        return;
    }
    std::string text = "Ведомость " + std::string(sheet) + " записана с предупреждениями (см. " +
                       std::string(kRawListingFile) + "):";
    for (const std::string& warning : warnings) {
        text += "\n" + warning;
    }
    window.ShowInformation(BoxRole::Notice, text + ".");
}

void ShowListing(Window& window, FileSystem& files) {
    window.SetLinesFromFile(ControlId::Memo3, files, kRawListingFile);
}

// The new bytes of "Thprv.txt" with the legs' height differences, when they
// change it; "Thprv.bak" keeps the old file when there was one.
struct HeightSheetUpdate {
    std::string bytes;
    bool replacesAFile = false;
};

// The height sheet with the legs of the route merged in: nothing when no leg
// has a height difference or the file would stay as it is; the refusal when
// the old file cannot take them.
std::variant<std::optional<HeightSheetUpdate>, std::string> PrepareHeightSheet(
    FileSystem& files, const std::vector<LegHeights>& legs) {
    std::vector<std::string> lines;
    for (const LegHeights& leg : legs) {
        if (std::optional<std::string> line = HeightSheetLine(leg)) {
            lines.push_back(std::move(*line));
        }
    }
    if (lines.empty()) {
        return std::optional<HeightSheetUpdate>();
    }
    std::optional<std::string> old;
    if (UserFileIsPresent(files, kHeightSheetFile)) {
        old = ReadAllBytes(files, kHeightSheetFile);
    }
    std::variant<std::string, std::string> merged = MergeHeightSheet(old, lines);
    if (merged.index() == 1) {
        return std::get<1>(std::move(merged));
    }
    if (old && *old == std::get<0>(merged)) {
        return std::optional<HeightSheetUpdate>();
    }
    return std::optional<HeightSheetUpdate>(
        HeightSheetUpdate{std::get<0>(std::move(merged)), old.has_value()});
}

// The sheet, its protocol and the height sheet replaced together (the
// protocol written before a tolerance question comes out the same); the old
// sheet and height sheet backed up only once all are written, so a failure
// leaves the backups too. Then the window shows the new sheet, when it is
// the compute's, and the protocol.
void ReplaceSheet(Window& window, FileSystem& files, std::string_view codePage,
                  const RawListingInput& listing, bool replacesASheet,
                  const std::optional<HeightSheetUpdate>& heights) {
    const RawTraverse& traverse = *listing.traverse;
    const bool computeSheet = listing.sheet == kSheetFile;
    OutputSet outputs(files);
    WriteSheet(outputs.Add(std::string(listing.sheet)), traverse);
    WriteRawListing(outputs.Add(std::string(kRawListingFile)), listing);
    if (heights) {
        outputs.Add(std::string(kHeightSheetFile)).WriteText(heights->bytes);
    }
    WriteSideShots(outputs, listing);
    if (replacesASheet) {
        if (computeSheet) {
            BackUpSheet(files, codePage);
        } else {
            SafeCopyFileWithTime(files, listing.sheet, SheetBackupName(listing.sheet));
        }
    }
    if (heights && heights->replacesAFile) {
        SafeCopyFileWithTime(files, kHeightSheetFile, kHeightSheetBackupFile);
    }
    outputs.Commit();

    if (computeSheet) {
        const int pointCount = static_cast<int>(traverse.stations.size()) - 2;
        window.SetPointCount(pointCount);
        ShowNormalisedSheet(window, files, pointCount);
        window.SetEnabled(ControlId::Button16, true);
    }
    ShowListing(window, files);
}

// The question before an existing sheet is replaced: the entry's own for
// "Thdat.txt", the same words for another sheet.
std::string OverwriteQuestion(std::string_view sheet) {
    if (sheet == kSheetFile) {
        return std::string(kOverwriteSheetQuestion);
    }
    return "В каталоге уже есть файл " + std::string(sheet) + " Перезаписать?";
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
    if (const std::optional<std::string> refusal = SheetFileNameRefusal(options.sheet)) {
        window.ShowInformation(BoxRole::Refusal, NotImported(source) + *refusal);
        return;
    }
    std::string codesNotice;
    const InputVerdict names = ConvertNames(book, source, codePage, codesNotice);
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
            RawListingInput listing{source, &book, &setups, nullptr, options.tolerances};
            listing.sideShots = &shots;
            ImportSideShotsOnly(window, files, listing);
            if (names.kind == InputVerdict::Kind::Convert) {
                window.ShowInformation(BoxRole::Notice, names.message);
            }
            if (!codesNotice.empty()) {
                window.ShowInformation(BoxRole::Notice, codesNotice);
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
    const std::vector<LegHeights> heights = ReduceLegHeights(*traverse, options.heights);
    const SideShotBook shots = GatherSideShots(setups, &*traverse);
    const RawListingInput listing{
        source,        &book,    &setups,         &*traverse, options.tolerances,
        options.sheet, &heights, options.heights, &shots};
    const std::vector<std::string> failures = ToleranceFailures(*traverse, options.tolerances);
    if (!failures.empty()) {
        // Written before the question, so that the surveyor may read it
        // whatever the answer; the sheet waits for the answer.
        WriteListing(files, listing);
        ShowListing(window, files);
        if (!MayWriteDespite(window, failures, source, options.insist, options.sheet)) {
            return;
        }
    }
    auto heightSheet = PrepareHeightSheet(files, heights);
    if (heightSheet.index() == 1) {
        window.ShowInformation(BoxRole::Refusal, NotImported(source) + std::get<1>(heightSheet));
        return;
    }
    const bool replacesASheet = UserFileIsPresent(files, options.sheet);
    if (replacesASheet && !window.AskQuestion(OverwriteQuestion(options.sheet), kImportCaption)) {
        return;
    }
    if (!MayReplaceBook(window, files, shots)) {
        return;
    }
    ReplaceSheet(window, files, codePage, listing, replacesASheet, std::get<0>(heightSheet));
    if (names.kind == InputVerdict::Kind::Convert) {
        window.ShowInformation(BoxRole::Notice, names.message);
    }
    if (!codesNotice.empty()) {
        window.ShowInformation(BoxRole::Notice, codesNotice);
    }
    if (!failures.empty()) {
        window.ShowInformation(BoxRole::Verdict, "Ведомость " + options.sheet +
                                                     " записана, хотя допуски не выполнены (см. "
                                                     "Thlst_raw.txt)");
    }
    ShowWarnings(window, RouteWarnings(*traverse), options.sheet);
}

}  // namespace vemra::rawimport
