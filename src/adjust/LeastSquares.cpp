#include "adjust/LeastSquares.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "adjust/BandNormalEquations.h"
#include "adjust/NetworkLinearisation.h"
#include "adjust/NormalEquations.h"
#include "adjust/SparseNormalEquations.h"
#include "estimation/ChiSquare.h"
#include "geometry/ThreePasses.h"
#include "geometry/TraversePass.h"
#include "text/Text.h"

namespace vemra::adjust {
namespace {

// Gauss-Newton stops when no coordinate moves by more than 0.01 mm.
constexpr double kConvergence = 1e-5;
constexpr int kMaxIterations = 20;
// An observation whose redundancy is below this is checked by nothing else:
// its standardised residual is not defined.
constexpr double kUncontrolled = 1e-12;

bool Positive(double value) {
    return std::isfinite(value) && value > 0.0;
}

bool AccuracyUsable(const AprioriAccuracy& accuracy) {
    return Positive(accuracy.angleSeconds) && accuracy.lengthMm >= 0.0 &&
           accuracy.lengthPpm >= 0.0 && Positive(accuracy.lengthMm + accuracy.lengthPpm);
}

// The traverses and accuracies that no computation can serve.
std::optional<AdjustmentFailure> Validate(const ControlledTraverse& controlled,
                                          const AprioriAccuracy& accuracy) {
    const MeasuredTraverse& traverse = controlled.measured;
    using Kind = AdjustmentFailure::Kind;
    if (traverse.lengths.size() < 2 || traverse.angles.size() != traverse.lengths.size() + 1) {
        return AdjustmentFailure{Kind::NoNewPoints};
    }
    if (!AccuracyUsable(accuracy)) {
        return AdjustmentFailure{Kind::BadAccuracy};
    }
    for (std::size_t k = 0; k < traverse.lengths.size(); ++k) {
        if (!Positive(traverse.lengths[k])) {
            return AdjustmentFailure{Kind::ZeroLeg, k};
        }
    }
    auto same = [](GridPoint a, GridPoint b) { return a.x == b.x && a.y == b.y; };
    if (same(controlled.first, controlled.second) || same(controlled.third, controlled.fourth)) {
        return AdjustmentFailure{Kind::ZeroOrientation};
    }
    return std::nullopt;
}

// The networks and accuracies that no computation can serve. Indices
// outside the points are a programming error of the caller.
std::optional<AdjustmentFailure> Validate(const Network& network, const AprioriAccuracy& accuracy) {
    using Kind = AdjustmentFailure::Kind;
    const auto points = static_cast<int>(network.points.size());
    const auto inside = [points](int point) { return point >= 0 && point < points; };
    for (const AngleObservation& a : network.angles) {
        if (!inside(a.back) || !inside(a.station) || !inside(a.forward)) {
            throw std::out_of_range("AdjustNetwork: an angle names a point outside the network");
        }
    }
    for (const LengthObservation& l : network.lengths) {
        if (!inside(l.from) || !inside(l.to)) {
            throw std::out_of_range("AdjustNetwork: a length names a point outside the network");
        }
    }
    const auto free =
        static_cast<std::size_t>(std::count_if(network.points.begin(), network.points.end(),
                                               [](const NetworkPoint& p) { return !p.fixed; }));
    if (free == 0) {
        return AdjustmentFailure{Kind::NoNewPoints};
    }
    if (!AccuracyUsable(accuracy)) {
        return AdjustmentFailure{Kind::BadAccuracy};
    }
    for (std::size_t k = 0; k < network.lengths.size(); ++k) {
        if (!Positive(network.lengths[k].metres)) {
            return AdjustmentFailure{Kind::ZeroLeg, k};
        }
    }
    // An angle whose station coincides with a fixed end has no direction there.
    const auto fixedAt = [&network](int a, int b) {
        const NetworkPoint &p = network.points[static_cast<std::size_t>(a)],
                           &q = network.points[static_cast<std::size_t>(b)];
        return a == b ||
               (p.fixed && q.fixed && p.position.x == q.position.x && p.position.y == q.position.y);
    };
    for (std::size_t k = 0; k < network.angles.size(); ++k) {
        const AngleObservation& a = network.angles[k];
        if (fixedAt(a.back, a.station) || fixedAt(a.forward, a.station)) {
            return AdjustmentFailure{Kind::ZeroOrientation, k};
        }
    }
    if (network.angles.size() + network.lengths.size() <= 2 * free) {
        return AdjustmentFailure{Kind::NoRedundancy};
    }
    return std::nullopt;
}

void Assemble(const NetworkGeometry& g, const std::vector<Linearised>& rows,
              NormalEquations& normal) {
    normal.Clear();
    for (const Linearised& row : rows) {
        normal.Add(WeightedEquation(g, row));
    }
}

// Moves the new points from their approximate places to the least-squares
// solution; returns the number of iterations and leaves `normal` factorised
// at the last point but one (within 0.01 mm of the solution). `rows` is
// scratch memory.
std::variant<int, AdjustmentFailure> GaussNewton(NetworkGeometry& geometry, const Network& network,
                                                 const AprioriAccuracy& accuracy,
                                                 NormalEquations& normal,
                                                 std::vector<Linearised>& rows) {
    using Kind = AdjustmentFailure::Kind;
    for (int iterations = 1;; ++iterations) {
        if (iterations > kMaxIterations) {
            return AdjustmentFailure{Kind::NoConvergence};
        }
        Linearise(geometry, network, accuracy, rows);
        Assemble(geometry, rows, normal);
        if (!normal.Factorize()) {
            return AdjustmentFailure{Kind::Singular};
        }
        const Eigen::VectorXd step = normal.Solve();
        if (!step.allFinite()) {
            return AdjustmentFailure{Kind::Singular};
        }
        for (std::size_t u = 0; u < geometry.FreePointCount(); ++u) {
            geometry.Move(u, step[static_cast<Eigen::Index>(2 * u)],
                          step[static_cast<Eigen::Index>(2 * u + 1)]);
        }
        if (step.lpNorm<Eigen::Infinity>() < kConvergence) {
            return iterations;
        }
    }
}

// The accuracy of every new point from its cofactor block, and the weakest.
void AssessPoints(const NormalEquations& normal, AdjustmentResult& result) {
    double largest = -1.0;
    for (std::size_t j = 0; j < result.points.size(); ++j) {
        const int u = static_cast<int>(2 * j);
        const std::array<int, 2> xy = {u, u + 1};
        std::array<double, 4> q{};
        normal.Cofactors(xy, q);
        result.accuracy.push_back(AccuracyOf(q[0], q[2], q[3]));
        if (result.accuracy.back().position > largest) {
            largest = result.accuracy.back().position;
            result.weakestPoint = j;
        }
    }
}

// a' Q a: the share of the observation that the unknowns explain; the rest
// is its redundancy. Summed point by point, then over their X and Y.
double Explained(const NormalEquations& normal, const ObservationEquation& e) {
    constexpr int kMax = ObservationEquation::kMaxUnknowns;
    std::array<double, kMax * kMax> q{};
    normal.Cofactors(std::span<const int>(e.unknowns, static_cast<std::size_t>(e.count)), q);
    const double* a = e.coefficients;
    double explained = 0.0;
    for (int p = 0; p < e.count; p += 2) {
        for (int r = 0; r < e.count; r += 2) {
            for (int s = p; s < p + 2; ++s) {
                for (int t = r; t < r + 2; ++t) {
                    explained += a[s] * q[static_cast<std::size_t>(s * e.count + t)] * a[t];
                }
            }
        }
    }
    return explained;
}

// Observation i (angles first, then lengths) after the adjustment.
ObservationResult Assessed(const Linearised& row, std::size_t i, std::size_t angleCount,
                           double explained) {
    ObservationResult obs;
    const bool angle = i < angleCount;
    obs.kind = angle ? ObservationResult::Kind::Angle : ObservationResult::Kind::Length;
    obs.index = angle ? i : i - angleCount;
    const double unit = angle ? 1.0 / kRadiansPerSecond : 1000.0;
    // The residual is the correction to the measurement: computed minus measured.
    const double v = -row.misclosure;
    obs.residual = v * unit;
    obs.sigma = row.sigma * unit;
    obs.redundancy = std::clamp(1.0 - explained, 0.0, 1.0);
    if (obs.redundancy > kUncontrolled) {
        obs.standardised = v / row.sigma / std::sqrt(obs.redundancy);
    }
    return obs;
}

// The residuals, redundancies and standardised residuals of every
// observation, and the suspect of data snooping; returns v'Pv.
double AssessObservations(const NetworkGeometry& geometry, const std::vector<Linearised>& rows,
                          std::size_t angleCount, const NormalEquations& normal,
                          AdjustmentResult& result) {
    result.observations.reserve(rows.size());
    double weightedSquares = 0.0;
    double worst = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Linearised& row = rows[i];
        const double v = -row.misclosure;
        weightedSquares += (v / row.sigma) * (v / row.sigma);
        const ObservationResult obs =
            Assessed(row, i, angleCount, Explained(normal, WeightedEquation(geometry, row)));
        if (obs.standardised && std::abs(*obs.standardised) > worst) {
            worst = std::abs(*obs.standardised);
            if (worst > kSnoopingCriticalValue) {
                result.suspect = i;
                result.suspectError = -obs.residual / obs.redundancy;
            }
        }
        result.observations.push_back(obs);
    }
    return weightedSquares;
}

// A nearly singular system can pass the factorisation and still give no
// usable numbers: refused rather than written.
bool Usable(const AdjustmentResult& result, double weightedSquares) {
    const auto finite = [](double value) { return std::isfinite(value); };
    for (std::size_t j = 0; j < result.points.size(); ++j) {
        const PointAccuracy& a = result.accuracy[j];
        if (!finite(result.points[j].x) || !finite(result.points[j].y) || !finite(a.position) ||
            !finite(a.semiMajor) || !finite(a.majorBearing)) {
            return false;
        }
    }
    return finite(weightedSquares);
}

// The two-sided test of v'Pv against the chi-square distribution at 95 %.
GlobalTest GlobalTestOf(double weightedSquares, int degreesOfFreedom) {
    GlobalTest test;
    test.weightedSquares = weightedSquares;
    test.degreesOfFreedom = degreesOfFreedom;
    test.sigma0 = std::sqrt(weightedSquares / test.degreesOfFreedom);
    test.lower = estimation::ChiSquareQuantile(0.025, test.degreesOfFreedom);
    test.upper = estimation::ChiSquareQuantile(0.975, test.degreesOfFreedom);
    test.passes = weightedSquares >= test.lower && weightedSquares <= test.upper;
    return test;
}

// The adjustment of a validated network, its normal equations held by
// `normal`: Gauss-Newton, then the assessment of the points, the
// observations and the whole. A traverse and a system of traverses alike.
std::variant<AdjustmentResult, AdjustmentFailure> Adjust(const Network& network,
                                                         const AprioriAccuracy& accuracy,
                                                         NetworkGeometry& geometry,
                                                         NormalEquations& normal) {
    std::vector<Linearised> rows;
    const auto converged = GaussNewton(geometry, network, accuracy, normal, rows);
    if (const auto* failure = std::get_if<AdjustmentFailure>(&converged)) {
        return *failure;
    }
    AdjustmentResult result;
    result.iterations = std::get<int>(converged);
    result.points.reserve(geometry.FreePointCount());
    for (std::size_t u = 0; u < geometry.FreePointCount(); ++u) {
        result.points.push_back(geometry.At(geometry.FreePoint(u)));
    }
    // The covariances from the last factor: its point lies within 0.01 mm
    // of the adjusted one, which changes no partial derivative that
    // matters. The residuals come from the adjusted coordinates.
    Linearise(geometry, network, accuracy, rows);
    normal.InvertInPattern();
    AssessPoints(normal, result);
    const double weightedSquares =
        AssessObservations(geometry, rows, network.angles.size(), normal, result);
    if (!Usable(result, weightedSquares)) {
        return AdjustmentFailure{AdjustmentFailure::Kind::Singular};
    }
    result.test = GlobalTestOf(weightedSquares, static_cast<int>(rows.size()) -
                                                    static_cast<int>(2 * result.points.size()));
    return result;
}

}  // namespace

