#include "adjust/AdjustCommand.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "adjust/AdjustmentListing.h"
#include "catalog/CatalogFormat.h"
#include "compute/CoordinateFile.h"
#include "compute/LastComputation.h"
#include "compute/ListingTolerances.h"
#include "files/FileSystem.h"
#include "heights/HeightAdjustmentListing.h"
#include "heights/HeightSettings.h"
#include "heights/StationHeights.h"
#include "numbers/NumberSyntax.h"
#include "numbers/TypedNumber.h"
#include "sketch/SketchSvg.h"
#include "text/CodePage.h"
#include "text/Text.h"
#include "textio/OutputSet.h"
#include "textio/WorkingFiles.h"
#include "window/Dispatcher.h"
#include "window/Window.h"

namespace vemra {
namespace {

using adjust::AdjustmentFailure;
using adjust::AdjustmentReport;
using adjust::AdjustmentResult;
using adjust::AprioriAccuracy;

constexpr std::string_view kNoNewPoints =
    "В ходе нет новых точек: уравнивать нечего (все пункты хода исходные)";
constexpr std::string_view kBadAccuracy =
    "Строгое уравнивание невозможно: СКО угла должна быть больше нуля, СКО линии (мм и ppm) не "
    "меньше нуля и не обе нулевые";
constexpr std::string_view kSingular =
    "Строгое уравнивание невозможно: система нормальных уравнений вырождена (проверьте, не "
    "совпадают ли точки хода)";
constexpr std::string_view kNoConvergence =
    "Строгое уравнивание невозможно: итерации не сходятся (проверьте углы и линии ведомости)";
constexpr std::string_view kZeroOrientation =
    "Строгое уравнивание невозможно: исходные пункты 1 и 2 (или 3 и 4) совпадают, направление "
    "ориентирования не определено";

}  // namespace

std::string adjust::FailureMessage(const AdjustmentFailure& failure) {
    switch (failure.kind) {
        case AdjustmentFailure::Kind::NoNewPoints:
            return std::string(kNoNewPoints);
        case AdjustmentFailure::Kind::BadAccuracy:
            return std::string(kBadAccuracy);
        case AdjustmentFailure::Kind::ZeroLeg:
            return "Строгое уравнивание невозможно: длина линии " +
                   std::to_string(failure.leg + 1) + " хода не больше нуля";
        case AdjustmentFailure::Kind::ZeroOrientation:
            return std::string(kZeroOrientation);
        case AdjustmentFailure::Kind::NoConvergence:
            return std::string(kNoConvergence);
        case AdjustmentFailure::Kind::NoRedundancy:  // a traverse always has three
        case AdjustmentFailure::Kind::Singular:
            break;
    }
    return std::string(kSingular);
}

namespace {

// An a priori accuracy: the console's option when given, else the default.
// A text that is not a number is the conversion error, as in an edit.
double OptionOr(const Window& window, std::string_view name, double fallback) {
    const std::optional<std::string> text = window.Option(name);
    if (!text) {
        return fallback;
    }
    return static_cast<double>(NumberFromEdit(*text, window.Separators()));
}

}  // namespace

AprioriAccuracy adjust::WindowAccuracy(const Window& window) {
    AprioriAccuracy accuracy;
    if (window.Option(adjust::kSigmaAngleOption)) {
        accuracy.angleSeconds = OptionOr(window, adjust::kSigmaAngleOption, 0.0);
    } else {
        accuracy.angleSeconds = static_cast<double>(listing::ReadAngleTolerance(window) / 2.0L);
    }
    accuracy.lengthMm = OptionOr(window, adjust::kSigmaLengthOption, adjust::kDefaultLengthMm);
    accuracy.lengthPpm = OptionOr(window, adjust::kSigmaPpmOption, adjust::kDefaultLengthPpm);
    return accuracy;
}

namespace {

// The traverse of the last computation, read once as the computation read
// it. Nothing when a refusal was shown.
std::optional<AdjustmentReport> ReadTraverse(Window& window, FileSystem& files) {
    std::optional<LastComputation> last = ReadLastComputation(window, files);
    if (!last) {
        return std::nullopt;
    }
    AdjustmentReport report;
    report.control = last->control;
    adjust::ControlledTraverse& traverse = report.traverse;
    traverse.measured = std::move(last->traverse);
    traverse.first = {report.control[0].x, report.control[0].y};
    traverse.second = {report.control[1].x, report.control[1].y};
    traverse.third = {report.control[2].x, report.control[2].y};
    traverse.fourth = {report.control[3].x, report.control[3].y};
    return report;
}

// The sketch of the approximate adjustment, its new points moved to the
// adjusted positions and each with its error ellipse.
TraverseSketch SketchOf(const Window& window, const AdjustmentReport& report,
                        const adjust::ApproximateAdjustment& approximate) {
    TraverseSketch sketch;
    sketch.control = report.control;
    const AdjustmentResult& r = report.result;
    for (std::size_t j = 0; j < r.points.size(); ++j) {
        sketch.newPoints.push_back(
            {report.network.points[j + 2].name, r.points[j].x, r.points[j].y});
        const adjust::PointAccuracy& a = r.accuracy[j];
        sketch.ellipses.push_back({a.semiMajor, a.semiMinor, a.majorBearing});
    }
    sketch.misclosures = listing::SketchMisclosuresOf(
        approximate.angularMisclosure, approximate.correction,
        static_cast<int>(report.traverse.measured.angles.size()), listing::ReadTolerances(window));
    return sketch;
}

// The heights line of the traverse: control point 2, the new points and
// control point 3 by their trimmed names, with the legs' lengths.
heights::SystemLineInput HeightLineOf(const MeasuredTraverse& traverse) {
    heights::SystemLineInput line{traverse.sheet, {}, traverse.lengths};
    for (std::size_t k = 0; k < traverse.StationCount(); ++k) {
        line.stations.push_back(Trim(traverse.Station(k)));
    }
    return line;
}

// The heights of the traverse by least squares, when "Thprv.txt" is there.
struct TraverseHeights {
    heights::AdjustedStationHeights adjusted;
    heights::SystemLineInput line;
    heights::HeightMethod method = heights::HeightMethod::Trigonometric;
};

TraverseHeights AdjustTraverseHeights(FileSystem& files, std::string_view codePage,
                                      const AdjustmentReport& report,
                                      const heights::HeightSettings& settings) {
    TraverseHeights result{{}, HeightLineOf(report.traverse.measured), settings.method};
    const heights::KnownHeights known{{report.control[1].name, report.control[1].h},
                                      {report.control[2].name, report.control[2].h}};
    result.adjusted = heights::AdjustStationHeights(files, codePage, {result.line}, known,
                                                    settings.method, settings.tolerances);
    return result;
}

// The listing, the coordinates and the sketch, replaced together.
void WriteFiles(FileSystem& files, const AdjustmentReport& report, const TraverseSketch& sketch,
                const TraverseHeights& heights) {
    OutputSet outputs(files);
    TextFile& listing = outputs.Add(std::string(kRigorousListingFile), 1 << 16);
    adjust::WriteAdjustmentListing(listing, report);
    const heights::AdjustedStationHeights& h = heights.adjusted;
    if (h.adjustment) {
        heights::WriteHeightAdjustment(listing, *h.adjustment, {heights.line}, heights.method,
                                       h.lines);
    } else if (h.sheetFound) {
        heights::WriteHeightRefusal(listing, h.message);
    }
    TextFile& coordinates = outputs.Add(std::string(kRigorousCoordinateFile), 1 << 16);
    coordinates::WriteCountLine(coordinates, static_cast<int>(report.result.points.size()));
    for (std::size_t j = 0; j < report.result.points.size(); ++j) {
        const std::string& field = report.traverse.measured.Station(j + 1);
        const auto height = h.heights.find(Trim(field));
        const GridPoint& p = report.result.points[j];
        WriteEntryRecord(
            coordinates,
            ControlPoint{field, p.x, p.y, height == h.heights.end() ? 0.0 : height->second});
    }
    WriteSketch(outputs.Add(std::string(kRigorousSketchFile), 1 << 16), sketch);
    outputs.Commit();
}

}  // namespace

void MenuItem4Click(Window& window, FileSystem& files) {
    MenuItem4Click(window, files, SystemCodePage());
}

void MenuItem4Click(Window& window, FileSystem& files, std::string_view codePage) {
    // The heights' settings first, as the accuracies: a value that is not
    // one is refused before any file is read.
    const auto settings = heights::HeightSettingsOf(window);
    if (const auto* refusal = std::get_if<std::string>(&settings)) {
        window.ShowInformation(BoxRole::Refusal, *refusal);
        return;
    }
    std::optional<AdjustmentReport> report = ReadTraverse(window, files);
    if (!report) {
        return;
    }
    if (report->traverse.measured.InnerCount() == 0) {
        window.ShowInformation(BoxRole::Notice, kNoNewPoints);
        return;
    }
    report->accuracy = adjust::WindowAccuracy(window);
    // The approximate adjustment, once: the rigorous one starts from its
    // points, and the listing prints its differences from them.
    const adjust::ApproximateAdjustment approximate =
        adjust::ApproximateCoordinates(report->traverse);
    report->network = adjust::TraverseNetwork(report->traverse, approximate.points);
    auto outcome = adjust::AdjustTraverse(report->traverse, report->network, report->accuracy);
    if (const auto* failure = std::get_if<AdjustmentFailure>(&outcome)) {
        window.ShowInformation(BoxRole::Refusal, adjust::FailureMessage(*failure));
        return;
    }
    report->result = std::move(std::get<AdjustmentResult>(outcome));
    const TraverseHeights heights = AdjustTraverseHeights(
        files, codePage, *report, std::get<heights::HeightSettings>(settings));
    WriteFiles(files, *report, SketchOf(window, *report, approximate), heights);
    window.SetLinesFromFile(ControlId::Memo3, files, kRigorousListingFile);
    if (!heights.adjusted.message.empty()) {
        window.ShowInformation(BoxRole::Notice, heights.adjusted.message);
    }

    const AdjustmentResult& r = report->result;
    if (!r.test.passes) {
        window.ShowInformation(BoxRole::Verdict, adjust::kGlobalTestFailed);
    }
    if (r.suspect) {
        window.ShowInformation(BoxRole::Verdict, std::string(adjust::kBlunderSuspected) +
                                                     " Подозревается " +
                                                     adjust::SuspectName(*report));
    }
    if (heights.adjusted.adjustment && !heights.adjusted.adjustment->testPasses) {
        window.ShowInformation(BoxRole::Verdict, heights::kHeightTestFailed);
    }
}

void RegisterAdjustCommands(Dispatcher& dispatcher, Window& window, FileSystem& files) {
    RegisterAdjustCommands(dispatcher, window, files, SystemCodePage());
}

void RegisterAdjustCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                            std::string codePage) {
    dispatcher.Bind(ControlId::MenuItem4, [&window, &files, codePage = std::move(codePage)] {
        MenuItem4Click(window, files, codePage);
    });
}

}  // namespace vemra
