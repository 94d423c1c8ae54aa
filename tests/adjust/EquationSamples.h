#pragma once

#include <cstddef>
#include <vector>

#include "adjust/NormalEquations.h"

namespace vemra::test {

// An observation equation tying `unknowns` with `coefficients`.
inline adjust::ObservationEquation Equation(std::vector<int> unknowns,
                                            std::vector<double> coefficients, double misclosure) {
    adjust::ObservationEquation e;
    e.count = static_cast<int>(unknowns.size());
    for (std::size_t k = 0; k < unknowns.size(); ++k) {
        e.unknowns[k] = unknowns[k];
        e.coefficients[k] = coefficients[k];
    }
    e.misclosure = misclosure;
    return e;
}

}  // namespace vemra::test
