#pragma once

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <algorithm>
#include <optional>

#include "adjust/CholeskyNormalEquations.h"
#include "adjust/NormalEquations.h"
#include "estimation/BandInverse.h"

namespace vemra::adjust {

// The upper band of a symmetric matrix, held in a sparse matrix whose pattern
// is every cell of the band, made once: filling it only adds into values.
// The upper triangle, stored by columns, is what Eigen's sparse Cholesky
// reads without a copy.
class UpperBandMatrix {
  public:
    // A size x size matrix, the cells (row, column) with
    // row <= column <= row + bandwidth, all 0.
    UpperBandMatrix(int size, int bandwidth);

    int Size() const { return static_cast<int>(matrix_.cols()); }
    int Bandwidth() const { return bandwidth_; }

    // Cell (row, column) of the band; any other cell, below the diagonal or
    // beyond the band, is not stored and naming it is a programming error
    // (std::out_of_range), as an element access outside the pattern is.
    double& operator()(int row, int column) { return matrix_.valuePtr()[Position(row, column)]; }
    double operator()(int row, int column) const {
        return matrix_.valuePtr()[Position(row, column)];
    }

    // Adds a a' into the cells (unknowns[p], unknowns[q]) of the upper band.
    // Unknowns farther apart than the bandwidth, or outside the matrix, are
    // refused as a cell outside the band is (std::out_of_range), once for
    // the whole product.
    void AddProduct(std::span<const int> unknowns, const double* a);

    void SetZero();
    const estimation::SparseMatrix& Sparse() const { return matrix_; }

  private:
    friend class BandNormalEquations;

    // Column `column` holds the rows max(0, column - bandwidth) to column,
    // one after another.
    Eigen::Index Position(int row, int column) const {
        if (row < 0 || column >= Size() || row > column || column - row > bandwidth_) {
            OutsideTheBand(row, column);
        }
        return UncheckedPosition(row, column);
    }
    Eigen::Index UncheckedPosition(int row, int column) const {
        return matrix_.outerIndexPtr()[column] + row - std::max(0, column - bandwidth_);
    }
    [[noreturn]] static void OutsideTheBand(int row, int column);

    int bandwidth_ = 0;
    estimation::SparseMatrix matrix_;
};

// The normal equations of one traverse. In the traverse's own order N is a
// band (an angle ties the X, Y of three neighbouring points: semi-bandwidth
// 5), and the Cholesky factor in that order, with no reordering, inherits the
// band without fill; its inverse is needed only inside the band.
class BandNormalEquations final
    : public CholeskyNormalEquations<UpperBandMatrix, Eigen::NaturalOrdering<int>,
                                     estimation::BandInverse> {
  public:
    BandNormalEquations(int unknowns, int bandwidth);

    // An equation of the X, Y of neighbouring points in increasing order
    // is checked against the band once and added unchecked; any other takes
    // the checked product of the pattern.
    void Add(const ObservationEquation& equation) override;
    void InvertInPattern() override;
    void Cofactors(std::span<const int> unknowns, std::span<double> block) const override;

  private:
    // Adds an equation of `Count` unknowns when they increase and all lie in
    // one band (so every cell (unknowns[p], unknowns[q]), p <= q, is in the
    // band): then no cell needs a check of its own. False, and nothing
    // added, otherwise.
    template <int Bandwidth, int Count>
    bool AddIncreasing(const ObservationEquation& equation);
    template <int Bandwidth>
    void AddEquation(const ObservationEquation& equation);
};

}  // namespace vemra::adjust
