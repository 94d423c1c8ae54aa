#include "estimation/SparseInverse.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vemra::estimation {

SparseInverse::SparseInverse(const SparseMatrix& lowerFactor) : inverse_(lowerFactor) {
    inverse_.makeCompressed();
    const int n = static_cast<int>(lowerFactor.cols());
    const int* outer = lowerFactor.outerIndexPtr();
    const int* rows = lowerFactor.innerIndexPtr();
    const double* l = lowerFactor.valuePtr();
    double* s = inverse_.valuePtr();
    std::vector<double> sums;
    for (int j = n - 1; j >= 0; --j) {
        const int begin = outer[j];
        const int end = outer[j + 1];
        if (begin == end || rows[begin] != j) {
            throw std::invalid_argument("SparseInverse: a column without its diagonal");
        }
        const double pivot = l[begin];
        // sums[a] = sum over the column's rows b of L(r_b, j) S(r_a, r_b),
        // each S(r_b, r_a), b >= a, read once from column r_a by a merge of
        // the two sorted row lists and counted on both sides.
        const int m = end - begin - 1;
        sums.assign(static_cast<std::size_t>(m), 0.0);
        for (int a = 0; a < m; ++a) {
            const int ra = rows[begin + 1 + a];
            int p = outer[ra];
            const int pEnd = outer[ra + 1];
            for (int b = a; b < m; ++b) {
                const int rb = rows[begin + 1 + b];
                while (p < pEnd && rows[p] < rb) {
                    ++p;
                }
                if (p == pEnd || rows[p] != rb) {
                    throw std::invalid_argument(
                        "SparseInverse: the factor's pattern is not closed");
                }
                const double z = s[p];
                sums[static_cast<std::size_t>(a)] += l[begin + 1 + b] * z;
                if (b != a) {
                    sums[static_cast<std::size_t>(b)] += l[begin + 1 + a] * z;
                }
            }
        }
        double diagonal = 0.0;
        for (int a = 0; a < m; ++a) {
            const double z = -sums[static_cast<std::size_t>(a)] / pivot;
            s[begin + 1 + a] = z;
            diagonal += l[begin + 1 + a] * z;
        }
        s[begin] = 1.0 / (pivot * pivot) - diagonal / pivot;
    }
}

Eigen::Index SparseInverse::Cell(int below, int column) const {
    if (column < 0 || below >= Size() || below < column) {
        throw std::out_of_range("SparseInverse: cell (" + std::to_string(below) + ", " +
                                std::to_string(column) + ") lies outside the matrix");
    }
    const int* rows = inverse_.innerIndexPtr();
    const int* first = rows + inverse_.outerIndexPtr()[column];
    const int* last = rows + inverse_.outerIndexPtr()[column + 1];
    const int* found = std::lower_bound(first, last, below);
    if (found == last || *found != below) {
        throw std::out_of_range("SparseInverse: cell (" + std::to_string(below) + ", " +
                                std::to_string(column) + ") lies outside the factor's pattern");
    }
    return found - rows;
}

}  // namespace vemra::estimation
