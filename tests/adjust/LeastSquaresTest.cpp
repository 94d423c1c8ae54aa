#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <variant>
#include <vector>

#include "adjust/AdjustSamples.h"
#include "adjust/LeastSquares.h"

namespace vemra::adjust {
namespace {

using test::BentTraverse;

constexpr double kPi = std::numbers::pi;
constexpr double kRho = 180.0 * 3600.0 / kPi;  // seconds per radian

// A traverse made from its true points: control point 1, control point 2,
// the new points, control point 3, control point 4. Its angles and lengths
// are computed here from the points (decimal degrees in the degrees field),
// so it closes exactly.
ControlledTraverse FromTruePoints(const std::vector<GridPoint>& path) {
    ControlledTraverse t;
    t.first = path.front();
    t.second = path[1];
    t.third = path[path.size() - 2];
    t.fourth = path.back();
    for (std::size_t k = 1; k + 1 < path.size(); ++k) {
        const double back = std::atan2(path[k - 1].y - path[k].y, path[k - 1].x - path[k].x);
        const double fore = std::atan2(path[k + 1].y - path[k].y, path[k + 1].x - path[k].x);
        double angle = (fore - back) * 180.0 / kPi;
        while (angle < 0.0)
            angle += 360.0;
        t.measured.angles.push_back({angle, 0.0, 0.0});
        if (k + 2 < path.size()) {
            t.measured.lengths.push_back(
                std::hypot(path[k + 1].x - path[k].x, path[k + 1].y - path[k].y));
        }
    }
    return t;
}

AdjustmentResult Adjusted(const ControlledTraverse& t, const AprioriAccuracy& a) {
    auto outcome = AdjustTraverse(t, TraverseNetwork(t, ApproximateCoordinates(t).points), a);
    EXPECT_TRUE(std::holds_alternative<AdjustmentResult>(outcome));
    return std::get<AdjustmentResult>(outcome);
}

constexpr AprioriAccuracy kTape{10.0, 5.0, 100.0};

TEST(LeastSquaresTest, TraverseWithoutMisclosuresAgreesWithTheApproximateAdjustment) {
    const std::vector<GridPoint> path = BentTraverse();
    const ControlledTraverse t = FromTruePoints(path);
    const AdjustmentResult r = Adjusted(t, kTape);
    const std::vector<GridPoint> approximate = ApproximateCoordinates(t).points;
    ASSERT_EQ(r.points.size(), path.size() - 4);
    for (std::size_t j = 0; j < r.points.size(); ++j) {
        EXPECT_NEAR(r.points[j].x, path[j + 2].x, 1e-6);
        EXPECT_NEAR(r.points[j].y, path[j + 2].y, 1e-6);
        EXPECT_NEAR(r.points[j].x, approximate[j].x, 1e-6);
        EXPECT_NEAR(r.points[j].y, approximate[j].y, 1e-6);
    }
    EXPECT_LT(r.test.weightedSquares, 1e-10);
    EXPECT_EQ(r.test.degreesOfFreedom, 3);
    EXPECT_FALSE(r.suspect);
}

// A straight traverse along X with one new point: the angles are all 180
// degrees and stay exact, so only the lengths adjust X, and Y is fixed by the
// angles alone. Weighted mean of the two ways to the new point:
//     X = (s1 / m1^2 + (D - s2) / m2^2) / (1 / m1^2 + 1 / m2^2),
//     mX^2 = 1 / (1 / m1^2 + 1 / m2^2),
// and the angles at A, P, B change by y / s1, y (1 / s1 + 1 / s2), y / s2 per
// unit of Y:  mY^2 = mb^2 / (1 / s1^2 + (1 / s1 + 1 / s2)^2 + 1 / s2^2).
TEST(LeastSquaresTest, OneNewPointOnAStraightLineHasItsClosedForm) {
    const double s1 = 120.004, s2 = 79.990, distance = 200.0;
    ControlledTraverse t;
    t.first = {-100.0, 0.0};
    t.second = {0.0, 0.0};
    t.third = {distance, 0.0};
    t.fourth = {distance + 100.0, 0.0};
    t.measured.angles = {{180.0, 0.0, 0.0}, {180.0, 0.0, 0.0}, {180.0, 0.0, 0.0}};
    t.measured.lengths = {s1, s2};
    const AprioriAccuracy a{6.0, 3.0, 20.0};
    const double m1 = (a.lengthMm + a.lengthPpm * s1 * 1e-3) * 1e-3;
    const double m2 = (a.lengthMm + a.lengthPpm * s2 * 1e-3) * 1e-3;
    const double p1 = 1.0 / (m1 * m1), p2 = 1.0 / (m2 * m2);
    const double x = (s1 * p1 + (distance - s2) * p2) / (p1 + p2);

    const AdjustmentResult r = Adjusted(t, a);
    ASSERT_EQ(r.points.size(), 1u);
    EXPECT_NEAR(r.points[0].x, x, 1e-7);
    EXPECT_NEAR(r.points[0].y, 0.0, 1e-9);

    const double mx = std::sqrt(1.0 / (p1 + p2));
    const double mb = a.angleSeconds / kRho;
    // s1 and s2 of the geometry, not the measurements: the partials are
    // taken at the adjusted point.
    const double g1 = 1.0 / x, g2 = 1.0 / (distance - x);
    const double my = mb / std::sqrt(g1 * g1 + (g1 + g2) * (g1 + g2) + g2 * g2);
    EXPECT_NEAR(r.accuracy[0].mx, mx, 1e-9);
    EXPECT_NEAR(r.accuracy[0].my, my, 1e-9);
    EXPECT_NEAR(r.accuracy[0].semiMajor, std::max(mx, my), 1e-9);
    EXPECT_NEAR(r.accuracy[0].semiMinor, std::min(mx, my), 1e-9);
    EXPECT_NEAR(r.accuracy[0].majorBearing, mx > my ? 0.0 : 90.0, 1e-6);

    // The length misclosure w = s1 + s2 - D, shared by the weights:
    // [pvv] = w^2 / (m1^2 + m2^2); residuals -w m1^2 / (m1^2 + m2^2) and so on.
    const double w = s1 + s2 - distance;
    EXPECT_NEAR(r.test.weightedSquares, w * w / (m1 * m1 + m2 * m2), 1e-9);
    const ObservationResult& first = r.observations[3];
    EXPECT_EQ(first.kind, ObservationResult::Kind::Length);
    EXPECT_NEAR(first.residual, -1000.0 * w * m1 * m1 / (m1 * m1 + m2 * m2), 1e-6);
    EXPECT_NEAR(first.redundancy, m1 * m1 / (m1 * m1 + m2 * m2), 1e-9);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(r.observations[static_cast<std::size_t>(i)].residual, 0.0, 1e-6);
    }
}

// The dense normal equations of the test, written afresh: partials by
// central differences of the observation functions, the normal matrix
// inverted by Gauss-Jordan elimination.
class DenseAdjustment {
  public:
    DenseAdjustment(const ControlledTraverse& t, const AprioriAccuracy& a) : t_(t), a_(a) {}

