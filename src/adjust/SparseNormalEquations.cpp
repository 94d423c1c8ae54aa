#include "adjust/SparseNormalEquations.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace vemra::adjust {

UpperSparseMatrix::UpperSparseMatrix(int size, std::span<const ObservationEquation> ties)
    : matrix_(size, size) {
    std::vector<Eigen::Triplet<double, int>> cells;
    cells.reserve(static_cast<std::size_t>(size) + 21 * ties.size());
    // The diagonal always: an unknown no observation ties is a singular
    // system, which the factorisation reports, not an access outside.
    for (int i = 0; i < size; ++i) {
        cells.emplace_back(i, i, 0.0);
    }
    for (const ObservationEquation& tie : ties) {
        for (int p = 0; p < tie.count; ++p) {
            for (int q = 0; q < tie.count; ++q) {
                const int row = tie.unknowns[p], column = tie.unknowns[q];
                if (row < 0 || column >= size || row > column) {
                    continue;
                }
                cells.emplace_back(row, column, 0.0);
            }
        }
    }
    matrix_.setFromTriplets(cells.begin(), cells.end());
    matrix_.makeCompressed();
}

Eigen::Index UpperSparseMatrix::Position(int row, int column) const {
    if (row >= 0 && column < Size() && row <= column) {
        const int* rows = matrix_.innerIndexPtr();
        const int* first = rows + matrix_.outerIndexPtr()[column];
        const int* last = rows + matrix_.outerIndexPtr()[column + 1];
        const int* found = std::lower_bound(first, last, row);
        if (found != last && *found == row) {
            return found - rows;
        }
    }
    throw std::out_of_range("UpperSparseMatrix: cell (" + std::to_string(row) + ", " +
                            std::to_string(column) + ") lies outside the pattern");
}

void UpperSparseMatrix::AddProduct(std::span<const int> unknowns, const double* a) {
    constexpr std::size_t kMax = ObservationEquation::kMaxUnknowns;
    const std::size_t count = unknowns.size();
    if (count > kMax) {
        throw std::out_of_range("UpperSparseMatrix: too many unknowns in one product");
    }
    // Every cell found first, so that a refused pair leaves N as it was.
    std::array<Eigen::Index, kMax * kMax> cell{};
    std::array<double, kMax * kMax> term{};
    std::size_t cells = 0;
    for (std::size_t p = 0; p < count; ++p) {
        for (std::size_t q = 0; q < count; ++q) {
            if (unknowns[q] >= unknowns[p]) {
                cell[cells] = Position(unknowns[p], unknowns[q]);
                term[cells++] = a[p] * a[q];
            }
        }
    }
    double* values = matrix_.valuePtr();
    for (std::size_t c = 0; c < cells; ++c) {
        values[cell[c]] += term[c];
    }
}

void UpperSparseMatrix::SetZero() {
    std::fill(matrix_.valuePtr(), matrix_.valuePtr() + matrix_.nonZeros(), 0.0);
}

SparseNormalEquations::SparseNormalEquations(int unknowns,
                                             std::span<const ObservationEquation> ties)
    : CholeskyNormalEquations(unknowns, UpperSparseMatrix(unknowns, ties)) {}

void SparseNormalEquations::InvertInPattern() {
    // The factor's own matrix, pattern and all (its explicit zeros too), of
    // P N P^-1 in the fill-reducing order.
    inverse_.emplace(cholesky_.matrixL().nestedExpression());
}

Eigen::Index SparseNormalEquations::FactorNonZeros() const {
    return cholesky_.matrixL().nestedExpression().nonZeros();
}

void SparseNormalEquations::Cofactors(std::span<const int> unknowns,
                                      std::span<double> block) const {
    const std::size_t n = unknowns.size();
    if (!inverse_ || block.size() < n * n) {
        throw std::logic_error("SparseNormalEquations: cofactors before the inverse");
    }
    // Unknown i is row indices[i] of the factor.
    const auto& order = cholesky_.permutationP().indices();
    for (const int u : unknowns) {
        if (u < 0 || u >= matrix_.Size()) {
            throw std::out_of_range("SparseNormalEquations: unknown " + std::to_string(u) +
                                    " outside the normal equations");
        }
    }
    for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t c = r; c < n; ++c) {
            const double q = inverse_->At(order[unknowns[r]], order[unknowns[c]]);
            block[r * n + c] = q;
            block[c * n + r] = q;
        }
    }
}

}  // namespace vemra::adjust
