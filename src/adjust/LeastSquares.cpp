#include "adjust/LeastSquares.h"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "geometry/TraversePass.h"

namespace vemra::adjust {
namespace {

constexpr double kRadiansPerSecond = std::numbers::pi / (180.0 * 3600.0);
// Gauss-Newton stops when no coordinate moves by more than 0.01 mm.
constexpr double kConvergence = 1e-5;
constexpr int kMaxIterations = 20;
// An observation whose redundancy is below this is checked by nothing else:
// its standardised residual is not defined.
constexpr double kUncontrolled = 1e-12;

double AngleDegrees(const MeasuredAngle& angle) {
    return angle.degrees + angle.minutes / 60.0 + angle.seconds / 3600.0;
}

// Into (-pi, pi]: a left angle and its computed value may differ by a turn.
double Reduced(double radians) {
    radians = std::remainder(radians, 2.0 * std::numbers::pi);
    return radians <= -std::numbers::pi ? radians + 2.0 * std::numbers::pi : radians;
}

// The points along the traverse: control point 1, control point 2, the new
// points, control point 3, control point 4. Only the new points move.
class TraverseGeometry {
  public:
    TraverseGeometry(const TraverseObservations& traverse, std::vector<GridPoint> newPoints)
        : traverse_(traverse), newPoints_(std::move(newPoints)) {}

    std::size_t NewPointCount() const { return newPoints_.size(); }
    std::vector<GridPoint>& NewPoints() { return newPoints_; }
    const std::vector<GridPoint>& NewPoints() const { return newPoints_; }

    // Point j along the traverse, j = -1 (control point 1) to N + 2 (4).
    GridPoint At(std::ptrdiff_t j) const {
        const auto n = static_cast<std::ptrdiff_t>(newPoints_.size());
        if (j == -1)
            return traverse_.first;
        if (j == 0)
            return traverse_.second;
        if (j == n + 1)
            return traverse_.third;
        if (j == n + 2)
            return traverse_.fourth;
        return newPoints_[static_cast<std::size_t>(j - 1)];
    }

    // The first unknown (X; Y follows) of point j; none for a control point.
    std::optional<int> Unknown(std::ptrdiff_t j) const {
        if (j < 1 || j > static_cast<std::ptrdiff_t>(newPoints_.size())) {
            return std::nullopt;
        }
        return static_cast<int>(2 * (j - 1));
    }

