#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "heights/HeightLine.h"
#include "heights/JunctionHeights.h"

namespace vemra::heights {

// One height difference of a network: H_to - H_from = h, with its weight.
struct HeightObservation {
    std::string from;
    std::string to;
    double h = 0.0;
    double weight = 1.0;
};

// The weights of the two methods, so that the unit weight is that of a
// height difference over a leg of 100 m (trigonometric levelling: p =
// (100 m / d)^2, the error growing with the length of the sight) or of a
// levelled kilometre (p = 1 km / L).
double TrigonometricWeight(double length);
double LevellingWeight(double length);

// The a priori standard deviation of unit weight taken when the user gives
// none: half the limit the tolerances allow (a limit being twice the
// standard deviation). Trigonometric: the limit for one leg of 100 m is
// 0.04 cm * 100 / sqrt(1) = 4 cm, so 0.02 m; levelling: 50 mm * sqrt(1 km),
// so 0.025 m.
double DefaultSigma0(HeightMethod method);

struct AdjustedHeight {
    std::string name;
    double height = 0.0;
    double standardError = 0.0;  // mH, metres: sigma0 a posteriori * sqrt(Q_ii)
};

struct HeightResidual {
    std::string from;
    std::string to;
    double observed = 0.0;
    double residual = 0.0;  // v: adjusted H_to - H_from minus the observed h
};

struct HeightAdjustment {
    std::vector<AdjustedHeight> points;  // the unknown points, in order of first mention
    std::vector<HeightResidual> residuals;
    int degreesOfFreedom = 0;
    double weightedSquares = 0.0;  // [p v v]
    std::optional<double> sigma0;  // a posteriori, when there is redundancy
    double aprioriSigma0 = 0.0;
    // The global test of the variance factor: [p v v] / sigma0_apriori^2
    // between the 2.5 % and 97.5 % quantiles of chi-square.
    double testValue = 0.0;
    double lower = 0.0;
    double upper = 0.0;
    bool testPasses = true;
};

// The first point of the observations, not a known one, that no chain of
// observations ties to a known height (its height would be free), or
// nothing.
std::optional<std::string> UntiedPoint(const std::vector<HeightObservation>& observations,
                                       const KnownHeights& known);

// The least squares of a height network: the observations and the fixed
// points. The normal equations are sparse (Eigen's simplicial Cholesky
// after an approximate minimum degree ordering) and Q_ii comes from the
// sparse inverse in the factor's pattern, so a whole system of lines takes
// the memory and nearly the time of its legs. A point of no path to
// a known height is refused (the Russian message naming it), as is a
// network without redundancy for the test (reported, not refused: no
// sigma0, the test passes). The standard errors are sigma0 a posteriori
// * sqrt(Q_ii) when there is redundancy, the a priori sigma0 otherwise.
std::variant<HeightAdjustment, std::string> AdjustHeights(
    const std::vector<HeightObservation>& observations, const KnownHeights& known,
    double aprioriSigma0);

// The observations of lines of a traverse or a system: each leg's mean h
// from the sheet, weighted for the method. A leg the sheet lacks gives the
// message naming it.
std::variant<std::vector<HeightObservation>, std::string> LineObservations(
    const std::vector<SystemLineInput>& lines, const HeightSheet& sheet, HeightMethod method);

}  // namespace vemra::heights
