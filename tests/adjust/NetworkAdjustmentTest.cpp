#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <numbers>
#include <random>
#include <variant>
#include <vector>

#include "adjust/AdjustSamples.h"
#include "adjust/LeastSquares.h"
#include "adjust/Network.h"

namespace vemra::adjust {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr AprioriAccuracy kTape{10.0, 5.0, 100.0};

double LeftAngle(GridPoint back, GridPoint station, GridPoint forward) {
    double angle = std::atan2(forward.y - station.y, forward.x - station.x) -
                   std::atan2(back.y - station.y, back.x - station.x);
    while (angle < 0.0) {
        angle += 2.0 * kPi;
    }
    return angle;
}

// A network made from its true points: the observations computed from
// them, then disturbed by `noise` standard deviations of kTape's (none for
// 0), the free points' given positions moved off the truth by up to half a
// metre, as approximate coordinates are.
struct TrueNetwork {
    Network network;
    std::vector<GridPoint> truth;  // of every point
};

class NetworkMaker {
  public:
    explicit NetworkMaker(double noise) : noise_(noise) {}

    int Point(GridPoint truth, bool fixed) {
        std::uniform_real_distribution<double> off(-0.5, 0.5);
        const GridPoint given =
            fixed ? truth : GridPoint{truth.x + off(generator_), truth.y + off(generator_)};
        made_.network.points.push_back({"P" + std::to_string(made_.truth.size()), given, fixed});
        made_.truth.push_back(truth);
        return static_cast<int>(made_.truth.size()) - 1;
    }
    void Angle(int back, int station, int forward) {
        const auto& t = made_.truth;
        const double angle =
            LeftAngle(t[static_cast<std::size_t>(back)], t[static_cast<std::size_t>(station)],
                      t[static_cast<std::size_t>(forward)]);
        made_.network.angles.push_back(
            {back, station, forward,
             angle + noise_ * Normal() * kTape.angleSeconds * kPi / (180.0 * 3600.0)});
    }
    void Length(int from, int to) {
        const GridPoint a = made_.truth[static_cast<std::size_t>(from)],
                        b = made_.truth[static_cast<std::size_t>(to)];
        const double s = std::hypot(b.x - a.x, b.y - a.y);
        const double sigma = (kTape.lengthMm + kTape.lengthPpm * s * 1e-3) * 1e-3;
        made_.network.lengths.push_back({from, to, s + noise_ * Normal() * sigma});
    }
    // A traverse from station `start` oriented on `startBack`, through new
    // points `legs` long at the turns given, ending at `end` oriented on `endFore`.
    void Traverse(int startBack, int start, const std::vector<GridPoint>& through, int end,
                  int endFore) {
        std::vector<int> stations{start};
        for (GridPoint p : through) {
            stations.push_back(Point(p, false));
        }
        stations.push_back(end);
        for (std::size_t k = 0; k < stations.size(); ++k) {
            const int back = k == 0 ? startBack : stations[k - 1];
            const int fore = k + 1 == stations.size() ? endFore : stations[k + 1];
            Angle(back, stations[k], fore);
            if (k + 1 < stations.size()) {
                Length(stations[k], stations[k + 1]);
            }
        }
    }
    TrueNetwork Take() { return std::move(made_); }

  private:
    double Normal() { return std::normal_distribution<double>(0.0, 1.0)(generator_); }

