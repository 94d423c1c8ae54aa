#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <array>
#include <random>
#include <stdexcept>
#include <vector>

#include "adjust/EquationSamples.h"
#include "adjust/SparseNormalEquations.h"
#include "estimation/SparseInverse.h"

namespace vemra::adjust {
namespace {

using test::Equation;

// Observation equations of a small network that no order keeps in a band:
// three chains of points meeting at two junctions (points 0 and 9), each
// equation tying the X, Y of two or three points, some of them at the
// junctions across the chains; pseudo-random coefficients.
std::vector<ObservationEquation> NetworkEquations(int& unknowns) {
    const std::vector<std::vector<int>> chains = {
        {0, 1, 2, 3, 9}, {0, 4, 5, 6, 9}, {0, 7, 8, 9}, {2, 0, 5}, {8, 9, 3}};
    unknowns = 2 * 10;
    std::mt19937 generator(5);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<ObservationEquation> equations;
    for (const std::vector<int>& chain : chains) {
        for (std::size_t first = 0; first + 1 < chain.size(); ++first) {
            for (std::size_t tied : {2u, 3u}) {
                if (first + tied > chain.size()) {
                    continue;
                }
                std::vector<int> u;
                std::vector<double> c;
                for (std::size_t k = first; k < first + tied; ++k) {
                    u.insert(u.end(), {2 * chain[k], 2 * chain[k] + 1});
                    c.insert(c.end(), {value(generator), value(generator)});
                }
                equations.push_back(Equation(u, c, value(generator)));
            }
        }
    }
    return equations;
}

struct Dense {
    Eigen::MatrixXd n;
    Eigen::VectorXd rhs;
};

Dense DenseNormal(const std::vector<ObservationEquation>& equations, int unknowns) {
    Eigen::MatrixXd a =
        Eigen::MatrixXd::Zero(static_cast<Eigen::Index>(equations.size()), unknowns);
    Eigen::VectorXd w(static_cast<Eigen::Index>(equations.size()));
    for (std::size_t r = 0; r < equations.size(); ++r) {
        const auto row = static_cast<Eigen::Index>(r);
        for (int k = 0; k < equations[r].count; ++k) {
            a(row, equations[r].unknowns[k]) += equations[r].coefficients[k];
        }
        w[row] = equations[r].misclosure;
    }
    return {a.transpose() * a, a.transpose() * w};
}

TEST(SparseNormalEquationsTest, MatchTheDenseNormalEquations) {
    int unknowns = 0;
    const std::vector<ObservationEquation> equations = NetworkEquations(unknowns);
    SparseNormalEquations normal(unknowns, equations);
    normal.Add(Equation({0, 1}, {5.0, 5.0}, 5.0));  // cleared before the real ones
    normal.Clear();
    for (const ObservationEquation& e : equations) {
        normal.Add(e);
    }
    const Dense dense = DenseNormal(equations, unknowns);
    // Every cell of the upper triangle: the pattern's hold N's, the others are 0.
    for (int column = 0; column < unknowns; ++column) {
        for (int row = 0; row <= column; ++row) {
            EXPECT_NEAR(normal.Matrix().Sparse().coeff(row, column), dense.n(row, column), 1e-14)
                << row << ", " << column;
        }
    }
    EXPECT_LT((normal.Rhs() - dense.rhs).lpNorm<Eigen::Infinity>(), 1e-14);

    ASSERT_TRUE(normal.Factorize());
    EXPECT_LT((normal.Solve() - dense.n.ldlt().solve(dense.rhs)).lpNorm<Eigen::Infinity>(), 1e-10);
    normal.InvertInPattern();
    const Eigen::MatrixXd q = dense.n.inverse();
    const double scale = q.cwiseAbs().maxCoeff();
    for (const ObservationEquation& e : equations) {
        std::array<double, 36> block{};
        normal.Cofactors(std::span<const int>(e.unknowns, static_cast<std::size_t>(e.count)),
                         block);
        for (int r = 0; r < e.count; ++r) {
            for (int c = 0; c < e.count; ++c) {
                EXPECT_NEAR(block[static_cast<std::size_t>(r * e.count + c)],
                            q(e.unknowns[r], e.unknowns[c]), 1e-9 * scale);
            }
        }
    }
}

TEST(SparseNormalEquationsTest, UnknownsThePatternDoesNotHoldAreRefused) {
    int unknowns = 0;
    const std::vector<ObservationEquation> equations = NetworkEquations(unknowns);
    SparseNormalEquations normal(unknowns, equations);
    const UpperSparseMatrix& matrix = normal.Matrix();
    // Points 1 and 6 share no observation; unknowns -1 and 20 do not exist.
    for (const std::vector<int>& refused :
         {std::vector<int>{2, 3, 12, 13}, std::vector<int>{-1, 0}, std::vector<int>{18, 20}}) {
        const estimation::SparseMatrix before = matrix.Sparse();
        EXPECT_THROW(normal.Add(Equation(refused, std::vector<double>(refused.size(), 1.0), 1.0)),
                     std::out_of_range);
        // Nothing changed: the pair outside was found before any cell was added.
        EXPECT_EQ((matrix.Sparse() - before).norm(), 0.0);
        EXPECT_EQ(normal.Rhs().norm(), 0.0);
    }
    EXPECT_THROW(static_cast<void>(matrix(3, 2)), std::out_of_range);   // below the diagonal
    EXPECT_THROW(static_cast<void>(matrix(2, 12)), std::out_of_range);  // not tied
    EXPECT_NO_THROW(static_cast<void>(matrix(4, 10)));  // points 2 and 5 are, by one angle
    for (const ObservationEquation& e : equations) {
        normal.Add(e);
    }
    ASSERT_TRUE(normal.Factorize());
    normal.InvertInPattern();
    std::array<double, 4> block{};
    EXPECT_THROW(normal.Cofactors(std::array{0, 20}, block), std::out_of_range);
}

TEST(SparseNormalEquationsTest, ASingularSystemIsReported) {
    // Point 1 (unknowns 2, 3) is tied only by its X.
    const std::vector<ObservationEquation> equations = {Equation({0, 1}, {1.0, 0.0}, 0.0),
                                                        Equation({0, 1}, {0.0, 1.0}, 0.0),
                                                        Equation({0, 2}, {1.0, 1.0}, 0.0)};
    SparseNormalEquations normal(4, equations);
    for (const ObservationEquation& e : equations) {
        normal.Add(e);
    }
    EXPECT_FALSE(normal.Factorize());
}

// The sparse inverse of a factor with fill, cell by cell against the dense
// inverse of the permuted matrix: every cell of L's pattern, the
// off-diagonal ones included; a cell outside it is refused.
TEST(SparseInverseTest, EveryCellOfTheFactorsPatternIsTheDenseInverses) {
    constexpr int kSize = 30;
    std::mt19937 generator(3);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::uniform_int_distribution<int> index(0, kSize - 1);
    Eigen::MatrixXd b = Eigen::MatrixXd::Zero(kSize, kSize);
    for (int i = 0; i < kSize; ++i) {
        b(i, i) = 4.0;
        for (int k = 0; k < 2; ++k) {
            const int j = index(generator);
            const double v = value(generator);
            b(i, j) += v;
            b(j, i) += v;
        }
    }
    const Eigen::MatrixXd n = b.transpose() * b;
    const estimation::SparseMatrix sparse = n.sparseView();
    Eigen::SimplicialLLT<estimation::SparseMatrix, Eigen::Lower, Eigen::AMDOrdering<int>> cholesky(
        sparse);
    ASSERT_EQ(cholesky.info(), Eigen::Success);
    const estimation::SparseMatrix& l = cholesky.matrixL().nestedExpression();
    const estimation::SparseInverse inverse(l);
    const Eigen::MatrixXd q = n.inverse();
    const auto& order = cholesky.permutationP().indices();
    Eigen::VectorXi original(kSize);
    for (int i = 0; i < kSize; ++i) {
        original[order[i]] = i;
    }
    int offDiagonal = 0, outside = 0;
    for (int j = 0; j < kSize; ++j) {
        for (int i = j; i < kSize; ++i) {
            bool inPattern = false;
            for (estimation::SparseMatrix::InnerIterator it(l, j); it; ++it) {
                inPattern = inPattern || it.row() == i;
            }
            if (inPattern) {
                offDiagonal += i > j ? 1 : 0;
                EXPECT_NEAR(inverse.At(i, j), q(original[i], original[j]), 1e-12) << i << ", " << j;
                EXPECT_EQ(inverse.At(j, i), inverse.At(i, j));
            } else {
                ++outside;
                EXPECT_THROW(static_cast<void>(inverse.At(i, j)), std::out_of_range);
            }
        }
    }
    EXPECT_GT(offDiagonal, kSize);  // the factor has fill
    EXPECT_GT(outside, 0);
    EXPECT_THROW(static_cast<void>(inverse.At(kSize, 0)), std::out_of_range);
}

}  // namespace
}  // namespace vemra::adjust
