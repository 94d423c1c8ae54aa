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

namespace {

// The bandwidth of a band known only when its equations are made.
constexpr int kAnyBandwidth = -1;

using estimation::band::Unrolled;

}  // namespace

template <int Bandwidth, int Count>
bool BandNormalEquations::AddIncreasing(const ObservationEquation& equation) {
    const int bandwidth = Bandwidth == kAnyBandwidth ? matrix_.Bandwidth() : Bandwidth;
    const int* u = equation.unknowns;
    bool increasing = true;
    Unrolled<Count - 1>([&](auto k) { increasing = increasing && u[k] < u[k + 1]; });
    // The cell of the first and the last unknown in the band: so is every
    // other, the unknowns increasing.
    if (!increasing || u[0] < 0 || u[Count - 1] >= matrix_.Size() ||
        u[Count - 1] - u[0] > bandwidth) {
        return false;
    }
    const double* a = equation.coefficients;
    double* values = matrix_.matrix_.valuePtr();
    const int* outer = matrix_.matrix_.outerIndexPtr();
    double* rhs = rhs_.data();
    Unrolled<Count>([&](auto column) {
        constexpr int q = decltype(column)::value;
        // Column u[q] of the band, indexed by row: its rows u[0] to u[q].
        double* cells = values + outer[u[q]] - std::max(0, u[q] - bandwidth);
        Unrolled<q + 1>([&](auto row) {
            constexpr int p = decltype(row)::value;
            cells[u[p]] += a[p] * a[q];
        });
        rhs[u[q]] += a[q] * equation.misclosure;
    });
    return true;
}

template <int Bandwidth>
void BandNormalEquations::AddEquation(const ObservationEquation& equation) {
    // The equations of a traverse: the X, Y of one, two or three
    // neighbouring points, in the traverse's order.
    switch (equation.count) {
        case 2:
            if (AddIncreasing<Bandwidth, 2>(equation)) {
                return;
            }
            break;
        case 4:
            if (AddIncreasing<Bandwidth, 4>(equation)) {
                return;
            }
            break;
        case 6:
            if (AddIncreasing<Bandwidth, 6>(equation)) {
                return;
            }
            break;
        default:
            break;
    }
    // Any other: every cell found as the band's own access finds it, the
    // whole product checked first, before n is touched.
    CholeskyNormalEquations::Add(equation);
}

void BandNormalEquations::Add(const ObservationEquation& equation) {
    if (matrix_.Bandwidth() == estimation::kTraverseBandwidth) {
        AddEquation<estimation::kTraverseBandwidth>(equation);
    } else {
        AddEquation<kAnyBandwidth>(equation);
    }
}

void BandNormalEquations::InvertInPattern() {
    // The factor as the factorisation holds it, without a copy.
    inverse_.emplace(cholesky_.matrixL().nestedExpression());
}

void BandNormalEquations::Cofactors(std::span<const int> unknowns, std::span<double> block) const {
    if (!inverse_ || block.size() < unknowns.size() * unknowns.size()) {
        throw std::logic_error("BandNormalEquations: cofactors before the inverse");
    }
    inverse_->Block(unknowns, block);
}

}  // namespace vemra::adjust
