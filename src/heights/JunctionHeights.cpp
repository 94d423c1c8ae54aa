#include "heights/JunctionHeights.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

#include "heights/HeightAdjustment.h"
#include "text/DisplayName.h"

namespace vemra::heights {

std::variant<SystemHeights, std::string> ComputeSystemHeights(
    const std::vector<SystemLineInput>& lines, const KnownHeights& known, const HeightSheet& sheet,
    HeightMethod method, const HeightTolerances& tolerances) {
    // Each line one height difference between its ends, weight 1/[S]. At
    // each junction J the weighted mean of what its lines bring,
    //   sum over its lines p (H_J - H_other - h toward J) = 0,
    // the other end known or a junction itself: these are the normal
    // equations of the least squares of the lines, solved at once.
    std::vector<HeightObservation> sums;
    for (const SystemLineInput& line : lines) {
        auto means = LegMeans(line.stations, sheet);
        if (auto* message = std::get_if<std::string>(&means)) {
            return std::move(*message);
        }
        const std::vector<double>& h = std::get<std::vector<double>>(means);
        const double length = std::accumulate(line.lengths.begin(), line.lengths.end(), 0.0);
        // A line of no length would weigh without end: it is taken as 1 mm.
        sums.push_back({line.stations.front(), line.stations.back(),
                        std::accumulate(h.begin(), h.end(), 0.0), 1.0 / std::max(length, 0.001)});
    }
    if (const std::optional<std::string> untied = UntiedPoint(sums, known)) {
        return "Высоты системы не вычислены: узловая точка " + QuotedInMessage(*untied) +
               " не связана ходами ни с одним пунктом известной высоты";
    }
    auto adjusted = AdjustHeights(sums, known, 1.0);
    if (auto* message = std::get_if<std::string>(&adjusted)) {
        return std::move(*message);
    }
    SystemHeights result;
    std::map<std::string, std::size_t, std::less<>> junctionOf;
    for (const AdjustedHeight& point : std::get<HeightAdjustment>(adjusted).points) {
        junctionOf.emplace(point.name, result.junctions.size());
        result.junctions.push_back({point.name, point.height, 0, 0.0});
    }
    for (const HeightObservation& line : sums) {
        for (const std::string* end : {&line.from, &line.to}) {
            if (const auto junction = junctionOf.find(*end); junction != junctionOf.end()) {
                ++result.junctions[junction->second].lines;
                result.junctions[junction->second].weight += line.weight;
            }
        }
    }
    const auto heightOf = [&](const std::string& name) {
        if (const auto point = known.find(name); point != known.end()) {
            return point->second;
        }
        return result.junctions[junctionOf.find(name)->second].height;
    };
    for (const SystemLineInput& line : lines) {
        HeightLineInput input{line.title, line.stations, line.lengths,
                              heightOf(line.stations.front()), heightOf(line.stations.back())};
        auto computed = ComputeHeightLine(input, sheet, method, tolerances);
        if (auto* message = std::get_if<std::string>(&computed)) {
            return std::move(*message);
        }
        result.lines.push_back(std::move(std::get<HeightLine>(computed)));
    }
    return result;
}

}  // namespace vemra::heights
