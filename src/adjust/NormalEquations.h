#pragma once

#include <Eigen/Core>
#include <span>

namespace vemra::adjust {

// One observation equation divided by the observation's a priori standard
// deviation: the coefficients of the unknowns it ties and its misclosure
// (measured minus computed), both without unit. The unknowns come in pairs,
// the X and Y of a point.
struct ObservationEquation {
    static constexpr int kMaxUnknowns = 6;  // an angle ties the X, Y of three points
    int unknowns[kMaxUnknowns] = {};
    double coefficients[kMaxUnknowns] = {};
    int count = 0;
    double misclosure = 0.0;
};

// The normal equations N dx = n of a least-squares adjustment, N = A'A and
// n = A'w summed over the observation equations, and the inverse of N where
// the accuracy assessment reads it. What an implementation stores is its own
// affair: the adjustment of one traverse keeps N as a band
// (`BandNormalEquations`); a system of traverses, whose unknowns no order
// keeps in a band, would keep it as a general sparse matrix behind the same
// calls.
class NormalEquations {
  public:
    virtual ~NormalEquations() = default;

    // Zeroes N and n for the next iteration; the pattern of N stays.
    virtual void Clear() = 0;
    // Adds a a' to N and a w to n. Unknowns outside the pattern made for the
    // adjustment are a programming error (std::out_of_range).
    virtual void Add(const ObservationEquation& equation) = 0;
    // Factorises N; false when N is not positive definite.
    virtual bool Factorize() = 0;
    // The corrections dx from the last factorisation.
    virtual Eigen::VectorXd Solve() const = 0;
    // Inverts N from the last factorisation in the cells of its pattern: the
    // cofactors of the unknowns that some observation ties together.
    virtual void InvertInPattern() = 0;
    // The cofactors Q(i, j) = N^-1(i, j) of `unknowns` (unknowns tied by one
    // observation, so in the pattern), into `block` row by row
    // (unknowns.size() squared cells).
    virtual void Cofactors(std::span<const int> unknowns, std::span<double> block) const = 0;
};

}  // namespace vemra::adjust
