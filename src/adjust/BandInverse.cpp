#include "adjust/BandInverse.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vemra::adjust {

BandInverse::BandInverse(const SparseMatrix& lowerFactor)
    : size_(static_cast<int>(lowerFactor.cols())) {
    for (int j = 0; j < size_; ++j) {
        for (SparseMatrix::InnerIterator it(lowerFactor, j); it; ++it) {
            width_ = std::max(width_, static_cast<int>(it.row()) - j);
        }
    }
    std::vector<double> l(Cells(), 0.0);
    for (int j = 0; j < size_; ++j) {
        for (SparseMatrix::InnerIterator it(lowerFactor, j); it; ++it) {
            l[Cell(static_cast<int>(it.row()), j)] = it.value();
        }
    }
    inverse_.assign(Cells(), 0.0);
    for (int j = size_ - 1; j >= 0; --j) {
        const double pivot = l[UncheckedCell(j, j)];
        const int last = std::min(j + width_, size_ - 1);
        for (int i = last; i > j; --i) {
            double sum = 0.0;
            for (int k = j + 1; k <= last; ++k) {
                sum += l[UncheckedCell(k, j)] * UncheckedAt(i, k);
            }
            inverse_[UncheckedCell(i, j)] = -sum / pivot;
        }
        double sum = 0.0;
        for (int k = j + 1; k <= last; ++k) {
            sum += l[UncheckedCell(k, j)] * inverse_[UncheckedCell(k, j)];
        }
        inverse_[UncheckedCell(j, j)] = 1.0 / (pivot * pivot) - sum / pivot;
    }
}

void BandInverse::Block(std::span<const int> unknowns, std::span<double> block) const {
    if (unknowns.empty()) {
        return;
    }
    const auto [first, last] = std::minmax_element(unknowns.begin(), unknowns.end());
    // The cell of the farthest pair in the band: so is every other.
    static_cast<void>(Cell(*last, *first));
    const std::size_t n = unknowns.size();
    if (block.size() < n * n) {
        throw std::out_of_range("BandInverse: the block has too few cells");
    }
    for (std::size_t r = 0; r < n; ++r) {
        for (std::size_t c = 0; c < n; ++c) {
            block[r * n + c] = UncheckedAt(unknowns[r], unknowns[c]);
        }
    }
}

void BandInverse::OutsideTheBand(int row, int column) {
    throw std::out_of_range("BandInverse: cell (" + std::to_string(row) + ", " +
                            std::to_string(column) + ") lies outside the band");
}

}  // namespace vemra::adjust
