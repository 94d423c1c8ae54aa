#pragma once

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <cstddef>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

#include "adjust/NormalEquations.h"

namespace vemra::adjust {

// What the band and the sparse normal equations do alike: N kept in the
// upper triangle of `Pattern` (a matrix whose cells are made once, with
// SetZero, AddProduct and Sparse), n beside it, Eigen's simplicial Cholesky
// of the upper triangle in the order `Ordering`, its pattern analysed once,
// and the inverse in the pattern, `Inverse`, made by the implementation.
template <class Pattern, class Ordering, class Inverse>
class CholeskyNormalEquations : public NormalEquations {
  public:
    void Clear() override {
        matrix_.SetZero();
        rhs_.setZero();
        inverse_.reset();
    }

    void Add(const ObservationEquation& equation) override {
        const std::span<const int> unknowns(equation.unknowns,
                                            static_cast<std::size_t>(equation.count));
        // First: it checks the unknowns against the pattern before n is touched.
        matrix_.AddProduct(unknowns, equation.coefficients);
        for (std::size_t p = 0; p < unknowns.size(); ++p) {
            rhs_[unknowns[p]] += equation.coefficients[p] * equation.misclosure;
        }
    }

    bool Factorize() override {
        inverse_.reset();
        cholesky_.factorize(matrix_.Sparse());
        return cholesky_.info() == Eigen::Success;
    }

    Eigen::VectorXd Solve() const override { return cholesky_.solve(rhs_); }

    const Pattern& Matrix() const { return matrix_; }
    const Eigen::VectorXd& Rhs() const { return rhs_; }

  protected:
    using SparseMatrix = std::remove_cvref_t<decltype(std::declval<const Pattern&>().Sparse())>;
    using Cholesky = Eigen::SimplicialLLT<SparseMatrix, Eigen::Upper, Ordering>;

    CholeskyNormalEquations(int unknowns, Pattern matrix)
        : matrix_(std::move(matrix)), rhs_(Eigen::VectorXd::Zero(unknowns)) {
        cholesky_.analyzePattern(matrix_.Sparse());
    }

    Pattern matrix_;
    Eigen::VectorXd rhs_;
    Cholesky cholesky_;
    std::optional<Inverse> inverse_;
};

}  // namespace vemra::adjust
