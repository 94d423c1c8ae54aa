#include "heights/JunctionHeights.h"

#include <Eigen/Dense>
#include <cstddef>
#include <numeric>
#include <utility>

#include "text/DisplayName.h"

namespace vemra::heights {
namespace {

// A line reduced to what the junctions need: its ends, its sum of h from
// the first end to the last, and its weight 1/[S].
struct LineSum {
    std::string first;
    std::string last;
    double sum = 0.0;
    double weight = 0.0;
};

}  // namespace

std::variant<SystemHeights, std::string> ComputeSystemHeights(
    const std::vector<SystemLineInput>& lines, const KnownHeights& known, const HeightSheet& sheet,
    HeightMethod method, const HeightTolerances& tolerances) {
    SystemHeights result;
    std::map<std::string, std::size_t, std::less<>> junctionOf;
    std::vector<LineSum> sums;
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
        for (const std::string* end : {&line.stations.front(), &line.stations.back()}) {
            if (!known.contains(*end) && !junctionOf.contains(*end)) {
                junctionOf.emplace(*end, result.junctions.size());
                result.junctions.push_back({*end, 0.0, 0, 0.0});
            }
        }
    }
    // The weighted means as one system: at each junction J,
    //   sum over its lines p (H_J - H_other - h toward J) = 0,
    // the other end's height known or unknown.
    const auto count = static_cast<Eigen::Index>(result.junctions.size());
    Eigen::MatrixXd normal = Eigen::MatrixXd::Zero(count, count);
    Eigen::VectorXd right = Eigen::VectorXd::Zero(count);
    for (const LineSum& line : sums) {
        const auto first = junctionOf.find(line.first);
        const auto last = junctionOf.find(line.last);
        // H_last - H_first = sum
        const auto add = [&](auto self, auto other, double toward) {
            if (self == junctionOf.end()) {
                return;
            }
            const auto i = static_cast<Eigen::Index>(self->second);
            JunctionHeight& junction = result.junctions[self->second];
            ++junction.lines;
            junction.weight += line.weight;
            normal(i, i) += line.weight;
            if (other == junctionOf.end()) {
                const std::string& name = self == first ? line.last : line.first;
                right(i) += line.weight * (known.find(name)->second + toward);
            } else {
                normal(i, static_cast<Eigen::Index>(other->second)) -= line.weight;
                right(i) += line.weight * toward;
            }
        };
        add(first, last, -line.sum);
        add(last, first, line.sum);
    }
    // Every junction must reach a known height along the lines: otherwise
    // its equations only fix the differences and its height is free.
    std::vector<bool> fixed(result.junctions.size(), false);
    for (bool grew = true; grew;) {
        grew = false;
        for (const LineSum& line : sums) {
            const auto first = junctionOf.find(line.first);
            const auto last = junctionOf.find(line.last);
            const bool firstFixed = first == junctionOf.end() || fixed[first->second];
            const bool lastFixed = last == junctionOf.end() || fixed[last->second];
            if (firstFixed != lastFixed) {
                fixed[firstFixed ? last->second : first->second] = true;
                grew = true;
            }
        }
    }
    for (std::size_t j = 0; j < fixed.size(); ++j) {
        if (!fixed[j]) {
            return "Высоты системы не вычислены: узловая точка " +
                   QuotedInMessage(result.junctions[j].name) +
                   " не связана ходами ни с одним пунктом известной высоты";
        }
    }
    if (count > 0) {
        const Eigen::VectorXd heights = normal.ldlt().solve(right);
        for (Eigen::Index i = 0; i < count; ++i) {
            result.junctions[static_cast<std::size_t>(i)].height = heights(i);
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
