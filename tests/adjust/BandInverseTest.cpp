#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <Eigen/SparseCholesky>
#include <array>
#include <random>
#include <stdexcept>
#include <vector>

#include "adjust/BandInverse.h"

namespace vemra::adjust {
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

}  // namespace
}  // namespace vemra::adjust
