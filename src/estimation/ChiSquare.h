#pragma once

namespace vemra::estimation {

// The regularised lower incomplete gamma function P(a, x) = gamma(a, x) /
// Gamma(a), for a > 0; 0 for x <= 0. It is the distribution function of the
// chi-square distribution with f degrees of freedom at chi^2 = 2x, a = f / 2.
double LowerGammaRatio(double a, double x);

// The p-quantile of the chi-square distribution with f degrees of freedom
// (0 < p < 1, f >= 1), to a relative 1e-12: the bounds of the global test of
// the a posteriori variance factor.
double ChiSquareQuantile(double p, int degreesOfFreedom);

}  // namespace vemra::estimation
