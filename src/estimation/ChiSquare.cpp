#include "estimation/ChiSquare.h"

#include <algorithm>
#include <cmath>

namespace vemra::estimation {
namespace {

// The series of P(a, x), which converges fast below x = a + 1.
double LowerGammaSeries(double a, double x, double logPrefix) {
    double term = 1.0 / a, sum = term;
    for (int n = 1; n < 1000 && std::abs(term) > std::abs(sum) * 1e-16; ++n) {
        term *= x / (a + n);
        sum += term;
    }
    return sum * std::exp(logPrefix);
}

// The continued fraction of Q(a, x) = 1 - P(a, x) by Lentz's method, which
// converges fast above x = a + 1; `tiny` keeps a vanishing denominator from
// dividing by zero.
double UpperGammaFraction(double a, double x, double logPrefix) {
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
    return std::exp(logPrefix) * h;
}

}  // namespace

double LowerGammaRatio(double a, double x) {
    if (x <= 0.0) {
        return 0.0;
    }
    const double logPrefix = a * std::log(x) - x - std::lgamma(a);
    if (x < a + 1.0) {
        return LowerGammaSeries(a, x, logPrefix);
    }
    return 1.0 - UpperGammaFraction(a, x, logPrefix);
}

// Bisection on the distribution function, which rises monotonically: the
// upper bound doubles until it holds the quantile.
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

}  // namespace vemra::estimation
