#include "heights/HeightAdjustment.h"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <cmath>
#include <map>
#include <utility>

#include "estimation/ChiSquare.h"
#include "estimation/SparseInverse.h"
#include "text/DisplayName.h"

namespace vemra::heights {

double TrigonometricWeight(double length) {
    const double d = std::max(length, 0.001) / 100.0;
    return 1.0 / (d * d);
}

double LevellingWeight(double length) {
    return 1.0 / (std::max(length, 0.001) / 1000.0);
}

double DefaultSigma0(HeightMethod method) {
    return method == HeightMethod::Levelling ? 0.025 : 0.02;
}

std::optional<std::string> UntiedPoint(const std::vector<HeightObservation>& observations,
                                       const KnownHeights& known) {
    // The unknown points in order of first mention, and who observes whom.
    std::vector<std::string> points;
    std::map<std::string, std::size_t, std::less<>> indexOf;
    std::vector<std::vector<std::size_t>> neighbours;
    std::vector<std::size_t> tied;  // the points reached from a known height, to visit
    std::vector<bool> reached;
    const auto index = [&](const std::string& name) {
        const auto [place, added] = indexOf.emplace(name, points.size());
        if (added) {
            points.push_back(name);
            neighbours.emplace_back();
            reached.push_back(false);
        }
        return place->second;
    };
    for (const HeightObservation& observation : observations) {
        const bool fromKnown = known.contains(observation.from);
        const bool toKnown = known.contains(observation.to);
        if (fromKnown && toKnown) {
            continue;
        }
        if (fromKnown || toKnown) {
            const std::size_t point = index(fromKnown ? observation.to : observation.from);
            if (!reached[point]) {
                reached[point] = true;
                tied.push_back(point);
            }
            continue;
        }
        const std::size_t from = index(observation.from);
        const std::size_t to = index(observation.to);
        neighbours[from].push_back(to);
        neighbours[to].push_back(from);
    }
    while (!tied.empty()) {
        const std::size_t point = tied.back();
        tied.pop_back();
        for (const std::size_t next : neighbours[point]) {
            if (!reached[next]) {
                reached[next] = true;
                tied.push_back(next);
            }
        }
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!reached[i]) {
            return points[i];
        }
    }
    return std::nullopt;
}

