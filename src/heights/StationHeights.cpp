#include "heights/StationHeights.h"

#include <optional>
#include <utility>
#include <variant>

#include "files/FileSystem.h"
#include "heights/HeightListing.h"
#include "heights/HeightSheet.h"
#include "textio/WorkingFiles.h"

namespace vemra::heights {
namespace {

// The sheet of the folder checked against the traverses' stations, or the
// refusal in `outcome`.
template <typename Outcome>
std::optional<HeightSheet> CheckedSheet(FileSystem& files, std::string_view codePage,
                                        const std::vector<std::vector<std::string>>& stations,
                                        Outcome& outcome) {
    outcome.sheetFound = FileExists(files, kHeightSheetFile);
    if (!outcome.sheetFound) {
        return std::nullopt;
    }
    auto read = ReadHeightSheet(files, codePage);
    if (auto* refusal = std::get_if<std::string>(&read)) {
        outcome.message = std::move(*refusal);
        return std::nullopt;
    }
    HeightSheet& sheet = std::get<HeightSheet>(read);
    if (const auto stranger = CheckSheetStations(sheet, stations)) {
        outcome.message = Located(kHeightSheetFile, *stranger);
        return std::nullopt;
    }
    return std::move(sheet);
}

std::vector<std::vector<std::string>> StationsOf(const std::vector<SystemLineInput>& lines) {
    std::vector<std::vector<std::string>> stations;
    stations.reserve(lines.size());
    for (const SystemLineInput& line : lines) {
        stations.push_back(line.stations);
    }
    return stations;
}

void TakeLine(const HeightLine& line, StationHeights& outcome) {
    for (const auto& [name, height] : line.NewHeights()) {
        outcome.heights[name] = height;
    }
}

}  // namespace

StationHeights ComputeTraverseHeights(FileSystem& files, std::string_view codePage,
                                      const HeightLineInput& line, HeightMethod method,
                                      const HeightTolerances& tolerances) {
    StationHeights outcome;
    const std::optional<HeightSheet> sheet =
        CheckedSheet(files, codePage, {line.stations}, outcome);
    if (!sheet) {
        return outcome;
    }
    auto computed = ComputeHeightLine(line, *sheet, method, tolerances);
    if (auto* message = std::get_if<std::string>(&computed)) {
        outcome.message = std::move(*message);
        return outcome;
    }
    outcome.lines.push_back(std::move(std::get<HeightLine>(computed)));
    WriteHeightListing(files, outcome.lines);
    TakeLine(outcome.lines.front(), outcome);
    return outcome;
}

StationHeights ComputeSystemStationHeights(FileSystem& files, std::string_view codePage,
                                           const std::vector<SystemLineInput>& lines,
                                           const KnownHeights& known, HeightMethod method,
                                           const HeightTolerances& tolerances) {
    StationHeights outcome =
        SystemStationHeights(files, codePage, lines, known, method, tolerances);
    if (outcome.sheetFound && outcome.message.empty()) {
        WriteHeightListing(files, outcome.lines, outcome.junctions);
    }
    return outcome;
}

StationHeights SystemStationHeights(FileSystem& files, std::string_view codePage,
                                    const std::vector<SystemLineInput>& lines,
                                    const KnownHeights& known, HeightMethod method,
                                    const HeightTolerances& tolerances) {
    StationHeights outcome;
    const std::optional<HeightSheet> sheet =
        CheckedSheet(files, codePage, StationsOf(lines), outcome);
    if (!sheet) {
        return outcome;
    }
    auto computed = ComputeSystemHeights(lines, known, *sheet, method, tolerances);
    if (auto* message = std::get_if<std::string>(&computed)) {
        outcome.message = std::move(*message);
        return outcome;
    }
    SystemHeights& system = std::get<SystemHeights>(computed);
    outcome.lines = std::move(system.lines);
    outcome.junctions = std::move(system.junctions);
    for (const HeightLine& line : outcome.lines) {
        TakeLine(line, outcome);
    }
    for (const JunctionHeight& junction : outcome.junctions) {
        outcome.heights[junction.name] = junction.height;
    }
    return outcome;
}

AdjustedStationHeights AdjustStationHeights(FileSystem& files, std::string_view codePage,
                                            const std::vector<SystemLineInput>& lines,
                                            const KnownHeights& known, HeightMethod method,
                                            const HeightTolerances& tolerances) {
    AdjustedStationHeights outcome;
    const std::optional<HeightSheet> sheet =
        CheckedSheet(files, codePage, StationsOf(lines), outcome);
    if (!sheet) {
        return outcome;
    }
    auto observations = LineObservations(lines, *sheet, method);
    if (auto* message = std::get_if<std::string>(&observations)) {
        outcome.message = std::move(*message);
        return outcome;
    }
    auto adjusted = AdjustHeights(std::get<std::vector<HeightObservation>>(observations), known,
                                  DefaultSigma0(method));
    if (auto* message = std::get_if<std::string>(&adjusted)) {
        outcome.message = std::move(*message);
        return outcome;
    }
    outcome.adjustment = std::move(std::get<HeightAdjustment>(adjusted));
    for (const AdjustedHeight& point : outcome.adjustment->points) {
        outcome.heights[point.name] = point.height;
    }
    const auto heightOf = [&](const std::string& name) -> std::optional<double> {
        if (const auto given = known.find(name); given != known.end()) {
            return given->second;
        }
        if (const auto point = outcome.heights.find(name); point != outcome.heights.end()) {
            return point->second;
        }
        return std::nullopt;  // a line of no legs: nothing to judge
    };
    for (const SystemLineInput& line : lines) {
        const std::optional<double> start = heightOf(line.stations.front());
        const std::optional<double> end = heightOf(line.stations.back());
        if (line.lengths.empty() || !start || !end) {
            continue;
        }
        const HeightLineInput input{line.title, line.stations, line.lengths, *start, *end};
        // Every leg was found above, so the line is computed.
        outcome.lines.push_back(
            std::get<HeightLine>(ComputeHeightLine(input, *sheet, method, tolerances)));
    }
    return outcome;
}

}  // namespace vemra::heights
