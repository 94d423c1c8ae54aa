#include <gtest/gtest.h>

#include <cmath>

#include "estimation/ChiSquare.h"

namespace vemra::estimation {
namespace {

// Quantiles from the published tables: the NIST/SEMATECH e-Handbook of
// Statistical Methods, section 1.3.6.7.4 "Critical Values of the Chi-Square
// Distribution" (three decimals), and four-decimal rows of the same
// distribution. The tolerance is half a unit of the table's last decimal.
TEST(ChiSquareTest, QuantilesMatchTheTables) {
    struct Row {
        double p;
        int f;
        double quantile;
        double tolerance;
    };
    for (const Row& row : {
             // 95 %, the upper critical values at 0.05
             Row{0.95, 1, 3.841, 5e-4},
             Row{0.95, 2, 5.991, 5e-4},
             Row{0.95, 5, 11.070, 5e-4},
             Row{0.95, 10, 18.307, 5e-4},
             Row{0.95, 30, 43.773, 5e-4},
             Row{0.95, 100, 124.342, 5e-4},
             // the bounds of the two-sided global test
             Row{0.025, 3, 0.2158, 1e-4},
             Row{0.975, 3, 9.3484, 1e-4},
             Row{0.975, 1, 5.0239, 1e-4},
             Row{0.025, 100, 74.222, 5e-4},
             Row{0.975, 100, 129.561, 5e-4},
             // other tails
             Row{0.95, 10, 18.3070, 1e-4},
             Row{0.05, 30, 18.4927, 1e-4},
             Row{0.99, 100, 135.8067, 1e-4},
         }) {
        EXPECT_NEAR(ChiSquareQuantile(row.p, row.f), row.quantile, row.tolerance)
            << row.p << " " << row.f;
    }
}

// P(a, x) where it has a closed form, on both sides of x = a + 1 (the series
// below, the continued fraction above): P(1, x) = 1 - e^-x,
// P(2, x) = 1 - (1 + x) e^-x, P(1/2, x) = erf(sqrt(x)).
TEST(ChiSquareTest, LowerGammaRatioMatchesItsClosedForms) {
    struct Row {
        double a;
        double x;
        double expected;
    };
    const auto exponential = [](double x) { return 1.0 - std::exp(-x); };
    const auto gamma2 = [](double x) { return 1.0 - (1.0 + x) * std::exp(-x); };
    const auto half = [](double x) { return std::erf(std::sqrt(x)); };
    for (const Row& row : {
             Row{1.0, 0.1, exponential(0.1)},
             Row{1.0, 1.5, exponential(1.5)},
             Row{1.0, 2.5, exponential(2.5)},
             Row{1.0, 30.0, exponential(30.0)},
             Row{2.0, 0.5, gamma2(0.5)},
             Row{2.0, 2.9, gamma2(2.9)},
             Row{2.0, 3.1, gamma2(3.1)},
             Row{2.0, 12.0, gamma2(12.0)},
             Row{0.5, 0.2, half(0.2)},
             Row{0.5, 1.4, half(1.4)},
             Row{0.5, 1.6, half(1.6)},
             Row{0.5, 9.0, half(9.0)},
             Row{3.0, 0.0, 0.0},
             Row{3.0, -1.0, 0.0},
         }) {
        EXPECT_NEAR(LowerGammaRatio(row.a, row.x), row.expected, 1e-14) << row.a << " " << row.x;
    }
}

}  // namespace
}  // namespace vemra::estimation
