#pragma once

#include <Eigen/SparseCore>
#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace vemra::estimation {

using SparseMatrix = Eigen::SparseMatrix<double, Eigen::ColMajor, int>;

// The semi-bandwidth of the normal matrix of one traverse in its own order:
// two unknowns per new point, and an angle ties the X, Y of three
// neighbouring points, six consecutive unknowns. The band's loops are
// compiled for it.
inline constexpr int kTraverseBandwidth = 5;

namespace band {

// Calls f(std::integral_constant<int, 0>{}), ..., f(std::integral_constant<
// int, Count - 1>{}) in turn: a loop of a compile-time count written out, no
// branch left of it.
template <int Count, typename F>
void Unrolled(F&& f) {
    const auto each = [&f]<int... K>(std::integer_sequence<int, K...>) {
        (f(std::integral_constant<int, K>{}), ...);
    };
    each(std::make_integer_sequence<int, Count>{});
}

}  // namespace band

// The inverse S of a symmetric positive definite band matrix N = L L' in the
// cells of the band of its Cholesky factor L (Takahashi's recursion, from the
// last column back): S = L^-T L^-1, so for i > j
//     S(i,j) = -(1/L(j,j)) sum_k L(k,j) S(i,k),
//     S(j,j) = 1/L(j,j)^2 - (1/L(j,j)) sum_k L(k,j) S(k,j),
// k over the band below j. Every S(i,k) the sums read lies in the band, so
// time and memory grow with the size times the squared bandwidth, not with
// the size squared as the whole inverse would.
class BandInverse {
  public:
    // `lowerFactor`: L, lower triangular; its bandwidth is the largest
    // distance of a stored cell below the diagonal.
    explicit BandInverse(const SparseMatrix& lowerFactor);

    int Size() const { return size_; }
    int Bandwidth() const { return width_; }

    // S(i, j) for |i - j| within the band; any other cell is not computed
    // and asking for it is a programming error (std::out_of_range).
    double At(int i, int j) const { return i >= j ? inverse_[Cell(i, j)] : inverse_[Cell(j, i)]; }

    // S(unknowns[r], unknowns[c]) into block[r * n + c], n = unknowns.size();
    // unknowns farther apart than the band are refused as At refuses them,
    // once for the whole block.
    void Block(std::span<const int> unknowns, std::span<double> block) const;

  private:
    // Takahashi's recursion for a band `Width` wide, or as wide as width_
    // when Width is negative.
    template <int Width>
    void Invert(const std::vector<double>& l);
    // Block() for `Count` increasing unknowns within the band; false, and
    // nothing written, for any others.
    template <int Width, int Count>
    bool IncreasingBlock(const int* unknowns, double* block) const;
    template <int Width>
    bool CountedBlock(std::span<const int> unknowns, std::span<double> block) const;

    // Column j's cells from the diagonal down, one after another.
    std::size_t Cell(int below, int column) const {
        if (column < 0 || below >= size_ || below < column || below - column > width_) {
            OutsideTheBand(below, column);
        }
        return UncheckedCell(below, column);
    }
    double UncheckedAt(int i, int j) const {
        return i >= j ? inverse_[UncheckedCell(i, j)] : inverse_[UncheckedCell(j, i)];
    }
    std::size_t UncheckedCell(int below, int column) const {
        return static_cast<std::size_t>(column) * static_cast<std::size_t>(width_ + 1) +
               static_cast<std::size_t>(below - column);
    }
    std::size_t Cells() const {
        return static_cast<std::size_t>(size_) * static_cast<std::size_t>(width_ + 1);
    }
    [[noreturn]] static void OutsideTheBand(int row, int column);

    int size_ = 0;
    int width_ = 0;
    std::vector<double> inverse_;
};

}  // namespace vemra::estimation
