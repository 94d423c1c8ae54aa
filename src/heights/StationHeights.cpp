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
std::optional<HeightSheet> CheckedSheet(FileSystem& files, std::string_view codePage,
                                        const std::vector<std::vector<std::string>>& stations,
                                        StationHeights& outcome) {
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
    StationHeights outcome;
    std::vector<std::vector<std::string>> stations;
    for (const SystemLineInput& line : lines) {
        stations.push_back(line.stations);
    }
    const std::optional<HeightSheet> sheet = CheckedSheet(files, codePage, stations, outcome);
    if (!sheet) {
        return outcome;
    }
    auto computed = ComputeSystemHeights(lines, known, *sheet, method, tolerances);
    if (auto* message = std::get_if<std::string>(&computed)) {
        outcome.message = std::move(*message);
        return outcome;
    }
    SystemHeights& system = std::get<SystemHeights>(computed);
    WriteHeightListing(files, system.lines, system.junctions);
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

}  // namespace vemra::heights