    // The observation functions at the unknowns u = (x1, y1, x2, y2, ...).
    std::vector<double> Observe(const std::vector<double>& u) const {
        std::vector<GridPoint> path{t_.first, t_.second};
        for (std::size_t j = 0; j < u.size(); j += 2)
            path.push_back({u[j], u[j + 1]});
        path.push_back(t_.third);
        path.push_back(t_.fourth);
        std::vector<double> values;
        for (std::size_t k = 1; k + 1 < path.size(); ++k) {
            const double back = std::atan2(path[k - 1].y - path[k].y, path[k - 1].x - path[k].x);
            const double fore = std::atan2(path[k + 1].y - path[k].y, path[k + 1].x - path[k].x);
            values.push_back(fore - back);
        }
        for (std::size_t k = 1; k + 2 < path.size(); ++k) {
            values.push_back(std::hypot(path[k + 1].x - path[k].x, path[k + 1].y - path[k].y));
        }
        return values;
    }

    std::vector<double> Measured() const {
        std::vector<double> l;
        for (const DmsAngle& angle : t_.measured.angles) {
            l.push_back((angle.degrees + angle.minutes / 60.0 + angle.seconds / 3600.0) * kPi /
                        180.0);
        }
        for (double s : t_.measured.lengths)
            l.push_back(s);
        return l;
    }

    std::vector<double> Sigmas() const {
        std::vector<double> sigma(t_.measured.angles.size(), a_.angleSeconds / kRho);
        for (double s : t_.measured.lengths)
            sigma.push_back((a_.lengthMm + a_.lengthPpm * s / 1000.0) / 1000.0);
        return sigma;
    }

