#include "estimation/BandInverse.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vemra::estimation {
namespace {

// The width of a band known only from its factor.
constexpr int kAnyWidth = -1;

using band::Unrolled;

}  // namespace

BandInverse::BandInverse(const SparseMatrix& lowerFactor)
    : size_(static_cast<int>(lowerFactor.cols())) {
    // Every stored cell of L on or below the diagonal and inside the matrix;
    // the band is as wide as the farthest of them, so each lies in it.
    for (int j = 0; j < size_; ++j) {
        for (SparseMatrix::InnerIterator it(lowerFactor, j); it; ++it) {
            const int row = static_cast<int>(it.row());
            if (row < j || row >= size_) {
                OutsideTheBand(row, j);
            }
            width_ = std::max(width_, row - j);
        }
    }
    std::vector<double> l(Cells(), 0.0);
    for (int j = 0; j < size_; ++j) {
        for (SparseMatrix::InnerIterator it(lowerFactor, j); it; ++it) {
            l[UncheckedCell(static_cast<int>(it.row()), j)] = it.value();
        }
    }
    if (width_ == kTraverseBandwidth) {
        Invert<kTraverseBandwidth>(l);
    } else {
        Invert<kAnyWidth>(l);
    }
}

template <int Width>
void BandInverse::Invert(const std::vector<double>& l) {
    const int width = Width == kAnyWidth ? width_ : Width;
    const auto stride = static_cast<std::size_t>(width + 1);
    inverse_.assign(Cells(), 0.0);
    double* s = inverse_.data();
    for (int j = size_ - 1; j >= 0; --j) {
        // Column j of L and of S from the diagonal down: L(j + d, j) is
        // lj[d], S(j + d, j) is sj[d]; the band's columns that follow are
        // S's columns j + 1 to j + reach, already computed.
        const double* lj = l.data() + static_cast<std::size_t>(j) * stride;
        double* sj = s + static_cast<std::size_t>(j) * stride;
        const int reach = std::min(width, size_ - 1 - j);
        const double pivot = lj[0];
        for (int di = reach; di > 0; --di) {
            // sum over k = j + 1 to j + reach of L(k, j) S(j + di, k): the
            // cells S(j + di, k) of the columns k up to j + di, then the
            // cells S(k, j + di) of the column j + di below it.
            double sum = 0.0;
            for (int dk = 1; dk <= di; ++dk) {
                sum += lj[dk] * s[static_cast<std::size_t>(j + dk) * stride +
                                  static_cast<std::size_t>(di - dk)];
            }
            const double* si = s + static_cast<std::size_t>(j + di) * stride;
            for (int dk = di + 1; dk <= reach; ++dk) {
                sum += lj[dk] * si[dk - di];
            }
            sj[di] = -sum / pivot;
        }
        double sum = 0.0;
        for (int dk = 1; dk <= reach; ++dk) {
            sum += lj[dk] * sj[dk];
        }
        sj[0] = 1.0 / (pivot * pivot) - sum / pivot;
    }
}

template <int Width, int Count>
bool BandInverse::IncreasingBlock(const int* unknowns, double* block) const {
    const int width = Width == kAnyWidth ? width_ : Width;
    const int* u = unknowns;
    bool increasing = true;
    Unrolled<Count - 1>([&](auto k) { increasing = increasing && u[k] < u[k + 1]; });
    // The cell of the first and the last unknown in the band: so is every
    // other, the unknowns increasing.
    if (!increasing || u[0] < 0 || u[Count - 1] >= size_ || u[Count - 1] - u[0] > width) {
        return false;
    }
    const auto stride = static_cast<std::size_t>(width + 1);
    Unrolled<Count>([&](auto row) {
        constexpr int r = decltype(row)::value;
        // S(u[c], u[r]) for c >= r: column u[r] of the band, below the diagonal.
        const double* column = inverse_.data() + static_cast<std::size_t>(u[r]) * stride;
        Unrolled<Count - r>([&](auto below) {
            constexpr int c = r + decltype(below)::value;
            const double value = column[u[c] - u[r]];
            block[r * Count + c] = value;
            block[c * Count + r] = value;
        });
    });
    return true;
}

template <int Width>
bool BandInverse::CountedBlock(std::span<const int> unknowns, std::span<double> block) const {
    switch (unknowns.size()) {
        case 2:
            return IncreasingBlock<Width, 2>(unknowns.data(), block.data());
        case 4:
            return IncreasingBlock<Width, 4>(unknowns.data(), block.data());
        case 6:
            return IncreasingBlock<Width, 6>(unknowns.data(), block.data());
        default:
            return false;
    }
}

void BandInverse::Block(std::span<const int> unknowns, std::span<double> block) const {
    const std::size_t n = unknowns.size();
    if (block.size() >= n * n) {
        // A traverse's blocks: the X, Y of one, two or three neighbouring
        // points, in the traverse's order.
        const bool done = width_ == kTraverseBandwidth
                              ? CountedBlock<kTraverseBandwidth>(unknowns, block)
                              : CountedBlock<kAnyWidth>(unknowns, block);
        if (done) {
            return;
        }
    }
    if (unknowns.empty()) {
        return;
    }
    const auto [first, last] = std::minmax_element(unknowns.begin(), unknowns.end());
    // The cell of the farthest pair in the band: so is every other.
    static_cast<void>(Cell(*last, *first));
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

}  // namespace vemra::estimation