ApproximateAdjustment ApproximateCoordinates(const ControlledTraverse& traverse) {
    AdjustedTraverse passes = AdjustBetweenEnds(traverse.measured, traverse.Ends(), false);
    ApproximateAdjustment result;
    result.points = std::move(passes.newPoints);
    result.angularMisclosure = passes.angularMisclosure;
    result.correction = passes.passes[1].closure;
    return result;
}

std::variant<AdjustmentResult, AdjustmentFailure> AdjustTraverse(const ControlledTraverse& traverse,
                                                                 const Network& network,
                                                                 const AprioriAccuracy& accuracy) {
    if (const std::optional<AdjustmentFailure> refused = Validate(traverse, accuracy)) {
        return *refused;
    }
    NetworkGeometry geometry(network);
    // In the traverse's own order the normal matrix is a band: no ordering,
    // no fill, and the band inverse.
    BandNormalEquations normal(static_cast<int>(2 * geometry.FreePointCount()),
                               estimation::kTraverseBandwidth);
    return Adjust(network, accuracy, geometry, normal);
}

Network TraverseNetwork(const ControlledTraverse& controlled,
                        const std::vector<GridPoint>& approximate) {
    const MeasuredTraverse& traverse = controlled.measured;
    Network network;
    network.points.reserve(approximate.size() + 4);
    // The points in the order the traverse names them; a traverse built
    // without names gives its points none.
    const auto add = [&network, &traverse](GridPoint position, bool fixed) {
        const std::size_t i = network.points.size();
        network.points.push_back(
            {i < traverse.names.size() ? Trim(traverse.names[i]) : std::string(), position, fixed});
    };
    add(controlled.first, true);
    add(controlled.second, true);
    for (const GridPoint& p : approximate) {
        add(p, false);
    }
    add(controlled.third, true);
    add(controlled.fourth, true);
    // Station k is point k + 1; its back and forward neighbours k and k + 2.
    network.angles.reserve(traverse.angles.size());
    for (std::size_t k = 0; k < traverse.angles.size(); ++k) {
        const int station = static_cast<int>(k) + 1;
        network.angles.push_back(
            {station - 1, station, station + 1, AngleRadians(traverse.angles[k])});
    }
    network.lengths.reserve(traverse.lengths.size());
    for (std::size_t k = 0; k < traverse.lengths.size(); ++k) {
        const int from = static_cast<int>(k) + 1;
        network.lengths.push_back({from, from + 1, traverse.lengths[k]});
    }
    return network;
}

std::variant<AdjustmentResult, AdjustmentFailure> AdjustNetwork(const Network& network,
                                                                const AprioriAccuracy& accuracy) {
    if (const std::optional<AdjustmentFailure> refused = Validate(network, accuracy)) {
        return *refused;
    }
    NetworkGeometry geometry(network);
    // The pattern of N: the unknowns each observation ties, at the given
    // positions (the pattern does not change as the points move).
    std::vector<Linearised> rows;
    Linearise(geometry, network, accuracy, rows);
    std::vector<ObservationEquation> ties;
    ties.reserve(rows.size());
    for (const Linearised& row : rows) {
        ties.push_back(WeightedEquation(geometry, row));
    }
    SparseNormalEquations normal(static_cast<int>(2 * geometry.FreePointCount()), ties);
    ties = {};
    rows = {};
    return Adjust(network, accuracy, geometry, normal);
}

}  // namespace vemra::adjust