    // Iterates from `u` and returns the solution; leaves the inverse of the
    // last normal matrix in Q.
    std::vector<double> Solve(std::vector<double> u) {
        const std::vector<double> l = Measured(), sigma = Sigmas();
        const std::size_t n = u.size(), m = l.size();
        for (int iteration = 0; iteration < 10; ++iteration) {
            const std::vector<double> f = Observe(u);
            std::vector<std::vector<double>> a(m, std::vector<double>(n));
            for (std::size_t j = 0; j < n; ++j) {
                std::vector<double> up = u, down = u;
                up[j] += 1e-4;
                down[j] -= 1e-4;
                const std::vector<double> fu = Observe(up), fd = Observe(down);
                for (std::size_t i = 0; i < m; ++i) {
                    a[i][j] = std::remainder(fu[i] - fd[i], 2 * kPi) / 2e-4 / sigma[i];
                }
            }
            std::vector<double> b(m);
            for (std::size_t i = 0; i < m; ++i) {
                b[i] = std::remainder(l[i] - f[i], 2 * kPi) / sigma[i];
            }
            Q.assign(n, std::vector<double>(2 * n, 0.0));
            std::vector<double> rhs(n, 0.0);
            for (std::size_t r = 0; r < n; ++r) {
                for (std::size_t c = 0; c < n; ++c)
                    for (std::size_t i = 0; i < m; ++i)
                        Q[r][c] += a[i][r] * a[i][c];
                Q[r][n + r] = 1.0;
                for (std::size_t i = 0; i < m; ++i)
                    rhs[r] += a[i][r] * b[i];
            }
            for (std::size_t p = 0; p < n; ++p) {  // Gauss-Jordan on [N | I]
                const double pivot = Q[p][p];
                for (double& v : Q[p])
                    v /= pivot;
                for (std::size_t r = 0; r < n; ++r) {
                    if (r == p)
                        continue;
                    const double factor = Q[r][p];
                    for (std::size_t c = 0; c < 2 * n; ++c)
                        Q[r][c] -= factor * Q[p][c];
                }
            }
            for (std::size_t r = 0; r < n; ++r) {
                double step = 0.0;
                for (std::size_t c = 0; c < n; ++c)
                    step += Q[r][n + c] * rhs[c];
                u[r] += step;
            }
        }
        for (auto& row : Q)
            row.erase(row.begin(), row.begin() + static_cast<long>(n));
        return u;
    }

    std::vector<std::vector<double>> Q;

