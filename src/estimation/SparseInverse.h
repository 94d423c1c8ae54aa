#pragma once

#include <Eigen/SparseCore>
#include <cstddef>
#include <span>
#include <vector>

#include "estimation/BandInverse.h"

namespace vemra::estimation {

// The inverse S of a symmetric positive definite matrix N = L L' in the
// cells of the pattern of its Cholesky factor L (the sparse, or Takahashi,
// inverse), from the last column back:
//     S(i,j) = -(1/L(j,j)) sum_k L(k,j) S(i,k)          for i > j in L(:,j),
//     S(j,j) = 1/L(j,j)^2 - (1/L(j,j)) sum_k L(k,j) S(k,j),
// k over the rows of column j below the diagonal. The rows of a column of a
// Cholesky factor are joined pairwise in the factor's pattern (its graph is
// chordal), so every S(i,k) the sums read has been computed before, and the
// work is the sum of the squared column counts: for the normal matrix of a
// network, nearly linear in the points, where the whole inverse would be
// quadratic in memory and cubic in time. The band inverse is the special
// case of a band factor.
class SparseInverse {
  public:
    // `lowerFactor`: L, lower triangular, compressed, each column's rows in
    // increasing order from the diagonal.
    explicit SparseInverse(const SparseMatrix& lowerFactor);

    int Size() const { return static_cast<int>(inverse_.cols()); }

    // S(i, j) for a cell in the pattern of L or of L'; any other cell is not
    // computed and asking for it is a programming error (std::out_of_range).
    double At(int i, int j) const { return i >= j ? inverse_.valuePtr()[Cell(i, j)] : At(j, i); }

  private:
    Eigen::Index Cell(int below, int column) const;

    SparseMatrix inverse_;  // the pattern of L
};

}  // namespace vemra::estimation