std::variant<HeightAdjustment, std::string> AdjustHeights(
    const std::vector<HeightObservation>& observations, const KnownHeights& known,
    double aprioriSigma0) {
    HeightAdjustment result;
    result.aprioriSigma0 = aprioriSigma0;
    std::map<std::string, int, std::less<>> unknownOf;
    for (const HeightObservation& observation : observations) {
        for (const std::string* end : {&observation.from, &observation.to}) {
            if (!known.contains(*end) && !unknownOf.contains(*end)) {
                unknownOf.emplace(*end, static_cast<int>(result.points.size()));
                result.points.push_back({*end, 0.0, 0.0});
            }
        }
    }
    if (const std::optional<std::string> untied = UntiedPoint(observations, known)) {
        return "Уравнивание высот невозможно: пункт " + QuotedInMessage(*untied) +
               " не связан превышениями ни с одним пунктом известной высоты";
    }
    const std::size_t count = result.points.size();
    // The normal equations N x = b of the observation equations
    // H_to - H_from = h + v, weight p.
    std::vector<Eigen::Triplet<double, int>> cells;
    Eigen::VectorXd right = Eigen::VectorXd::Zero(static_cast<Eigen::Index>(count));
    for (const HeightObservation& observation : observations) {
        const auto from = unknownOf.find(observation.from);
        const auto to = unknownOf.find(observation.to);
        double constant = observation.h;  // h + H_from(known) - H_to(known)
        if (from == unknownOf.end()) {
            constant += known.find(observation.from)->second;
        }
        if (to == unknownOf.end()) {
            constant -= known.find(observation.to)->second;
        }
        const double p = observation.weight;
        if (to != unknownOf.end()) {
            cells.emplace_back(to->second, to->second, p);
            right(to->second) += p * constant;
        }
        if (from != unknownOf.end()) {
            cells.emplace_back(from->second, from->second, p);
            right(from->second) -= p * constant;
        }
        if (from != unknownOf.end() && to != unknownOf.end()) {
            cells.emplace_back(from->second, to->second, -p);
            cells.emplace_back(to->second, from->second, -p);
        }
    }
    estimation::SparseMatrix normal(static_cast<Eigen::Index>(count),
                                    static_cast<Eigen::Index>(count));
    normal.setFromTriplets(cells.begin(), cells.end());
    // Cholesky after an approximate minimum degree ordering, so that the
    // factor of a system of lines keeps little more than their legs.
    Eigen::SimplicialLLT<estimation::SparseMatrix, Eigen::Lower, Eigen::AMDOrdering<int>> factor;
    if (count > 0) {
        factor.compute(normal);
        if (factor.info() != Eigen::Success) {
            return std::string(
                "Уравнивание высот невозможно: система нормальных уравнений вырождена");
        }
        const Eigen::VectorXd heights = factor.solve(right);
        for (std::size_t j = 0; j < count; ++j) {
            result.points[j].height = heights(static_cast<Eigen::Index>(j));
        }
    }
    const auto heightOf = [&](const std::string& name) {
        if (const auto point = known.find(name); point != known.end()) {
            return point->second;
        }
        return result.points[static_cast<std::size_t>(unknownOf.find(name)->second)].height;
    };
    for (const HeightObservation& observation : observations) {
        const double v = heightOf(observation.to) - heightOf(observation.from) - observation.h;
        result.residuals.push_back({observation.from, observation.to, observation.h, v});
        result.weightedSquares += observation.weight * v * v;
    }
    result.degreesOfFreedom = static_cast<int>(observations.size()) - static_cast<int>(count);
    double sigma = aprioriSigma0;
    if (result.degreesOfFreedom > 0) {
        result.sigma0 = std::sqrt(result.weightedSquares / result.degreesOfFreedom);
        sigma = *result.sigma0;
        result.testValue = result.weightedSquares / (aprioriSigma0 * aprioriSigma0);
        result.lower = estimation::ChiSquareQuantile(0.025, result.degreesOfFreedom);
        result.upper = estimation::ChiSquareQuantile(0.975, result.degreesOfFreedom);
        result.testPasses = result.testValue >= result.lower && result.testValue <= result.upper;
    }
    // Q_ii, the diagonal of the inverse, by the sparse inverse in the
    // factor's pattern: a solve per point would make a whole system of lines
    // quadratic in its points. Point j is row order[j] of the factor.
    if (count > 0) {
        const estimation::SparseInverse inverse(factor.matrixL().nestedExpression());
        const auto& order = factor.permutationP().indices();
        for (std::size_t j = 0; j < count; ++j) {
            const int row = order[static_cast<Eigen::Index>(j)];
            result.points[j].standardError = sigma * std::sqrt(std::max(inverse.At(row, row), 0.0));
        }
    }
    return result;
}

std::variant<std::vector<HeightObservation>, std::string> LineObservations(
    const std::vector<SystemLineInput>& lines, const HeightSheet& sheet, HeightMethod method) {
    std::vector<HeightObservation> observations;
    for (const SystemLineInput& line : lines) {
        auto means = LegMeans(line.stations, sheet);
        if (auto* message = std::get_if<std::string>(&means)) {
            return std::move(*message);
        }
        const std::vector<double>& h = std::get<std::vector<double>>(means);
        for (std::size_t i = 0; i < h.size(); ++i) {
            const double length = line.lengths[i];
            observations.push_back({line.stations[i], line.stations[i + 1], h[i],
                                    method == HeightMethod::Levelling
                                        ? LevellingWeight(length)
                                        : TrigonometricWeight(length)});
        }
    }
    return observations;
}

}  // namespace vemra::heights
