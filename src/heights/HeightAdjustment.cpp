#include "heights/HeightAdjustment.h"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <cmath>
#include <map>
#include <utility>

#include "adjust/ChiSquare.h"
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
    // Each unknown point must reach a known height along the observations.
    const std::size_t count = result.points.size();
    std::vector<bool> reached(count, false);
    for (bool grew = true; grew;) {
        grew = false;
        for (const HeightObservation& observation : observations) {
            const auto from = unknownOf.find(observation.from);
            const auto to = unknownOf.find(observation.to);
            const bool fromReached =
                from == unknownOf.end() || reached[static_cast<std::size_t>(from->second)];
            const bool toReached =
                to == unknownOf.end() || reached[static_cast<std::size_t>(to->second)];
            if (fromReached != toReached) {
                reached[static_cast<std::size_t>(fromReached ? to->second : from->second)] = true;
                grew = true;
            }
        }
    }
    for (std::size_t j = 0; j < count; ++j) {
        if (!reached[j]) {
            return "Уравнивание высот невозможно: пункт " + QuotedInMessage(result.points[j].name) +
                   " не связан превышениями ни с одним пунктом известной высоты";
        }
    }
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
    Eigen::SparseMatrix<double> normal(static_cast<Eigen::Index>(count),
                                       static_cast<Eigen::Index>(count));
    normal.setFromTriplets(cells.begin(), cells.end());
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> factor;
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
        result.lower = adjust::ChiSquareQuantile(0.025, result.degreesOfFreedom);
        result.upper = adjust::ChiSquareQuantile(0.975, result.degreesOfFreedom);
        result.testPasses = result.testValue >= result.lower && result.testValue <= result.upper;
    }
    // Q_ii, the diagonal of the inverse, a column at a time from the factor.
    Eigen::VectorXd unit = Eigen::VectorXd::Zero(static_cast<Eigen::Index>(count));
    for (std::size_t j = 0; j < count; ++j) {
        const auto i = static_cast<Eigen::Index>(j);
        unit(i) = 1.0;
        const Eigen::VectorXd column = factor.solve(unit);
        unit(i) = 0.0;
        result.points[j].standardError = sigma * std::sqrt(std::max(column(i), 0.0));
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
