#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <array>
#include <cstddef>
#include <random>
#include <stdexcept>
#include <vector>

#include "adjust/BandNormalEquations.h"
#include "adjust/EquationSamples.h"

namespace vemra::adjust {
namespace {

using test::Equation;

struct Cell {
    int row, column;
};

TEST(UpperBandMatrixTest, EveryCellOfTheBandIsTheSparseMatrixsOwn) {
    UpperBandMatrix band(8, 2);
    // A distinct value in every cell of the band, then read back through
    // Eigen's own element lookup.
    for (int column = 0; column < 8; ++column) {
        for (int row = std::max(0, column - 2); row <= column; ++row) {
            band(row, column) = 100.0 * row + column;
        }
    }
    EXPECT_EQ(band.Sparse().nonZeros(), 8 * 3 - 3);
    for (int column = 0; column < 8; ++column) {
        for (int row = 0; row < 8; ++row) {
            const bool inBand = row <= column && column - row <= 2;
            EXPECT_EQ(band.Sparse().coeff(row, column), inBand ? 100.0 * row + column : 0.0)
                << row << ", " << column;
        }
    }
}

TEST(UpperBandMatrixTest, CellsOutsideTheBandAreRefused) {
    UpperBandMatrix band(8, 2);
    const UpperBandMatrix& readOnly = band;
    for (const Cell& cell : {
             Cell{1, 0},   // below the diagonal: the upper triangle only
             Cell{7, 5},   // below the diagonal
             Cell{0, 3},   // beyond the band
             Cell{4, 7},   // beyond the band
             Cell{-1, 0},  // before the first unknown
             Cell{7, 8},   // after the last unknown
             Cell{8, 8},
         }) {
        EXPECT_THROW(band(cell.row, cell.column) += 1.0, std::out_of_range)
            << cell.row << ", " << cell.column;
        EXPECT_THROW(static_cast<void>(readOnly(cell.row, cell.column)), std::out_of_range)
            << cell.row << ", " << cell.column;
    }
    for (const Cell& cell : {Cell{0, 0}, Cell{0, 2}, Cell{5, 7}, Cell{7, 7}}) {
        EXPECT_NO_THROW(band(cell.row, cell.column) += 1.0) << cell.row << ", " << cell.column;
    }
}

TEST(BandNormalEquationsTest, UnknownsTheBandDoesNotHoldAreRefused) {
    BandNormalEquations normal(10, 5);
    // The X, Y of points 1 and 4: six unknowns apart.
    EXPECT_THROW(normal.Add(Equation({0, 1, 6, 7}, {1, 1, 1, 1}, 0.0)), std::out_of_range);
    EXPECT_THROW(normal.Add(Equation({8, 9, 10, 11}, {1, 1, 1, 1}, 0.0)), std::out_of_range);
    EXPECT_THROW(normal.Add(Equation({-2, -1, 0, 1}, {1, 1, 1, 1}, 0.0)), std::out_of_range);
    EXPECT_NO_THROW(normal.Add(Equation({4, 5, 6, 7, 8, 9}, {1, 1, 1, 1, 1, 1}, 0.0)));
}

// An equation's unknowns in any order, of any count, in a band of any
// width: the same cells of N and n, to the bit, as the same equation with
// its unknowns increasing.
TEST(BandNormalEquationsTest, TheOrderOfTheUnknownsChangesNoCell) {
    struct Case {
        int bandwidth;
        std::vector<int> increasing, reordered;
    };
    const std::vector<double> coefficients{0.3, -1.7, 2.9, 0.11, -0.6, 1.3};
    for (const Case& c : {
             Case{5, {2, 3, 4, 5, 6, 7}, {6, 7, 2, 3, 4, 5}},  // an angle, its points shuffled
             Case{5, {2, 3, 4, 5}, {5, 4, 3, 2}},
             Case{5, {8, 9}, {9, 8}},
             Case{5, {2, 3, 4}, {4, 2, 3}},  // an odd count
             Case{3, {4, 5, 6, 7}, {6, 7, 4, 5}},
             Case{7, {1, 2, 3, 4, 5, 6}, {3, 4, 1, 2, 5, 6}},
         }) {
        const auto count = c.increasing.size();
        BandNormalEquations increasing(10, c.bandwidth), reordered(10, c.bandwidth);
        std::vector<double> a(coefficients.begin(),
                              coefficients.begin() + static_cast<std::ptrdiff_t>(count));
        increasing.Add(Equation(c.increasing, a, 0.7));
        // The same coefficient goes with the same unknown.
        std::vector<double> b;
        for (const int u : c.reordered) {
            const auto k = static_cast<std::size_t>(
                std::find(c.increasing.begin(), c.increasing.end(), u) - c.increasing.begin());
            b.push_back(a[k]);
        }
        reordered.Add(Equation(c.reordered, b, 0.7));
        for (int column = 0; column < 10; ++column) {
            for (int row = std::max(0, column - c.bandwidth); row <= column; ++row) {
                EXPECT_EQ(reordered.Matrix()(row, column), increasing.Matrix()(row, column))
                    << c.bandwidth << ": " << row << ", " << column;
            }
            EXPECT_EQ(reordered.Rhs()[column], increasing.Rhs()[column]) << column;
        }
        // Each product where A'A has it.
        for (std::size_t p = 0; p < count; ++p) {
            for (std::size_t q = 0; q < count; ++q) {
                if (c.increasing[p] <= c.increasing[q]) {
                    EXPECT_EQ(increasing.Matrix()(c.increasing[p], c.increasing[q]), a[p] * a[q]);
                }
            }
            EXPECT_EQ(increasing.Rhs()[c.increasing[p]], a[p] * 0.7);
        }
    }
}

// A refused equation leaves N and n as they were.
TEST(BandNormalEquationsTest, ARefusedEquationChangesNothing) {
    for (const int bandwidth : {5, 3}) {
        BandNormalEquations normal(10, bandwidth);
        normal.Add(Equation({2, 3}, {1.5, -2.0}, 0.25));
        for (const std::vector<int>& unknowns : std::vector<std::vector<int>>{
                 {2, 3, 4, 5, 8, 9}, {8, 9, 10, 11}, {-2, -1}, {9, 10}, {0, 1, 6, 7}}) {
            EXPECT_THROW(
                normal.Add(Equation(unknowns, std::vector<double>(unknowns.size(), 1.0), 1.0)),
                std::out_of_range)
                << bandwidth << ": " << unknowns.front() << " ... " << unknowns.back();
        }
        for (int column = 0; column < 10; ++column) {
            for (int row = std::max(0, column - bandwidth); row <= column; ++row) {
                const double expected = row == 2 && column == 2   ? 2.25
                                        : row == 2 && column == 3 ? -3.0
                                        : row == 3 && column == 3 ? 4.0
                                                                  : 0.0;
                EXPECT_EQ(normal.Matrix()(row, column), expected) << row << ", " << column;
            }
            EXPECT_EQ(normal.Rhs()[column], column == 2 ? 0.375 : column == 3 ? -0.5 : 0.0);
        }
    }
}

// Observation equations as a traverse's (each ties the X, Y of two or three
// neighbouring points, or of a point next to a control point) with
// pseudo-random coefficients: N, n, the solution and the cofactors against
// the dense A'A, A'w and its inverse.
TEST(BandNormalEquationsTest, MatchTheDenseNormalEquations) {
    constexpr int kPoints = 7, kUnknowns = 2 * kPoints;
    std::mt19937 generator(11);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<ObservationEquation> equations;
    for (int first = -1; first < kPoints; ++first) {
        for (int tied : {2, 3}) {
            std::vector<int> unknowns;
            std::vector<double> coefficients;
            for (int point = first; point < first + tied; ++point) {
                if (point >= 0 && point < kPoints) {
                    unknowns.insert(unknowns.end(), {2 * point, 2 * point + 1});
                    coefficients.insert(coefficients.end(), {value(generator), value(generator)});
                }
            }
            equations.push_back(Equation(unknowns, coefficients, value(generator)));
        }
    }
    Eigen::MatrixXd a =
        Eigen::MatrixXd::Zero(static_cast<Eigen::Index>(equations.size()), kUnknowns);
    Eigen::VectorXd w(static_cast<Eigen::Index>(equations.size()));
    BandNormalEquations normal(kUnknowns, 5);
    normal.Add(Equation({0, 1}, {5.0, 5.0}, 5.0));  // cleared before the real ones
    normal.Clear();
    for (std::size_t r = 0; r < equations.size(); ++r) {
        const auto row = static_cast<Eigen::Index>(r);
        for (int k = 0; k < equations[r].count; ++k) {
            a(row, equations[r].unknowns[k]) = equations[r].coefficients[k];
        }
        w[row] = equations[r].misclosure;
        normal.Add(equations[r]);
    }
    const Eigen::MatrixXd n = a.transpose() * a;
    const Eigen::VectorXd rhs = a.transpose() * w;
    for (int column = 0; column < kUnknowns; ++column) {
        for (int row = std::max(0, column - 5); row <= column; ++row) {
            EXPECT_NEAR(normal.Matrix()(row, column), n(row, column), 1e-14);
        }
    }
    EXPECT_LT((normal.Rhs() - rhs).lpNorm<Eigen::Infinity>(), 1e-14);

    ASSERT_TRUE(normal.Factorize());
    EXPECT_LT((normal.Solve() - n.ldlt().solve(rhs)).lpNorm<Eigen::Infinity>(), 1e-10);
    normal.InvertInPattern();
    const Eigen::MatrixXd q = n.inverse();
    for (const ObservationEquation& e : equations) {
        std::array<double, 36> block{};
        normal.Cofactors(std::span<const int>(e.unknowns, static_cast<std::size_t>(e.count)),
                         block);
        for (int r = 0; r < e.count; ++r) {
            for (int c = 0; c < e.count; ++c) {
                EXPECT_NEAR(block[static_cast<std::size_t>(r * e.count + c)],
                            q(e.unknowns[r], e.unknowns[c]), 1e-9 * q.cwiseAbs().maxCoeff());
            }
        }
    }
}

}  // namespace
}  // namespace vemra::adjust
