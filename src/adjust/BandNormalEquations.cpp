#include "adjust/BandNormalEquations.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vemra::adjust {

UpperBandMatrix::UpperBandMatrix(int size, int bandwidth)
    : bandwidth_(bandwidth), matrix_(size, size) {
    matrix_.reserve(Eigen::VectorXi::Constant(size, bandwidth + 1));
    for (int j = 0; j < size; ++j) {
        for (int i = std::max(0, j - bandwidth); i <= j; ++i) {
            matrix_.insert(i, j) = 0.0;
        }
    }
    matrix_.makeCompressed();
}

void UpperBandMatrix::AddProduct(std::span<const int> unknowns, const double* a) {
    if (unknowns.empty()) {
        return;
    }
    const auto [first, last] = std::minmax_element(unknowns.begin(), unknowns.end());
    // The cell of the farthest pair in the band: so is every other.
    static_cast<void>(Position(*first, *last));
    double* values = matrix_.valuePtr();
    const std::size_t count = unknowns.size();
    for (std::size_t p = 0; p < count; ++p) {
        for (std::size_t q = 0; q < count; ++q) {
            if (unknowns[q] >= unknowns[p]) {  // row unknowns[p] of column unknowns[q]
                values[UncheckedPosition(unknowns[p], unknowns[q])] += a[p] * a[q];
            }
        }
    }
}

void UpperBandMatrix::SetZero() {
    std::fill(matrix_.valuePtr(), matrix_.valuePtr() + matrix_.nonZeros(), 0.0);
}

void UpperBandMatrix::OutsideTheBand(int row, int column) {
    throw std::out_of_range("UpperBandMatrix: cell (" + std::to_string(row) + ", " +
                            std::to_string(column) + ") lies outside the band");
}

BandNormalEquations::BandNormalEquations(int unknowns, int bandwidth)
    : CholeskyNormalEquations(unknowns, UpperBandMatrix(unknowns, bandwidth)) {}

void BandNormalEquations::InvertInPattern() {
    inverse_.emplace(SparseMatrix(cholesky_.matrixL()));
}

void BandNormalEquations::Cofactors(std::span<const int> unknowns, std::span<double> block) const {
    if (!inverse_ || block.size() < unknowns.size() * unknowns.size()) {
        throw std::logic_error("BandNormalEquations: cofactors before the inverse");
    }
    inverse_->Block(unknowns, block);
}

}  // namespace vemra::adjust