  private:
    const TraverseObservations& traverse_;
    std::vector<GridPoint> newPoints_;
};

// One linearised observation: its derivatives by the X and Y of up to three
// points, and the measured minus the computed value (radians or metres).
struct Linearised {
    std::ptrdiff_t points[3] = {0, 0, 0};
    double dx[3] = {0, 0, 0};
    double dy[3] = {0, 0, 0};
    int count = 0;
    double misclosure = 0.0;
    double sigma = 1.0;
};

// The left angle at station k: the direction to the next point minus the
// direction to the previous one. A direction a -> b, alpha = atan2(dY, dX),
// changes by (-dY, dX) / s^2 per unit move of b, and by the opposite of a.
Linearised AngleAt(const TraverseGeometry& g, std::ptrdiff_t k, double measured, double sigma) {
    const GridPoint back = g.At(k - 1), here = g.At(k), fore = g.At(k + 1);
    const double bx = back.x - here.x, by = back.y - here.y;
    const double fx = fore.x - here.x, fy = fore.y - here.y;
    const double sb = bx * bx + by * by, sf = fx * fx + fy * fy;
    Linearised row;
    row.count = 3;
    row.points[0] = k - 1;
    row.dx[0] = by / sb;
    row.dy[0] = -bx / sb;
    row.points[1] = k;
    row.dx[1] = fy / sf - by / sb;
    row.dy[1] = -fx / sf + bx / sb;
    row.points[2] = k + 1;
    row.dx[2] = -fy / sf;
    row.dy[2] = fx / sf;
    const double computed = std::atan2(fy, fx) - std::atan2(by, bx);
    row.misclosure = Reduced(measured - computed);
    row.sigma = sigma;
    return row;
}

// The length of leg k, from point k to point k + 1.
Linearised LengthOf(const TraverseGeometry& g, std::ptrdiff_t k, double measured, double sigma) {
    const GridPoint from = g.At(k), to = g.At(k + 1);
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double s = std::hypot(dx, dy);
    Linearised row;
    row.count = 2;
    row.points[0] = k;
    row.dx[0] = -dx / s;
    row.dy[0] = -dy / s;
    row.points[1] = k + 1;
    row.dx[1] = dx / s;
    row.dy[1] = dy / s;
    row.misclosure = measured - s;
    row.sigma = sigma;
    return row;
}

double LengthSigma(const AprioriAccuracy& accuracy, double length) {
    return (accuracy.lengthMm + accuracy.lengthPpm * length * 1e-3) * 1e-3;
}

// Into `rows`, whose memory serves every iteration.
void Linearise(const TraverseGeometry& g, const TraverseObservations& traverse,
               const AprioriAccuracy& accuracy, std::vector<Linearised>& rows) {
    rows.clear();
    rows.reserve(traverse.angles.size() + traverse.lengths.size());
    const double angleSigma = accuracy.angleSeconds * kRadiansPerSecond;
    for (std::size_t k = 0; k < traverse.angles.size(); ++k) {
        rows.push_back(AngleAt(g, static_cast<std::ptrdiff_t>(k),
                               AngleDegrees(traverse.angles[k]) * std::numbers::pi / 180.0,
                               angleSigma));
    }
    for (std::size_t k = 0; k < traverse.lengths.size(); ++k) {
        rows.push_back(LengthOf(g, static_cast<std::ptrdiff_t>(k), traverse.lengths[k],
                                LengthSigma(accuracy, traverse.lengths[k])));
    }
}

using SparseMatrix = Eigen::SparseMatrix<double, Eigen::ColMajor, int>;
// The traverse's own order keeps the normal matrix a band (semi-bandwidth 5:
// an angle ties the X, Y of three neighbouring points), and the Cholesky
// factor inherits the band without fill. The upper triangle, stored by
// columns, is what the factorisation reads without a copy.
using Cholesky = Eigen::SimplicialLLT<SparseMatrix, Eigen::Upper, Eigen::NaturalOrdering<int>>;

// Two unknowns per new point; an observation ties at most three
// neighbouring points, six consecutive unknowns.
constexpr int kBand = 5;

// The normal equations N dx = n of the rows divided by their sigmas, N kept
// as its upper band in a sparse matrix whose pattern is made once: each
// iteration only adds into its values.
class NormalEquations {
  public:
    explicit NormalEquations(int unknowns) : matrix_(unknowns, unknowns), rhs_(unknowns) {
        matrix_.reserve(Eigen::VectorXi::Constant(unknowns, kBand + 1));
        for (int j = 0; j < unknowns; ++j) {
            for (int i = std::max(0, j - kBand); i <= j; ++i) {
                matrix_.insert(i, j) = 0.0;
            }
        }
        matrix_.makeCompressed();
    }

    void Assemble(const TraverseGeometry& g, const std::vector<Linearised>& rows) {
        std::fill(matrix_.valuePtr(), matrix_.valuePtr() + matrix_.nonZeros(), 0.0);
        rhs_.setZero();
        for (const Linearised& row : rows) {
            int index[6];
            double a[6];
            int count = 0;
            for (int p = 0; p < row.count; ++p) {
                if (const std::optional<int> u = g.Unknown(row.points[p])) {
                    index[count] = *u;
                    a[count++] = row.dx[p] / row.sigma;
                    index[count] = *u + 1;
                    a[count++] = row.dy[p] / row.sigma;
                }
            }
            const double b = row.misclosure / row.sigma;
            for (int p = 0; p < count; ++p) {
                rhs_[index[p]] += a[p] * b;
                for (int q = 0; q < count; ++q) {
                    if (index[q] >= index[p]) {  // row index[p] of column index[q]
                        matrix_.valuePtr()[matrix_.outerIndexPtr()[index[q]] + index[p] -
                                           std::max(0, index[q] - kBand)] += a[p] * a[q];
                    }
                }
            }
        }
    }

    const SparseMatrix& Matrix() const { return matrix_; }
    const Eigen::VectorXd& Rhs() const { return rhs_; }

