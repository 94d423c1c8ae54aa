#include "system/SystemAdjust.h"

#include <algorithm>
#include <variant>

#include "adjust/AdjustCommand.h"
#include "adjust/AdjustmentListing.h"
#include "catalog/CatalogFormat.h"
#include "compute/CoordinateFile.h"
#include "compute/ListingTolerances.h"
#include "heights/HeightAdjustmentListing.h"
#include "heights/HeightSettings.h"
#include "numbers/NumberFormat.h"
#include "system/JunctionMethod.h"
#include "system/SystemCommand.h"
#include "system/SystemReading.h"
#include "system/SystemSketch.h"
#include "text/CodePage.h"
#include "textio/OutputSet.h"
#include "window/Dispatcher.h"
#include "window/Window.h"

namespace vemra {
namespace tsys {
namespace {

using adjust::AdjustmentFailure;
using adjust::AdjustmentResult;
using adjust::ObservationResult;

// A name in the 8 bytes of a name field, as "Vemra.txt" and the listing
// write it.
std::string NameField(const std::string& name) {
    std::string field = name;
    if (field.size() < 8) {
        field.append(8 - field.size(), ' ');
    }
    return field;
}

// The traverse that holds an observation: the last whose first angle (or
// length) is not beyond it.
std::size_t TraverseOf(const SystemAdjustmentReport& report, const ObservationResult& obs) {
    const auto& spans = report.network.traverses;
    const bool angle = obs.kind == ObservationResult::Kind::Angle;
    const auto after = std::upper_bound(spans.begin(), spans.end(), obs.index,
                                        [angle](std::size_t index, const SystemNetwork::Span& s) {
                                            return index < (angle ? s.firstAngle : s.firstLength);
                                        });
    return static_cast<std::size_t>(after - spans.begin()) - 1;
}

std::string TraverseTitle(const SystemAdjustmentReport& report, std::size_t t) {
    return "ход " + std::to_string(t + 1) + ", " + report.system.traverses[t].sheet;
}

void WriteHead(TextFile& file, const SystemAdjustmentReport& report) {
    file.WriteText(kSystemAdjustListingTitle, 90);
    file.EndLine();
    adjust::Separator(file);
    adjust::Line(file, "Ходов " + std::to_string(report.system.traverses.size()) +
                           ", узловых точек " + std::to_string(report.system.junctions.size()) +
                           ", новых точек " + std::to_string(report.result.points.size()) +
                           "; допуск угла mb = " + FormatFixed(report.angleTolerance, 1) + " сек.");
    adjust::Line(file, "Исходные пункты (неподвижны):");
    for (const ControlPoint& p : report.system.control) {
        file.WriteText("исх", 8);
        file.WriteText(p.name, 10);
        file.WriteNumber(p.x, 14, 3);
        file.WriteNumber(p.y, 14, 3);
        file.EndLine();
    }
    adjust::WriteCounts(file, report.accuracy, report.network.network.angles.size(),
                        report.network.network.lengths.size(), report.result);
}

// The names of the points of the network's angle i and of its length i, as
// the network names its points.
const std::string& AngleStation(const SystemAdjustmentReport& report, std::size_t i) {
    const adjust::Network& network = report.network.network;
    return network.points[static_cast<std::size_t>(network.angles[i].station)].name;
}

std::string LegEnds(const SystemAdjustmentReport& report, std::size_t i) {
    const adjust::Network& network = report.network.network;
    const adjust::LengthObservation& length = network.lengths[i];
    return network.points[static_cast<std::size_t>(length.from)].name + " - " +
           network.points[static_cast<std::size_t>(length.to)].name;
}

void WriteTraverse(TextFile& file, const SystemAdjustmentReport& report, std::size_t t) {
    const MeasuredTraverse& traverse = report.system.traverses[t];
    const SystemNetwork::Span& span = report.network.traverses[t];
    const auto& obs = report.result.observations;
    const std::size_t angleCount = report.network.network.angles.size();
    const std::string title = "Ход " + std::to_string(t + 1) + " (" + traverse.sheet + "): ";
    adjust::Heading(file, title + "поправки в измеренные углы", adjust::kAngleHeader);
    for (std::size_t k = 0; k < traverse.angles.size(); ++k) {
        const std::size_t i = span.firstAngle + k;
        adjust::WriteAngleLine(file, AngleStation(report, i), traverse.angles[k], obs[i],
                               report.result.suspect == i);
    }
    adjust::Separator(file);
    adjust::Heading(file, title + "поправки в измеренные линии", adjust::kLengthHeader);
    for (std::size_t k = 0; k < traverse.lengths.size(); ++k) {
        const std::size_t length = span.firstLength + k;
        const adjust::LengthObservation& ends = report.network.network.lengths[length];
        const auto& points = report.network.network.points;
        const std::size_t i = angleCount + length;
        adjust::WriteLengthLine(file, points[static_cast<std::size_t>(ends.from)].name,
                                points[static_cast<std::size_t>(ends.to)].name, traverse.lengths[k],
                                obs[i], report.result.suspect == i);
    }
    adjust::Separator(file);
}

// The free points' names in the order of the result.
std::vector<std::string> FreeNames(const SystemNetwork& network) {
    std::vector<std::string> names;
    for (const adjust::NetworkPoint& p : network.network.points) {
        if (!p.fixed) {
            names.push_back(p.name);
        }
    }
    return names;
}

void WritePoints(TextFile& file, const SystemAdjustmentReport& report) {
    // The traverse's columns, the differences from the junction-point
    // method in place of those from the approximate adjustment; without
    // them when that method does not take the system.
    const std::vector<GridPoint>* junctionMethod =
        std::get_if<std::vector<GridPoint>>(&report.junctionMethod);
    const std::string_view header =
        junctionMethod ? adjust::kPointHeader
                       : adjust::kPointHeader.substr(0, adjust::kPointHeader.find("| dX") + 1);
    adjust::Heading(file, "Уравненные координаты и их точность", header);
    const AdjustmentResult& r = report.result;
    const std::vector<std::string> names = FreeNames(report.network);
    const auto& junctions = report.system.junctions;
    for (std::size_t j = 0; j < r.points.size(); ++j) {
        adjust::WritePointColumns(file, NameField(names[j]), r.points[j], r.accuracy[j]);
        if (junctionMethod && j < junctionMethod->size()) {
            adjust::WriteDifferenceColumns(file, r.points[j], (*junctionMethod)[j]);
        }
        if (std::find(junctions.begin(), junctions.end(), names[j]) != junctions.end()) {
            file.WriteText("  узловая");
        }
        file.EndLine();
    }
    adjust::Separator(file);
    if (junctionMethod) {
        adjust::Line(file, std::string(adjust::kPointLegend) + ";");
        adjust::Line(file,
                     "dX, dY - уравненные МНК минус уравненные по способу узловых точек "
                     "(Thlst_sys.txt, Vemra_sys.txt)");
    } else {
        adjust::Line(file, std::string(adjust::kPointLegend) + ".");
        adjust::Line(file,
                     "Разностей со способом узловых точек нет: этим способом система не "
                     "уравнивается:");
        adjust::Line(file, std::get<SystemRefusal>(report.junctionMethod).message);
    }
}

std::string SuspectName(const SystemAdjustmentReport& report) {
    if (!report.result.suspect) {
        return {};
    }
    return SystemObservationName(report, report.result.observations[*report.result.suspect]);
}

std::string FailureMessage(const TraverseSystem& system, const SystemNetwork& network,
                           const AdjustmentFailure& failure) {
    using Kind = AdjustmentFailure::Kind;
    const auto traverseOf = [&network](std::size_t index, bool angle) {
        std::size_t t = 0;
        while (t + 1 < network.traverses.size() &&
               (angle ? network.traverses[t + 1].firstAngle
                      : network.traverses[t + 1].firstLength) <= index) {
            ++t;
        }
        return t;
    };
    switch (failure.kind) {
        case Kind::ZeroLeg: {
            const std::size_t t = traverseOf(failure.leg, false);
            return "Строгое уравнивание системы невозможно: длина линии " +
                   std::to_string(failure.leg - network.traverses[t].firstLength + 1) + " хода " +
                   system.traverses[t].sheet + " не больше нуля";
        }
        case Kind::ZeroOrientation: {
            const std::size_t t = traverseOf(failure.leg, true);
            return "Строгое уравнивание системы невозможно: в ходе " + system.traverses[t].sheet +
                   " угол в точке " +
                   system.traverses[t].names[failure.leg - network.traverses[t].firstAngle + 1] +
                   " измерен на совпадающую точку, направление не определено";
        }
        case Kind::NoRedundancy:
            return "Строгое уравнивание системы невозможно: измерений не больше, чем неизвестных "
                   "(нет избыточных измерений)";
        default:
            return adjust::FailureMessage(failure);
    }
}

std::string NetworkFailureMessage(const SystemNetworkFailure& failure) {
    using Kind = SystemNetworkFailure::Kind;
    switch (failure.kind) {
        case Kind::Malformed:
            return "Строгое уравнивание системы невозможно: в ходе " + failure.sheet +
                   " число точек, углов и линий не согласовано";
        case Kind::UnknownPoint:
            return "Строгое уравнивание системы невозможно: точка " + failure.point + " хода " +
                   failure.sheet + " не исходная и не новая";
        case Kind::Undetermined:
            break;
    }
    return "Строгое уравнивание системы невозможно: координаты точки " + failure.point +
           " не передаются ни одним ходом (нет хода, начатого на точке с известными координатами "
           "и ориентированием, который бы её проходил)";
}

// The listing, the coordinates and the sketch, replaced together.
void WriteFiles(FileSystem& files, const SystemAdjustmentReport& report) {
    OutputSet outputs(files);
    WriteSystemAdjustmentListing(outputs.Add(std::string(kSystemAdjustListingFile), 1 << 16),
                                 report);
    TextFile& coordinates = outputs.Add(std::string(kSystemAdjustCoordinateFile), 1 << 16);
    const std::vector<std::string> names = FreeNames(report.network);
    coordinates::WriteCountLine(coordinates, static_cast<int>(names.size()));
    const auto& heights = report.heights.heights;
    for (std::size_t j = 0; j < names.size(); ++j) {
        const auto height = heights.find(names[j]);
        const GridPoint& p = report.result.points[j];
        WriteEntryRecord(coordinates, ControlPoint{NameField(names[j]), p.x, p.y,
                                                   height == heights.end() ? 0.0 : height->second});
    }
    WriteSystemSketch(outputs.Add(std::string(kSystemAdjustSketchFile), 1 << 16),
                      RigorousSketch(report.system, report.result));
    outputs.Commit();
}

}  // namespace

std::string SystemObservationName(const SystemAdjustmentReport& report,
                                  const ObservationResult& observation) {
    const std::size_t t = TraverseOf(report, observation);
    if (observation.kind == ObservationResult::Kind::Angle) {
        return "угол в точке " + AngleStation(report, observation.index) + " (" +
               TraverseTitle(report, t) + ")";
    }
    return "линия " + LegEnds(report, observation.index) + " (" + TraverseTitle(report, t) + ")";
}

void WriteSystemAdjustmentListing(TextFile& file, const SystemAdjustmentReport& report) {
    WriteHead(file, report);
    for (std::size_t t = 0; t < report.system.traverses.size(); ++t) {
        WriteTraverse(file, report, t);
    }
    WritePoints(file, report);
    const std::vector<std::string> names = FreeNames(report.network);
    adjust::WriteAssessment(file, report.result, names[report.result.weakestPoint],
                            SuspectName(report));
    if (report.heights.adjustment) {
        heights::WriteHeightAdjustment(file, *report.heights.adjustment, report.heightLines,
                                       report.heightMethod, report.heights.lines);
    } else if (report.heights.sheetFound) {
        heights::WriteHeightRefusal(file, report.heights.message);
    }
}

bool WriteSystemAdjustment(Window& window, FileSystem& files, const TraverseSystem& system,
                           const adjust::AprioriAccuracy& accuracy, double mb) {
    return WriteSystemAdjustment(window, files, system, accuracy, mb, SystemCodePage(),
                                 heights::HeightSettings{});
}

bool WriteSystemAdjustment(Window& window, FileSystem& files, const TraverseSystem& system,
                           const adjust::AprioriAccuracy& accuracy, double mb,
                           std::string_view codePage, const heights::HeightSettings& settings) {
    const heights::HeightMethod method = settings.method;
    // The junction-point method, for the listing's differences only, runs
    // beside the rigorous adjustment.
    ApproximationBeside approximation(system);
    auto built = BuildSystemNetwork(system);
    if (const auto* failure = std::get_if<SystemNetworkFailure>(&built)) {
        window.ShowInformation(BoxRole::Refusal, NetworkFailureMessage(*failure));
        return false;
    }
    const SystemNetwork& network = std::get<SystemNetwork>(built);
    auto outcome = adjust::AdjustNetwork(network.network, accuracy);
    if (const auto* failure = std::get_if<AdjustmentFailure>(&outcome)) {
        window.ShowInformation(BoxRole::Refusal, FailureMessage(system, network, *failure));
        return false;
    }
    const AdjustmentResult& result = std::get<AdjustmentResult>(outcome);
    const std::vector<heights::SystemLineInput> lines = HeightLinesOf(system);
    const heights::AdjustedStationHeights adjustedHeights = heights::AdjustStationHeights(
        files, codePage, lines, KnownHeightsOf(system), method, settings.tolerances);
    const SystemAdjustmentReport report{
        system,          network, accuracy, mb, result, approximation.Take(),
        adjustedHeights, lines,   method};
    WriteFiles(files, report);
    window.SetLinesFromFile(ControlId::Memo3, files, kSystemAdjustListingFile);
    if (!adjustedHeights.message.empty()) {
        window.ShowInformation(BoxRole::Notice, adjustedHeights.message);
    }
    if (!result.test.passes) {
        window.ShowInformation(BoxRole::Verdict, adjust::kGlobalTestFailed);
    }
    if (result.suspect) {
        window.ShowInformation(BoxRole::Verdict, std::string(adjust::kBlunderSuspected) +
                                                     " Подозревается " + SuspectName(report));
    }
    if (adjustedHeights.adjustment && !adjustedHeights.adjustment->testPasses) {
        window.ShowInformation(BoxRole::Verdict, heights::kHeightTestFailed);
    }
    return true;
}

}  // namespace tsys

void MenuItem7Click(Window& window, FileSystem& files, std::string_view codePage) {
    // The accuracies first: a typed number that is not one is the conversion
    // error before any file is read, as in the traverse's adjustment.
    const adjust::AprioriAccuracy accuracy = adjust::WindowAccuracy(window);
    const double mb = static_cast<double>(listing::ReadAngleTolerance(window));
    const auto settings = heights::HeightSettingsOf(window);
    if (const auto* refusal = std::get_if<std::string>(&settings)) {
        window.ShowInformation(BoxRole::Refusal, *refusal);
        return;
    }
    const std::optional<tsys::TraverseSystem> system =
        tsys::ReadTraverseSystem(window, files, codePage);
    if (!system) {
        return;
    }
    tsys::WriteSystemAdjustment(window, files, *system, accuracy, mb, codePage,
                                std::get<heights::HeightSettings>(settings));
}

void RegisterSystemAdjustCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                                  std::string codePage) {
    dispatcher.Bind(ControlId::MenuItem7, [&window, &files, codePage = std::move(codePage)] {
        MenuItem7Click(window, files, codePage);
    });
}

}  // namespace vemra