    double noise_;
    std::mt19937 generator_{17};
    TrueNetwork made_;
};

// The points between a and b, `count` of them, bowed sideways by `bow` metres.
std::vector<GridPoint> Between(GridPoint a, GridPoint b, int count, double bow) {
    std::vector<GridPoint> points;
    const double dx = b.x - a.x, dy = b.y - a.y, s = std::hypot(dx, dy);
    for (int k = 1; k <= count; ++k) {
        const double t = static_cast<double>(k) / (count + 1);
        const double side = bow * std::sin(kPi * t) + 7.0 * ((k % 2) - 0.5);
        points.push_back({a.x + t * dx - side * dy / s, a.y + t * dy + side * dx / s});
    }
    return points;
}

// Three traverses from three oriented control points meeting at two junctions
// J and K (J - K a traverse of its own): a network no order keeps in a band.
TrueNetwork ThreeWayNetwork(double noise) {
    NetworkMaker m(noise);
    const GridPoint a{0.0, 0.0}, b{1800.0, 300.0}, c{200.0, 1900.0};
    const GridPoint j{700.0, 700.0}, k{1000.0, 1100.0};
    const int a1 = m.Point({-300.0, -200.0}, true), a2 = m.Point(a, true);
    const int b1 = m.Point({2100.0, 100.0}, true), b2 = m.Point(b, true);
    const int c1 = m.Point({100.0, 2300.0}, true), c2 = m.Point(c, true);
    const int jj = m.Point(j, false), kk = m.Point(k, false);
    m.Traverse(a1, a2, Between(a, j, 6, 40.0), jj, kk);
    m.Traverse(b1, b2, Between(b, j, 7, -30.0), jj, kk);
    m.Traverse(c1, c2, Between(c, k, 5, 25.0), kk, jj);
    m.Traverse(jj, kk, Between(j, k, 3, 10.0), kk, c2);
    // The junction's own lengths and the angles between its traverses are
    // in the traverses' angles already; J - K is oriented both ways.
    return m.Take();
}

AdjustmentResult Adjusted(const Network& network) {
    auto outcome = AdjustNetwork(network, kTape);
    EXPECT_TRUE(std::holds_alternative<AdjustmentResult>(outcome));
    return std::get<AdjustmentResult>(outcome);
}

TEST(NetworkAdjustmentTest, WithoutNoiseTheTruePointsComeBack) {
    const TrueNetwork t = ThreeWayNetwork(0.0);
    const AdjustmentResult r = Adjusted(t.network);
    std::size_t u = 0;
    for (std::size_t i = 0; i < t.truth.size(); ++i) {
        if (!t.network.points[i].fixed) {
            EXPECT_NEAR(r.points[u].x, t.truth[i].x, 1e-6) << i;
            EXPECT_NEAR(r.points[u].y, t.truth[i].y, 1e-6) << i;
            ++u;
        }
    }
    EXPECT_EQ(u, r.points.size());
    EXPECT_LT(r.test.weightedSquares, 1e-8);
    EXPECT_FALSE(r.suspect);
    EXPECT_GT(r.iterations, 1);  // it started half a metre off
}

// The observations' values at given points, the unknowns being the free
// points' X, Y: written from the directions, without the partial
// derivatives of the adjustment, which the dense solution below takes by
// central differences.
Eigen::VectorXd Computed(const Network& n, const std::vector<GridPoint>& at) {
    Eigen::VectorXd values(static_cast<Eigen::Index>(n.angles.size() + n.lengths.size()));
    Eigen::Index r = 0;
    const auto p = [&at](int i) { return at[static_cast<std::size_t>(i)]; };
    for (const AngleObservation& a : n.angles) {
        double v = LeftAngle(p(a.back), p(a.station), p(a.forward));
        // The branch nearest the measured value.
        v += 2.0 * kPi * std::round((a.radians - v) / (2.0 * kPi));
        values[r++] = v;
    }
    for (const LengthObservation& l : n.lengths) {
        values[r++] = std::hypot(p(l.to).x - p(l.from).x, p(l.to).y - p(l.from).y);
    }
    return values;
}

struct DenseSolution {
    std::vector<GridPoint> points;  // every point
    Eigen::VectorXd redundancy;
    double weightedSquares = 0.0;
};

// Least squares written out in full: the dense design matrix A by central
// differences, P = diag(1 / sigma^2), (A'PA) x = A'P l by Eigen's dense
// LDLT, iterated until nothing moves; the redundancies are the diagonal of
// I - A (A'PA)^-1 A'P.
DenseSolution DenseAdjustment(const Network& n) {
    std::vector<GridPoint> at;
    std::vector<int> free;
    for (std::size_t i = 0; i < n.points.size(); ++i) {
        at.push_back(n.points[i].position);
        if (!n.points[i].fixed) {
            free.push_back(static_cast<int>(i));
        }
    }
    Eigen::VectorXd measured(static_cast<Eigen::Index>(n.angles.size() + n.lengths.size()));
    Eigen::VectorXd weight(measured.size());
    Eigen::Index r = 0;
    for (const AngleObservation& a : n.angles) {
        measured[r] = a.radians;
        const double sigma = kTape.angleSeconds * kPi / (180.0 * 3600.0);
        weight[r++] = 1.0 / (sigma * sigma);
    }
    for (const LengthObservation& l : n.lengths) {
        measured[r] = l.metres;
        const double sigma = (kTape.lengthMm + kTape.lengthPpm * l.metres * 1e-3) * 1e-3;
        weight[r++] = 1.0 / (sigma * sigma);
    }
    const auto unknowns = static_cast<Eigen::Index>(2 * free.size());
    Eigen::MatrixXd a(measured.size(), unknowns);
    for (int iteration = 0; iteration < 30; ++iteration) {
        constexpr double h = 1e-4;
        for (Eigen::Index c = 0; c < unknowns; ++c) {
            GridPoint& p = at[static_cast<std::size_t>(free[static_cast<std::size_t>(c / 2)])];
            double& coordinate = c % 2 == 0 ? p.x : p.y;
            const double kept = coordinate;
            coordinate = kept + h;
            const Eigen::VectorXd plus = Computed(n, at);
            coordinate = kept - h;
            const Eigen::VectorXd minus = Computed(n, at);
            coordinate = kept;
            a.col(c) = (plus - minus) / (2.0 * h);
        }
        const Eigen::VectorXd l = measured - Computed(n, at);
        const Eigen::MatrixXd apa = a.transpose() * weight.asDiagonal() * a;
        const Eigen::VectorXd x = apa.ldlt().solve(a.transpose() * weight.asDiagonal() * l);
        for (std::size_t u = 0; u < free.size(); ++u) {
            at[static_cast<std::size_t>(free[u])].x += x[static_cast<Eigen::Index>(2 * u)];
            at[static_cast<std::size_t>(free[u])].y += x[static_cast<Eigen::Index>(2 * u + 1)];
        }
        if (x.lpNorm<Eigen::Infinity>() < 1e-9) {
            break;
        }
    }
    DenseSolution s;
    s.points = at;
    const Eigen::VectorXd v = Computed(n, at) - measured;
    s.weightedSquares = v.dot(weight.asDiagonal() * v);
    const Eigen::MatrixXd q = (a.transpose() * weight.asDiagonal() * a).inverse();
    s.redundancy = (Eigen::MatrixXd::Identity(measured.size(), measured.size()) -
                    a * q * a.transpose() * weight.asDiagonal())
                       .diagonal();
    return s;
}

TEST(NetworkAdjustmentTest, WithNoiseMatchesADenseSolution) {
    const TrueNetwork t = ThreeWayNetwork(1.0);
    const AdjustmentResult r = Adjusted(t.network);
    const DenseSolution dense = DenseAdjustment(t.network);
    std::size_t u = 0;
    double moved = 0.0;
    for (std::size_t i = 0; i < t.truth.size(); ++i) {
        if (!t.network.points[i].fixed) {
            EXPECT_NEAR(r.points[u].x, dense.points[i].x, 1e-6) << i;
            EXPECT_NEAR(r.points[u].y, dense.points[i].y, 1e-6) << i;
            moved = std::max(
                moved, std::hypot(r.points[u].x - t.truth[i].x, r.points[u].y - t.truth[i].y));
            ++u;
        }
    }
    EXPECT_GT(moved, 1e-3);  // the noise moved the points off the truth
    EXPECT_NEAR(r.test.weightedSquares, dense.weightedSquares, 1e-6 * dense.weightedSquares);
    ASSERT_EQ(static_cast<Eigen::Index>(r.observations.size()), dense.redundancy.size());
    for (std::size_t i = 0; i < r.observations.size(); ++i) {
        EXPECT_NEAR(r.observations[i].redundancy, dense.redundancy[static_cast<Eigen::Index>(i)],
                    1e-6)
            << i;
    }
    EXPECT_EQ(r.test.degreesOfFreedom,
              static_cast<int>(r.observations.size()) - static_cast<int>(2 * r.points.size()));
}

// A bent traverse of ten new points whose angles and lengths carry noise.
ControlledTraverse NoisyTraverse() {
    const std::vector<GridPoint> path = test::BentTraverse();
    ControlledTraverse t;
    t.first = path.front();
    t.second = path[1];
    t.third = path[path.size() - 2];
    t.fourth = path.back();
    std::mt19937 generator(23);
    std::normal_distribution<double> noise(0.0, 1.0);
    for (std::size_t k = 1; k + 1 < path.size(); ++k) {
        const double angle = LeftAngle(path[k - 1], path[k], path[k + 1]) * 180.0 / kPi;
        t.measured.angles.push_back({angle, 0.0, 10.0 * noise(generator)});
        if (k + 2 < path.size()) {
            t.measured.lengths.push_back(
                std::hypot(path[k + 1].x - path[k].x, path[k + 1].y - path[k].y) +
                0.01 * noise(generator));
        }
    }
    return t;
}

TEST(NetworkAdjustmentTest, ATraverseThroughTheSparsePathIsTheBandPaths) {
    const ControlledTraverse t = NoisyTraverse();
    const Network network = TraverseNetwork(t, ApproximateCoordinates(t).points);
    const auto band = AdjustTraverse(t, network, kTape);
    const auto sparse = AdjustNetwork(network, kTape);
    ASSERT_TRUE(std::holds_alternative<AdjustmentResult>(band));
    ASSERT_TRUE(std::holds_alternative<AdjustmentResult>(sparse));
    const AdjustmentResult& b = std::get<AdjustmentResult>(band);
    const AdjustmentResult& s = std::get<AdjustmentResult>(sparse);
    ASSERT_EQ(b.points.size(), s.points.size());
    for (std::size_t j = 0; j < b.points.size(); ++j) {
        EXPECT_NEAR(s.points[j].x, b.points[j].x, 1e-5);  // 0.01 mm
        EXPECT_NEAR(s.points[j].y, b.points[j].y, 1e-5);
        EXPECT_NEAR(s.accuracy[j].mx, b.accuracy[j].mx, 1e-8);
        EXPECT_NEAR(s.accuracy[j].my, b.accuracy[j].my, 1e-8);
        EXPECT_NEAR(s.accuracy[j].semiMajor, b.accuracy[j].semiMajor, 1e-8);
        EXPECT_NEAR(s.accuracy[j].majorBearing, b.accuracy[j].majorBearing, 1e-6);
    }
    ASSERT_EQ(b.observations.size(), s.observations.size());
    for (std::size_t i = 0; i < b.observations.size(); ++i) {
        EXPECT_EQ(s.observations[i].kind, b.observations[i].kind);
        EXPECT_EQ(s.observations[i].index, b.observations[i].index);
        EXPECT_NEAR(s.observations[i].residual, b.observations[i].residual, 1e-6);
        EXPECT_NEAR(s.observations[i].redundancy, b.observations[i].redundancy, 1e-9);
    }
    EXPECT_NEAR(s.test.weightedSquares, b.test.weightedSquares, 1e-9);
    EXPECT_EQ(s.test.degreesOfFreedom, b.test.degreesOfFreedom);
    EXPECT_EQ(s.weakestPoint, b.weakestPoint);
    EXPECT_EQ(s.suspect, b.suspect);
}

TEST(NetworkAdjustmentTest, NetworksThatCannotBeAdjustedAreRefused) {
    using Kind = AdjustmentFailure::Kind;
    const auto failure = [](const Network& n, AprioriAccuracy a = kTape) {
        const auto outcome = AdjustNetwork(n, a);
        EXPECT_TRUE(std::holds_alternative<AdjustmentFailure>(outcome));
        return std::holds_alternative<AdjustmentFailure>(outcome)
                   ? std::get<AdjustmentFailure>(outcome)
                   : AdjustmentFailure{};
    };
    const Network good = ThreeWayNetwork(0.0).network;
    Network allFixed = good;
    for (NetworkPoint& p : allFixed.points) {
        p.fixed = true;
    }
    EXPECT_EQ(failure(allFixed).kind, Kind::NoNewPoints);
    EXPECT_EQ(failure(good, {0.0, 5.0, 100.0}).kind, Kind::BadAccuracy);
    Network zeroLeg = good;
    zeroLeg.lengths[4].metres = 0.0;
    const AdjustmentFailure leg = failure(zeroLeg);
    EXPECT_EQ(leg.kind, Kind::ZeroLeg);
    EXPECT_EQ(leg.leg, 4u);
    Network noRedundancy = good;
    noRedundancy.angles.resize(3);
    noRedundancy.lengths.resize(3);
    EXPECT_EQ(failure(noRedundancy).kind, Kind::NoRedundancy);
    // A free point with one length only: N is singular.
    Network dangling = good;
    dangling.points.push_back({"X", {5.0, 5.0}, false});
    dangling.lengths.push_back({1, static_cast<int>(dangling.points.size()) - 1, 7.0});
    EXPECT_EQ(failure(dangling).kind, Kind::Singular);
    Network outside = good;
    outside.lengths.push_back({0, 999, 1.0});
    EXPECT_THROW(static_cast<void>(AdjustNetwork(outside, kTape)), std::out_of_range);
}

}  // namespace
}  // namespace vemra::adjust
