#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <Eigen/SparseCholesky>
#include <array>
#include <cstddef>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

#include "estimation/BandInverse.h"

namespace vemra::estimation {
namespace {

// A symmetric positive definite band matrix with every cell of the band
// non-zero: pseudo-random off the diagonal, the diagonal dominant.
SparseMatrix RandomBandMatrix(int size, int bandwidth, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> cell(-1.0, 1.0);
    std::vector<Eigen::Triplet<double>> cells;
    for (int j = 0; j < size; ++j) {
        cells.emplace_back(j, j, 2.0 * (bandwidth + 1) + cell(generator));
        for (int i = j + 1; i <= std::min(size - 1, j + bandwidth); ++i) {
            const double value = cell(generator);
            cells.emplace_back(i, j, value);
            cells.emplace_back(j, i, value);
        }
    }
    SparseMatrix matrix(size, size);
    matrix.setFromTriplets(cells.begin(), cells.end());
    return matrix;
}

// Every cell of the band, on both sides of the diagonal, against the dense
// inverse; the factor in natural order keeps the band, so that is the band
// of the inverse that is computed.
TEST(BandInverseTest, EveryCellOfTheBandMatchesTheDenseInverse) {
    struct Case {
        int size;
        int bandwidth;
    };
    unsigned seed = 1;
    for (const Case& c : {Case{1, 0}, Case{5, 0}, Case{6, 1}, Case{10, 2}, Case{12, 5}, Case{40, 5},
                          Case{7, 6}, Case{9, 3}}) {
        const SparseMatrix n = RandomBandMatrix(c.size, c.bandwidth, seed++);
        Eigen::SimplicialLLT<SparseMatrix, Eigen::Lower, Eigen::NaturalOrdering<int>> cholesky(n);
        ASSERT_EQ(cholesky.info(), Eigen::Success);
        const BandInverse band{SparseMatrix(cholesky.matrixL())};
        const Eigen::MatrixXd dense = Eigen::MatrixXd(n).inverse();

        ASSERT_EQ(band.Size(), c.size);
        EXPECT_EQ(band.Bandwidth(), c.size > 1 ? c.bandwidth : 0);
        int compared = 0;
        for (int i = 0; i < c.size; ++i) {
            for (int j = std::max(0, i - c.bandwidth); j <= std::min(c.size - 1, i + c.bandwidth);
                 ++j) {
                EXPECT_NEAR(band.At(i, j), dense(i, j), 1e-14)
                    << c.size << " x " << c.bandwidth << " (" << i << ", " << j << ")";
                ++compared;
            }
        }
        EXPECT_GE(compared, c.size);
    }
}

// A cell beyond the band was never computed: asking for it is an error, not
// a stale number.
TEST(BandInverseTest, CellsOutsideTheBandAreRefused) {
    const SparseMatrix n = RandomBandMatrix(10, 2, 7);
    Eigen::SimplicialLLT<SparseMatrix, Eigen::Lower, Eigen::NaturalOrdering<int>> cholesky(n);
    const BandInverse band{SparseMatrix(cholesky.matrixL())};
    struct Cell {
        int i, j;
    };
    for (const Cell& cell :
         {Cell{0, 3}, Cell{3, 0}, Cell{9, 6}, Cell{10, 9}, Cell{9, 10}, Cell{-1, 0}, Cell{0, -1}}) {
        EXPECT_THROW(static_cast<void>(band.At(cell.i, cell.j)), std::out_of_range)
            << cell.i << ", " << cell.j;
    }
    EXPECT_NO_THROW(static_cast<void>(band.At(0, 2)));
    EXPECT_NO_THROW(static_cast<void>(band.At(9, 7)));

    // A block of unknowns asks for the cells between each pair of them.
    std::array<double, 9> block{};
    const std::array<int, 3> apart{4, 5, 7}, together{5, 4, 6};
    EXPECT_THROW(band.Block(apart, block), std::out_of_range);
    band.Block(together, block);
    EXPECT_EQ(block[2], band.At(5, 6));
    EXPECT_EQ(block[3], band.At(4, 5));
}

// The cofactor blocks of a traverse's observations (the X, Y of one, two or
// three neighbouring points) and blocks of unknowns in any other order or
// count: every cell is the inverse's own, in a band as wide as a
// traverse's and in a narrower one.
TEST(BandInverseTest, BlocksHoldTheCellsOfTheirUnknowns) {
    struct Case {
        int bandwidth;
        std::vector<int> unknowns;
    };
    for (const Case& c : {
             Case{5, {0, 1}},
             Case{5, {4, 5, 6, 7}},
             Case{5, {12, 13, 14, 15, 16, 17}},
             Case{5, {16, 17, 12, 13, 14, 15}},
             Case{5, {3, 8}},
             Case{5, {2, 3, 5}},
             Case{2, {6, 7}},
             Case{2, {6, 7, 8}},
             Case{2, {9, 8}},
         }) {
        const SparseMatrix n = RandomBandMatrix(18, c.bandwidth, 3);
        Eigen::SimplicialLLT<SparseMatrix, Eigen::Lower, Eigen::NaturalOrdering<int>> cholesky(n);
        const BandInverse band{SparseMatrix(cholesky.matrixL())};
        ASSERT_EQ(band.Bandwidth(), c.bandwidth);
        const std::size_t count = c.unknowns.size();
        std::vector<double> block(count * count, -1.0);
        band.Block(c.unknowns, block);
        for (std::size_t r = 0; r < count; ++r) {
            for (std::size_t k = 0; k < count; ++k) {
                EXPECT_EQ(block[r * count + k], band.At(c.unknowns[r], c.unknowns[k]))
                    << c.bandwidth << ": " << c.unknowns[r] << ", " << c.unknowns[k];
            }
        }
    }
}

// Unknowns farther apart than the band, or outside the matrix, and a block
// too small for its unknowns are refused, whatever their count.
TEST(BandInverseTest, BlocksOutsideTheBandAreRefused) {
    for (const int bandwidth : {5, 2}) {
        const SparseMatrix n = RandomBandMatrix(18, bandwidth, 5);
        Eigen::SimplicialLLT<SparseMatrix, Eigen::Lower, Eigen::NaturalOrdering<int>> cholesky(n);
        const BandInverse band{SparseMatrix(cholesky.matrixL())};
        std::array<double, 36> block{};
        for (const std::vector<int>& unknowns : std::vector<std::vector<int>>{
                 {0, 1, 2, 3, 8, 9}, {10, 11, 16, 17}, {16, 17, 18, 19}, {-2, -1}, {17, 18}}) {
            EXPECT_THROW(band.Block(unknowns, block), std::out_of_range)
                << bandwidth << ": " << unknowns.front() << " ... " << unknowns.back();
        }
        const std::array<int, 2> pair{4, 5};
        EXPECT_THROW(band.Block(pair, std::span<double>(block).first(3)), std::out_of_range);
    }
}

}  // namespace
}  // namespace vemra::estimation