  private:
    SparseMatrix matrix_;
    Eigen::VectorXd rhs_;
};

// The inverse of the normal matrix inside the band of its Cholesky factor L
// (Takahashi's recursion, from the last column back): S = L^-T L^-1, so
// S(i,j) = -(1/L(j,j)) sum_k L(k,j) S(i,k) for i > j and
// S(j,j) = 1/L(j,j)^2 - (1/L(j,j)) sum_k L(k,j) S(k,j), k over the band below j.
class BandInverse {
  public:
    explicit BandInverse(const SparseMatrix& factor) : size_(static_cast<int>(factor.cols())) {
        for (int j = 0; j < size_; ++j) {
            for (SparseMatrix::InnerIterator it(factor, j); it; ++it) {
                width_ = std::max(width_, static_cast<int>(it.row()) - j);
            }
        }
        std::vector<double> l(Cells(), 0.0);
        for (int j = 0; j < size_; ++j) {
            for (SparseMatrix::InnerIterator it(factor, j); it; ++it) {
                l[Cell(static_cast<int>(it.row()), j)] = it.value();
            }
        }
        inverse_.assign(Cells(), 0.0);
        for (int j = size_ - 1; j >= 0; --j) {
            const double pivot = l[Cell(j, j)];
            const int last = std::min(j + width_, size_ - 1);
            for (int i = last; i > j; --i) {
                double sum = 0.0;
                for (int k = j + 1; k <= last; ++k) {
                    sum += l[Cell(k, j)] * At(i, k);
                }
                inverse_[Cell(i, j)] = -sum / pivot;
            }
            double sum = 0.0;
            for (int k = j + 1; k <= last; ++k) {
                sum += l[Cell(k, j)] * inverse_[Cell(k, j)];
            }
            inverse_[Cell(j, j)] = 1.0 / (pivot * pivot) - sum / pivot;
        }
    }

    // Any (i, j) with |i - j| within the band.
    double At(int i, int j) const { return i >= j ? inverse_[Cell(i, j)] : inverse_[Cell(j, i)]; }

  private:
    std::size_t Cells() const {
        return static_cast<std::size_t>(size_) * static_cast<std::size_t>(width_ + 1);
    }
    std::size_t Cell(int i, int j) const {
        return static_cast<std::size_t>(j) * static_cast<std::size_t>(width_ + 1) +
               static_cast<std::size_t>(i - j);
    }