  private:
    ControlledTraverse t_;
    AprioriAccuracy a_;
};

// The test example of the program: control points and measurements.
ControlledTraverse TestExample() {
    ControlledTraverse t;
    t.first = {593951.780, 2325309.070};
    t.second = {593718.950, 2324953.470};
    t.third = {593350.650, 2325201.120};
    t.fourth = {593420.500, 2325596.930};
    t.measured.angles = {{56, 25, 48}, {232, 31, 48}, {201, 3, 36}, {195, 12, 0}, {155, 54, 0},
                         {146, 15, 0}, {155, 49, 12}, {100, 7, 12}, {219, 53, 24}};
    t.measured.lengths = {125.122, 68.781, 71.414, 107.317, 58.251, 47.008, 95.304, 81.070};
    return t;
}

// The network of a traverse names its points as the traverse does,
// trimmed: the new points' 8-byte fields lose their blanks.
TEST(LeastSquaresTest, TheTraverseNetworkNamesItsPointsFromTheTraverse) {
    ControlledTraverse t = TestExample();
    t.measured.names = {"pp2222",   "pp1111",   "      T1", "      T2", "      T3", "      T4",
                        "      T5", "      T6", "      T7", "pp5555",   "pp4444"};
    const ApproximateAdjustment approximate = ApproximateCoordinates(t);
    const Network network = TraverseNetwork(t, approximate.points);
    ASSERT_EQ(network.points.size(), 11u);
    EXPECT_EQ(network.points[0].name, "pp2222");
    EXPECT_EQ(network.points[1].name, "pp1111");
    EXPECT_EQ(network.points[2].name, "T1");
    EXPECT_EQ(network.points[8].name, "T7");
    EXPECT_EQ(network.points[9].name, "pp5555");
    EXPECT_EQ(network.points[10].name, "pp4444");
    EXPECT_FALSE(network.points[2].fixed);
    EXPECT_TRUE(network.points[9].fixed);
    EXPECT_EQ(network.points[2].position.x, approximate.points[0].x);
}

TEST(LeastSquaresTest, TestExampleMatchesTheDenseNormalEquations) {
    const ControlledTraverse t = TestExample();
    const AdjustmentResult r = Adjusted(t, kTape);
    // The dense solution starts from the approximate points of the listing
    // as printed (Vemra.txt), not from the code under test.
    std::vector<double> start = {593669.632,  2325068.457, 593602.971,  2325085.390, 593532.064,
                                 2325076.923, 593432.571,  2325036.705, 593374.361,  2325038.829,
                                 593336.256,  2325066.352, 593288.636,  2325148.902};
    DenseAdjustment dense(t, kTape);
    const std::vector<double> u = dense.Solve(start);
    ASSERT_EQ(r.points.size(), 7u);
    for (std::size_t j = 0; j < 7; ++j) {
        EXPECT_NEAR(r.points[j].x, u[2 * j], 1e-5) << j;
        EXPECT_NEAR(r.points[j].y, u[2 * j + 1], 1e-5) << j;
        EXPECT_NEAR(r.accuracy[j].mx, std::sqrt(dense.Q[2 * j][2 * j]), 1e-6) << j;
        EXPECT_NEAR(r.accuracy[j].my, std::sqrt(dense.Q[2 * j + 1][2 * j + 1]), 1e-6) << j;
    }
    // [pvv] from the dense solution's own residuals.
    const std::vector<double> f = dense.Observe(u), l = dense.Measured(), s = dense.Sigmas();
    double pvv = 0.0, redundancy = 0.0;
    for (std::size_t i = 0; i < l.size(); ++i) {
        const double v = std::remainder(f[i] - l[i], 2 * kPi) / s[i];
        pvv += v * v;
    }
    for (const ObservationResult& obs : r.observations)
        redundancy += obs.redundancy;
    EXPECT_NEAR(r.test.weightedSquares, pvv, 1e-6);
    EXPECT_NEAR(redundancy, 3.0, 1e-6);  // the redundancies sum to the degrees of freedom
    EXPECT_TRUE(r.test.passes);
    EXPECT_FALSE(r.suspect);
}

// Turning and shifting the frame turns and shifts the adjusted points and
// the ellipses, and changes no residual.
TEST(LeastSquaresTest, RotationAndShiftOfTheFrameCarryTheSolutionAlong) {
    const ControlledTraverse t = TestExample();
    const double turn = 37.0 * kPi / 180.0;
    const GridPoint shift{-5000.0, 12000.0};
    const auto moved = [&](GridPoint p) {
        return GridPoint{p.x * std::cos(turn) - p.y * std::sin(turn) + shift.x,
                         p.x * std::sin(turn) + p.y * std::cos(turn) + shift.y};
    };
    ControlledTraverse m = t;
    m.first = moved(t.first);
    m.second = moved(t.second);
    m.third = moved(t.third);
    m.fourth = moved(t.fourth);
    const AdjustmentResult a = Adjusted(t, kTape), b = Adjusted(m, kTape);
    for (std::size_t j = 0; j < a.points.size(); ++j) {
        const GridPoint expected = moved(a.points[j]);
        EXPECT_NEAR(b.points[j].x, expected.x, 1e-6);
        EXPECT_NEAR(b.points[j].y, expected.y, 1e-6);
        EXPECT_NEAR(b.accuracy[j].position, a.accuracy[j].position, 1e-9);
        EXPECT_NEAR(b.accuracy[j].semiMajor, a.accuracy[j].semiMajor, 1e-9);
        // Turning from X towards Y adds the turn to every direction angle.
        EXPECT_NEAR(
            std::remainder(b.accuracy[j].majorBearing - a.accuracy[j].majorBearing - 37.0, 180.0),
            0.0, 1e-6);
    }
    for (std::size_t i = 0; i < a.observations.size(); ++i) {
        // Both stop within 0.01 mm of the solution.
        EXPECT_NEAR(b.observations[i].residual, a.observations[i].residual, 1e-4);
    }
    EXPECT_NEAR(b.test.weightedSquares, a.test.weightedSquares, 1e-9);
}

TEST(LeastSquaresTest, ScalingAllWeightsKeepsThePointsAndScalesTheVarianceFactor) {
    const ControlledTraverse t = TestExample();
    const double k = 2.5;
    const AdjustmentResult a = Adjusted(t, kTape);
    const AdjustmentResult b =
        Adjusted(t, {k * kTape.angleSeconds, k * kTape.lengthMm, k * kTape.lengthPpm});
    for (std::size_t j = 0; j < a.points.size(); ++j) {
        EXPECT_NEAR(b.points[j].x, a.points[j].x, 1e-7);
        EXPECT_NEAR(b.points[j].y, a.points[j].y, 1e-7);
        EXPECT_NEAR(b.accuracy[j].position, k * a.accuracy[j].position, 1e-9);
    }
    EXPECT_NEAR(b.test.weightedSquares, a.test.weightedSquares / (k * k), 1e-9);
    EXPECT_NEAR(b.test.sigma0, a.test.sigma0 / k, 1e-9);
}

TEST(LeastSquaresTest, DataSnoopingNamesAnAngleWithABlunderOfOneMinute) {
    const std::vector<GridPoint> path = BentTraverse();
    for (std::size_t station : {std::size_t{2}, std::size_t{5}, std::size_t{9}}) {
        ControlledTraverse t = FromTruePoints(path);
        t.measured.angles[station].minutes += 1.0;
        const AdjustmentResult r = Adjusted(t, {5.0, 2.0, 10.0});
        ASSERT_TRUE(r.suspect) << station;
        EXPECT_EQ(*r.suspect, station);
        EXPECT_EQ(r.observations[station].kind, ObservationResult::Kind::Angle);
        EXPECT_GT(std::abs(*r.observations[station].standardised), kSnoopingCriticalValue);
        EXPECT_NEAR(r.suspectError, 60.0, 1.0);  // the blunder, from -v / r
        EXPECT_FALSE(r.test.passes);
    }
}

TEST(LeastSquaresTest, ClosedLoopIsAdjusted) {
    // Start and end at the same control point, oriented on the same other one.
    const std::vector<GridPoint> loop{{500.0, 500.0}, {0.0, 0.0},     {0.0, 100.0}, {80.0, 160.0},
                                      {150.0, 90.0},  {120.0, -10.0}, {0.0, 0.0},   {500.0, 500.0}};
    ControlledTraverse t = FromTruePoints(loop);
    t.measured.lengths[2] += 0.010;
    const AdjustmentResult r = Adjusted(t, kTape);
    ASSERT_EQ(r.points.size(), 4u);
    EXPECT_EQ(r.test.degreesOfFreedom, 3);
    for (std::size_t j = 0; j < 4; ++j) {
        EXPECT_NEAR(r.points[j].x, loop[j + 2].x, 0.02);
        EXPECT_NEAR(r.points[j].y, loop[j + 2].y, 0.02);
    }
}

TEST(LeastSquaresTest, TraversesThatCannotBeAdjustedAreRefused) {
    using Kind = AdjustmentFailure::Kind;
    const auto failure = [](const ControlledTraverse& t, const AprioriAccuracy& a) {
        const auto outcome =
            AdjustTraverse(t, TraverseNetwork(t, ApproximateCoordinates(t).points), a);
        EXPECT_TRUE(std::holds_alternative<AdjustmentFailure>(outcome));
        return std::holds_alternative<AdjustmentFailure>(outcome)
                   ? std::get<AdjustmentFailure>(outcome)
                   : AdjustmentFailure{};
    };
    ControlledTraverse none = TestExample();
    none.measured.angles = {{56, 25, 48}, {219, 53, 24}};
    none.measured.lengths = {400.0};
    EXPECT_EQ(failure(none, kTape).kind, Kind::NoNewPoints);

    ControlledTraverse zero = TestExample();
    zero.measured.lengths[3] = 0.0;
    const AdjustmentFailure leg = failure(zero, kTape);
    EXPECT_EQ(leg.kind, Kind::ZeroLeg);
    EXPECT_EQ(leg.leg, 3u);

    ControlledTraverse unoriented = TestExample();
    unoriented.first = unoriented.second;
    EXPECT_EQ(failure(unoriented, kTape).kind, Kind::ZeroOrientation);

    EXPECT_EQ(failure(TestExample(), {0.0, 5.0, 100.0}).kind, Kind::BadAccuracy);
    EXPECT_EQ(failure(TestExample(), {10.0, 0.0, 0.0}).kind, Kind::BadAccuracy);

    // Two new points on one spot: their leg has no direction.
    ControlledTraverse folded = FromTruePoints(BentTraverse());
    folded.measured.lengths[4] = 1e-9;
    const auto outcome = AdjustTraverse(
        folded, TraverseNetwork(folded, ApproximateCoordinates(folded).points), kTape);
    if (const auto* refused = std::get_if<AdjustmentFailure>(&outcome)) {
        EXPECT_NE(refused->kind, Kind::NoNewPoints);
    } else {
        for (const GridPoint& p : std::get<AdjustmentResult>(outcome).points) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
    }
}

}  // namespace
}  // namespace vemra::adjust
