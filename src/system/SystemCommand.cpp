#include "system/SystemCommand.h"

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "catalog/CatalogFormat.h"
#include "compute/CoordinateFile.h"
#include "compute/Listing.h"
#include "compute/ListingTolerances.h"
#include "heights/HeightListing.h"
#include "heights/HeightSettings.h"
#include "heights/StationHeights.h"
#include "numbers/NumberFormat.h"
#include "system/JunctionMethod.h"
#include "system/SystemReading.h"
#include "system/SystemSketch.h"
#include "text/CodePage.h"
#include "textio/ListingLines.h"
#include "textio/OutputSet.h"
#include "textio/TextFile.h"
#include "textio/WorkingFiles.h"
#include "window/Dispatcher.h"
#include "window/Window.h"

namespace vemra {
namespace {

using tsys::JunctionSolution;
using tsys::TraverseSystem;

constexpr std::string_view kTitle = "Система ходов Thsys.txt: уравнивание по способу узловых точек";
constexpr std::string_view kTableHeader =
    " Лист                ДирУ(ГГММСС)   n   вес 1/n        X, м          Y, м     [S], м  "
    "1000/[S]";
constexpr int kSheetColumn = 20;

using listing::Tolerances;

// A bearing to a tenth of a second, as degrees, minutes and seconds.
void WriteBearing(TextFile& file, double degrees) {
    const long long tenths = std::llround(degrees * 36000.0) % (360LL * 36000LL);
    file.WriteInteger(tenths / 36000, 4);
    file.WriteInteger(tenths % 36000 / 600, 3);
    file.WriteNumber(static_cast<double>(tenths % 600) / 10.0, 5, 1);
}

void WriteSheetColumn(TextFile& file, std::string_view text) {
    file.WriteText(" ");
    file.WriteText(text);
    // Padded by letters, so that a Cyrillic name keeps the columns.
    std::size_t letters = 0;
    for (const char c : text) {
        letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    for (std::size_t i = letters; i < kSheetColumn; ++i) {
        file.WriteText(" ");
    }
}

// The table of the traverses, before the junctions and the listings: per
// traverse its angles n, its length [S], the angular misclosure fb against
// its tolerance in seconds, f(abs) and 1 : N of the correction section (as
// its summary prints them), and the verdict of both checks.
constexpr std::string_view kTraverseTableHeader =
    " Ход Лист                   n     [S], м   fb, сек  доп., сек  f(abs), м    1 : N  Вывод";

std::string_view TraverseVerdict(bool anglesOut, bool linesOut) {
    if (anglesOut && linesOut) {
        return "углы и линии не в допуске";
    }
    if (anglesOut) {
        return "углы не в допуске";
    }
    return linesOut ? "линии не в допуске" : "в допуске";
}

void WriteTraverseTable(TextFile& file, const TraverseSystem& system,
                        const JunctionSolution& solution, const Tolerances& tolerances) {
    WriteTextLine(file, kTraverseTableHeader);
    for (std::size_t t = 0; t < system.traverses.size(); ++t) {
        const MeasuredTraverse& traverse = system.traverses[t];
        const AdjustedTraverse& adjusted = solution.traverses[t];
        const PassClosure& closure = adjusted.passes[1].closure;
        const int angleCount = static_cast<int>(traverse.angles.size());
        const double tolerance =
            AngularTolerance(static_cast<double>(tolerances.angleSeconds), angleCount);
        file.WriteInteger(static_cast<long long>(t + 1), 4);
        WriteSheetColumn(file, traverse.sheet);
        file.WriteInteger(angleCount, 4);
        file.WriteNumber(closure.perimeter, 11, 3);
        file.WriteNumber(3600.0 * adjusted.angularMisclosure, 10, 1);
        file.WriteNumber(3600.0 * tolerance, 11, 1);
        file.WriteNumber(closure.truncatedMisclosure, 11, 3);
        // Closed within a millimetre: no finite 1 : N, as in the summary.
        if (closure.truncatedMisclosure != 0.0) {
            file.WriteNumber(closure.perimeter / closure.truncatedMisclosure, 9, 0);
        } else {
            file.WriteText("", 9);
        }
        file.WriteText("  ");
        WriteTextLine(file, TraverseVerdict(std::abs(adjusted.angularMisclosure) > tolerance,
                                            closure.absoluteMisclosure >
                                                static_cast<double>(tolerances.absolute)));
    }
}

// The junction table: per junction, each traverse's values and weights,
// then the means.
void WriteJunctionTable(TextFile& file, const TraverseSystem& system,
                        const JunctionSolution& solution, const Tolerances& tolerances) {
    WriteTextLine(file, kTitle);
    file.WriteText("Ходов: ");
    file.WriteInteger(static_cast<long long>(system.traverses.size()));
    file.WriteText(", узловых точек: ");
    file.WriteInteger(static_cast<long long>(system.junctions.size()));
    file.WriteText(", приближений: ");
    file.WriteInteger(solution.sweeps);
    file.EndLine();
    file.EndLine();
    WriteTraverseTable(file, system, solution, tolerances);
    for (const tsys::JunctionValue& junction : solution.junctions) {
        file.EndLine();
        WriteTextLine(file, "Узловая точка \"" + junction.name + "\", направление узла на \"" +
                                junction.reference + "\"");
        WriteTextLine(file, kTableHeader);
        for (const tsys::JunctionEstimate& e : junction.estimates) {
            WriteSheetColumn(file, system.traverses[e.traverse].sheet);
            WriteBearing(file, e.bearing);
            file.WriteInteger(e.angleCount, 4);
            file.WriteNumber(1.0 / e.angleCount, 10, 6);
            file.WriteNumber(e.position.x, 14, 3);
            file.WriteNumber(e.position.y, 14, 3);
            file.WriteNumber(e.length, 11, 3);
            file.WriteNumber(1000.0 / std::max(e.length, 0.001), 10, 6);
            file.EndLine();
        }
        WriteSheetColumn(file, "Среднее");
        WriteBearing(file, junction.bearing);
        file.WriteText("", 14);
        file.WriteNumber(junction.position.x, 14, 3);
        file.WriteNumber(junction.position.y, 14, 3);
        file.EndLine();
    }
}

// One traverse's listing, written by the compute's section writer in the
// order the compute writes "Thlst.txt": the three sections with their
// summaries and verdicts.
class TraverseListing {
  public:
    TraverseListing(TextFile& file, Window& window, const Tolerances& tolerances,
                    const std::map<std::string, listing::ControlPointLine>& points)
        : window_(window), tolerances_(tolerances), points_(points), sections_(file) {}

    void Write(const MeasuredTraverse& t, const AdjustedTraverse& a) {
        const int angleCount = static_cast<int>(t.angles.size());
        const double angularTolerance =
            AngularTolerance(static_cast<double>(tolerances_.angleSeconds), angleCount);
        const listing::ControlPointLine& first = points_.at(t.names[0]);
        const listing::ControlPointLine& second = points_.at(t.names[1]);
        const listing::ControlPointLine& third = points_.at(t.names[t.names.size() - 2]);
        const listing::ControlPointLine& fourth = points_.at(t.names.back());
        const listing::GivenDirection start{first, second, a.ends.startDirection,
                                            Distance(first, second)};
        const listing::GivenDirection closing{third, fourth, a.ends.closingDirection,
                                              Distance(third, fourth)};
        for (const listing::Section section :
             {listing::Section::Angular, listing::Section::Correction,
              listing::Section::Adjustment}) {
            const PassRecord& pass = a.passes[static_cast<std::size_t>(section)];
            const std::optional<double> correction =
                section == listing::Section::Angular
                    ? std::nullopt
                    : std::optional<double>(3600.0 * a.correctionPerAngle);
            sections_.WriteHead(section, start);
            WriteLegs(t, pass, section, correction, second.h);
            const PassClosure& c = pass.closure;
            sections_.WriteEnd({third.name, t.angles.back(), correction, closing}, c);
            sections_.WriteSummary(section, a.angularMisclosure, c, angularTolerance, tolerances_);
            listing::ShowVerdicts(
                window_, sections_.WriteVerdicts(section, a.angularMisclosure, angularTolerance, c,
                                                 tolerances_));
        }
    }

  private:
    static double Distance(const listing::ControlPointLine& a, const listing::ControlPointLine& b) {
        return InverseProblem(a.x, a.y, b.x, b.y).distance;
    }

    // The legs from control point 2, whose name is printed as the catalog
    // gives it and with its height; the new points' names right-justified,
    // as the sheet's fields hold them.
    void WriteLegs(const MeasuredTraverse& t, const PassRecord& pass, listing::Section section,
                   std::optional<double> correction, std::optional<double> startHeight) {
        for (std::size_t s = 0; s < pass.legs.size(); ++s) {
            const PassLeg& leg = pass.legs[s];
            const std::string name = s == 0 ? t.names[1] : RightJustify(t.names[s + 1], 8);
            const std::optional<GridPoint> incrementCorrection =
                section == listing::Section::Adjustment
                    ? std::optional<GridPoint>(leg.incrementCorrection)
                    : std::nullopt;
            sections_.WriteLeg({name, t.angles[s], correction, incrementCorrection, leg.station,
                                s == 0 ? startHeight : std::nullopt, false},
                               leg, t.lengths[s]);
        }
    }

    Window& window_;
    const Tolerances& tolerances_;
    const std::map<std::string, listing::ControlPointLine>& points_;
    listing::SectionWriter sections_;
};

// The points a listing prints as fixed: the catalog's as it gives them, the
// system's new points (a junction, an orientation point of another sheet)
// as the method gives them, without a height.
std::map<std::string, listing::ControlPointLine> FixedPointLines(const TraverseSystem& system,
                                                                 const JunctionSolution& solution) {
    std::map<std::string, listing::ControlPointLine> lines;
    for (const ControlPoint& point : system.control) {
        lines.emplace(point.name, listing::ControlPointLine{point.name, point.x, point.y, point.h});
    }
    for (std::size_t i = 0; i < system.newPoints.size(); ++i) {
        const std::string& name = system.newPoints[i];
        lines.emplace(name, listing::ControlPointLine{name, solution.newPoints[i].x,
                                                      solution.newPoints[i].y, std::nullopt});
    }
    return lines;
}

void WriteSystemListing(Window& window, TextFile& file, const TraverseSystem& system,
                        const JunctionSolution& solution) {
    const Tolerances tolerances = listing::ReadTolerances(window);
    const std::map<std::string, listing::ControlPointLine> points =
        FixedPointLines(system, solution);
    WriteJunctionTable(file, system, solution, tolerances);
    TraverseListing listing(file, window, tolerances, points);
    for (std::size_t t = 0; t < system.traverses.size(); ++t) {
        const MeasuredTraverse& traverse = system.traverses[t];
        file.EndLine();
        WriteTextLine(file, "Ход " + std::to_string(t + 1) + ": лист \"" + traverse.sheet +
                                "\", от \"" + traverse.names[1] + "\" до \"" +
                                traverse.names[traverse.names.size() - 2] + "\"");
        listing.Write(traverse, solution.traverses[t]);
    }
}

void WriteSystemCoordinates(TextFile& file, const TraverseSystem& system,
                            const JunctionSolution& solution, const heights::StationHeights& h) {
    coordinates::WriteCountLine(file, static_cast<int>(system.newPoints.size()));
    for (std::size_t i = 0; i < system.newPoints.size(); ++i) {
        const std::string& name = system.newPoints[i];
        const auto height = h.heights.find(name);
        WriteEntryRecord(file, ControlPoint{name, solution.newPoints[i].x, solution.newPoints[i].y,
                                            height == h.heights.end() ? 0.0 : height->second});
    }
}

}  // namespace

std::vector<heights::SystemLineInput> tsys::HeightLinesOf(const TraverseSystem& system) {
    std::vector<heights::SystemLineInput> lines;
    lines.reserve(system.traverses.size());
    for (std::size_t t = 0; t < system.traverses.size(); ++t) {
        const MeasuredTraverse& traverse = system.traverses[t];
        heights::SystemLineInput& line = lines.emplace_back();
        line.title = std::to_string(t + 1) + " (" + traverse.sheet + ")";
        line.stations.assign(traverse.names.begin() + 1, traverse.names.end() - 1);
        line.lengths = traverse.lengths;
    }
    return lines;
}

heights::KnownHeights tsys::KnownHeightsOf(const TraverseSystem& system) {
    heights::KnownHeights known;
    for (const ControlPoint& point : system.control) {
        known.emplace(point.name, point.h);
    }
    return known;
}

void MenuItem6Click(Window& window, FileSystem& files, std::string_view codePage) {
    // The heights' settings first: a value that is not one is refused before
    // any file is read.
    const auto settings = heights::HeightSettingsOf(window);
    if (const auto* refusal = std::get_if<std::string>(&settings)) {
        window.ShowInformation(BoxRole::Refusal, *refusal);
        return;
    }
    const std::optional<TraverseSystem> system = tsys::ReadTraverseSystem(window, files, codePage);
    if (!system) {
        return;
    }
    std::variant<JunctionSolution, tsys::SystemRefusal> solved = tsys::SolveByJunctions(*system);
    if (const auto* refusal = std::get_if<tsys::SystemRefusal>(&solved)) {
        window.ShowInformation(BoxRole::Refusal, refusal->message);
        return;
    }
    const JunctionSolution& solution = std::get<JunctionSolution>(solved);
    const heights::HeightSettings& chosen = std::get<heights::HeightSettings>(settings);
    const heights::StationHeights heights = heights::SystemStationHeights(
        files, codePage, tsys::HeightLinesOf(*system), tsys::KnownHeightsOf(*system), chosen.method,
        chosen.tolerances);
    window.ClearLines(ControlId::Memo3);
    OutputSet outputs(files);
    WriteSystemListing(window, outputs.Add(std::string(kSystemListingFile)), *system, solution);
    WriteSystemCoordinates(outputs.Add(std::string(kSystemCoordinateFile)), *system, solution,
                           heights);
    tsys::WriteSystemSketch(outputs.Add(std::string(kSystemSketchFile), 1 << 16),
                            tsys::JunctionSketch(*system, solution));
    if (heights.sheetFound && heights.message.empty()) {
        heights::WriteHeightLines(outputs.Add(std::string(kSystemHeightListingFile), 1 << 16),
                                  heights.lines, heights.junctions);
    }
    outputs.Commit();
    window.SetLinesFromFile(ControlId::Memo3, files, kSystemListingFile);
    if (!heights.message.empty()) {
        window.ShowInformation(BoxRole::Notice, heights.message);
    }
}

void MenuItem6Click(Window& window, FileSystem& files) {
    MenuItem6Click(window, files, SystemCodePage());
}

void RegisterSystemCommands(Dispatcher& dispatcher, Window& window, FileSystem& files,
                            std::string codePage) {
    dispatcher.Bind(ControlId::MenuItem6, [&window, &files, codePage = std::move(codePage)] {
        MenuItem6Click(window, files, codePage);
    });
}

}  // namespace vemra