    int size_ = 0;
    int width_ = 0;
    std::vector<double> inverse_;
};

PointAccuracy AccuracyOf(double qxx, double qxy, double qyy) {
    PointAccuracy a;
    a.mx = std::sqrt(std::max(qxx, 0.0));
    a.my = std::sqrt(std::max(qyy, 0.0));
    a.position = std::hypot(a.mx, a.my);
    const double mean = (qxx + qyy) / 2.0;
    const double radius = std::hypot((qxx - qyy) / 2.0, qxy);
    a.semiMajor = std::sqrt(std::max(mean + radius, 0.0));
    a.semiMinor = std::sqrt(std::max(mean - radius, 0.0));
    // The major axis' direction angle, from X towards Y.
    double bearing = 0.5 * std::atan2(2.0 * qxy, qxx - qyy) * 180.0 / std::numbers::pi;
    if (bearing < 0.0) {
        bearing += 180.0;
    }
    a.majorBearing = bearing >= 180.0 ? bearing - 180.0 : bearing;
    return a;
}

// The regularised lower incomplete gamma function P(a, x): its series below
// a + 1, the continued fraction of Q = 1 - P above (Lentz's method).
double LowerGammaRatio(double a, double x) {
    if (x <= 0.0) {
        return 0.0;
    }
    const double logPrefix = a * std::log(x) - x - std::lgamma(a);
    if (x < a + 1.0) {
        double term = 1.0 / a, sum = term;
        for (int n = 1; n < 1000 && std::abs(term) > std::abs(sum) * 1e-16; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return sum * std::exp(logPrefix);
    }
    constexpr double tiny = 1e-300;
    double b = x + 1.0 - a, c = 1.0 / tiny, d = 1.0 / b, h = d;
    for (int n = 1; n < 1000; ++n) {
        const double an = -n * (n - a);
        b += 2.0;
        d = an * d + b;
        d = std::abs(d) < tiny ? tiny : d;
        c = b + an / c;
        c = std::abs(c) < tiny ? tiny : c;
        d = 1.0 / d;
        const double step = d * c;
        h *= step;
        if (std::abs(step - 1.0) < 1e-16) {
            break;
        }
    }
    return 1.0 - std::exp(logPrefix) * h;
}

bool Positive(double value) {
    return std::isfinite(value) && value > 0.0;
}

}  // namespace

double ChiSquareQuantile(double p, int degreesOfFreedom) {
    const double a = degreesOfFreedom / 2.0;
    double low = 0.0, high = std::max(1.0, 2.0 * degreesOfFreedom);
    while (LowerGammaRatio(a, high / 2.0) < p) {
        high *= 2.0;
    }
    for (int i = 0; i < 200 && high - low > 1e-12 * high; ++i) {
        const double middle = (low + high) / 2.0;
        (LowerGammaRatio(a, middle / 2.0) < p ? low : high) = middle;
    }
    return (low + high) / 2.0;
}

ApproximateAdjustment ApproximateCoordinates(const TraverseObservations& traverse) {
    const int angleCount = static_cast<int>(traverse.angles.size());
    const double startDirection =
        InverseProblem(traverse.first.x, traverse.first.y, traverse.second.x, traverse.second.y)
            .direction;
    const double closingDirection =
        InverseProblem(traverse.third.x, traverse.third.y, traverse.fourth.x, traverse.fourth.y)
            .direction;
    std::vector<GridPoint> points;
    // Runs the pass; keeps the new points of the last one.
    auto run = [&](const PassCorrections& corrections) {
        points.clear();
        TraversePass pass(traverse.second, startDirection, corrections);
        for (std::size_t k = 0; k < traverse.lengths.size(); ++k) {
            const PassLeg leg = pass.NextLeg(traverse.angles[k], traverse.lengths[k]);
            if (k + 1 < traverse.lengths.size()) {
                points.push_back(leg.forward.next);
            }
        }
        return pass.Close(traverse.angles.back(),
                          {traverse.second, traverse.third, closingDirection});
    };
    ApproximateAdjustment result;
    result.angularMisclosure = run({}).angularMisclosure;
    PassCorrections corrections;
    corrections.perAngle = CorrectionPerAngle(result.angularMisclosure, angleCount);
    result.correction = run(corrections);
    corrections.perMetre = result.correction.correctionPerMetre;
    run(corrections);
    result.points = std::move(points);
    return result;
}

std::variant<AdjustmentResult, AdjustmentFailure> AdjustTraverse(
    const TraverseObservations& traverse, const AprioriAccuracy& accuracy) {
    using Kind = AdjustmentFailure::Kind;
    if (traverse.lengths.size() < 2 || traverse.angles.size() != traverse.lengths.size() + 1) {
        return AdjustmentFailure{Kind::NoNewPoints};
    }
    if (!Positive(accuracy.angleSeconds) || !(accuracy.lengthMm >= 0.0) ||
        !(accuracy.lengthPpm >= 0.0) || !Positive(accuracy.lengthMm + accuracy.lengthPpm)) {
        return AdjustmentFailure{Kind::BadAccuracy};
    }
    for (std::size_t k = 0; k < traverse.lengths.size(); ++k) {
        if (!Positive(traverse.lengths[k])) {
            return AdjustmentFailure{Kind::ZeroLeg, k};
        }
    }
    auto same = [](GridPoint a, GridPoint b) { return a.x == b.x && a.y == b.y; };
    if (same(traverse.first, traverse.second) || same(traverse.third, traverse.fourth)) {
        return AdjustmentFailure{Kind::ZeroOrientation};
    }

    TraverseGeometry geometry(traverse, ApproximateCoordinates(traverse).points);
    AdjustmentResult result;
    NormalEquations normal(static_cast<int>(2 * geometry.NewPointCount()));
    Cholesky cholesky;
    cholesky.analyzePattern(normal.Matrix());
    std::vector<Linearised> rows;
    for (;;) {
        if (result.iterations == kMaxIterations) {
            return AdjustmentFailure{Kind::NoConvergence};
        }
        ++result.iterations;
        Linearise(geometry, traverse, accuracy, rows);
        normal.Assemble(geometry, rows);
        cholesky.factorize(normal.Matrix());
        if (cholesky.info() != Eigen::Success) {
            return AdjustmentFailure{Kind::Singular};
        }
        const Eigen::VectorXd step = cholesky.solve(normal.Rhs());
        if (!step.allFinite()) {
            return AdjustmentFailure{Kind::Singular};
        }
        std::vector<GridPoint>& points = geometry.NewPoints();
        for (std::size_t j = 0; j < points.size(); ++j) {
            points[j].x += step[static_cast<Eigen::Index>(2 * j)];
            points[j].y += step[static_cast<Eigen::Index>(2 * j + 1)];
        }
        if (step.lpNorm<Eigen::Infinity>() < kConvergence) {
            break;
        }
    }

    // The covariances from the last factor: its point lies within 0.01 mm
    // of the adjusted one, which changes no partial derivative that
    // matters. The residuals come from the adjusted coordinates.
    Linearise(geometry, traverse, accuracy, rows);
    const BandInverse covariance(SparseMatrix(cholesky.matrixL()));

    result.points = geometry.NewPoints();
    double largest = -1.0;
    for (std::size_t j = 0; j < result.points.size(); ++j) {
        const int u = static_cast<int>(2 * j);
        result.accuracy.push_back(
            AccuracyOf(covariance.At(u, u), covariance.At(u + 1, u), covariance.At(u + 1, u + 1)));
        if (result.accuracy.back().position > largest) {
            largest = result.accuracy.back().position;
            result.weakestPoint = j;
        }
    }

    result.observations.reserve(rows.size());
    double weightedSquares = 0.0;
    double worst = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Linearised& row = rows[i];
        ObservationResult obs;
        const bool angle = i < traverse.angles.size();
        obs.kind = angle ? ObservationResult::Kind::Angle : ObservationResult::Kind::Length;
        obs.index = angle ? i : i - traverse.angles.size();
        const double unit = angle ? 1.0 / kRadiansPerSecond : 1000.0;
        // The residual is the correction to the measurement: computed minus measured.
        const double v = -row.misclosure;
        obs.residual = v * unit;
        obs.sigma = row.sigma * unit;
        weightedSquares += (v / row.sigma) * (v / row.sigma);
        // a' Q a over the row's unknowns (weighted), all inside the band.
        double explained = 0.0;
        for (int p = 0; p < row.count; ++p) {
            const std::optional<int> up = geometry.Unknown(row.points[p]);
            if (!up)
                continue;
            for (int q = 0; q < row.count; ++q) {
                const std::optional<int> uq = geometry.Unknown(row.points[q]);
                if (!uq)
                    continue;
                const double ap[2] = {row.dx[p] / row.sigma, row.dy[p] / row.sigma};
                const double aq[2] = {row.dx[q] / row.sigma, row.dy[q] / row.sigma};
                for (int s = 0; s < 2; ++s) {
                    for (int t = 0; t < 2; ++t) {
                        explained += ap[s] * covariance.At(*up + s, *uq + t) * aq[t];
                    }
                }
            }
        }
        obs.redundancy = std::clamp(1.0 - explained, 0.0, 1.0);
        if (obs.redundancy > kUncontrolled) {
            obs.standardised = v / row.sigma / std::sqrt(obs.redundancy);
            if (std::abs(*obs.standardised) > worst) {
                worst = std::abs(*obs.standardised);
                if (worst > kSnoopingCriticalValue) {
                    result.suspect = i;
                    result.suspectError = -obs.residual / obs.redundancy;
                }
            }
        }
        result.observations.push_back(obs);
    }

    // A nearly singular system can pass the factorisation and still give
    // no usable numbers: refused rather than written.
    const auto finite = [](double value) { return std::isfinite(value); };
    for (std::size_t j = 0; j < result.points.size(); ++j) {
        const PointAccuracy& a = result.accuracy[j];
        if (!finite(result.points[j].x) || !finite(result.points[j].y) || !finite(a.position) ||
            !finite(a.semiMajor) || !finite(a.majorBearing)) {
            return AdjustmentFailure{Kind::Singular};
        }
    }
    if (!finite(weightedSquares)) {
        return AdjustmentFailure{Kind::Singular};
    }

    GlobalTest& test = result.test;
    test.weightedSquares = weightedSquares;
    test.degreesOfFreedom =
        static_cast<int>(rows.size()) - static_cast<int>(2 * result.points.size());
    test.sigma0 = std::sqrt(weightedSquares / test.degreesOfFreedom);
    test.lower = ChiSquareQuantile(0.025, test.degreesOfFreedom);
    test.upper = ChiSquareQuantile(0.975, test.degreesOfFreedom);
    test.passes = weightedSquares >= test.lower && weightedSquares <= test.upper;
    return result;
}

}  // namespace vemra::adjust
