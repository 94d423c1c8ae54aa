#pragma once

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <optional>
#include <span>

#include "adjust/CholeskyNormalEquations.h"
#include "adjust/NormalEquations.h"
#include "estimation/SparseInverse.h"

namespace vemra::adjust {

// The upper triangle of a symmetric sparse matrix whose pattern is made once
// from the unknowns each observation ties: filling it only adds into values,
// and every cell access is checked against the pattern.
class UpperSparseMatrix {
  public:
    // A size x size matrix with the cells (row, column), row <= column, of
    // every pair of unknowns that one of `ties` names, all 0.
    UpperSparseMatrix(int size, std::span<const ObservationEquation> ties);

    int Size() const { return static_cast<int>(matrix_.cols()); }

    // Cell (row, column) of the pattern; any other cell, below the diagonal
    // or not tied by an observation, is not stored and naming it is a
    // programming error (std::out_of_range).
    double& operator()(int row, int column) { return matrix_.valuePtr()[Position(row, column)]; }
    double operator()(int row, int column) const {
        return matrix_.valuePtr()[Position(row, column)];
    }

    // Adds a a' into the cells (unknowns[p], unknowns[q]) of the upper
    // triangle; a pair outside the pattern is refused before any cell
    // changes (std::out_of_range).
    void AddProduct(std::span<const int> unknowns, const double* a);

    void SetZero();
    const estimation::SparseMatrix& Sparse() const { return matrix_; }

  private:
    Eigen::Index Position(int row, int column) const;

    estimation::SparseMatrix matrix_;
};

// The normal equations of a network whose unknowns no order keeps in a
// band (a system of traverses meeting at junction points): N as a general
// sparse matrix, factorised by Eigen's simplicial Cholesky after a
// fill-reducing ordering (approximate minimum degree), and inverted in the
// pattern of its factor, which holds every pair of unknowns one observation
// ties.
class SparseNormalEquations final
    : public CholeskyNormalEquations<UpperSparseMatrix, Eigen::AMDOrdering<int>,
                                     estimation::SparseInverse> {
  public:
    // The pattern from the unknowns of `ties` (their coefficients are not read).
    SparseNormalEquations(int unknowns, std::span<const ObservationEquation> ties);

    void InvertInPattern() override;
    void Cofactors(std::span<const int> unknowns, std::span<double> block) const override;

    // The non-zero cells of the factor, fill included.
    Eigen::Index FactorNonZeros() const;
};

}  // namespace vemra::adjust
