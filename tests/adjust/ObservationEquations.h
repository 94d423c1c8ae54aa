#pragma once

#include <vector>

#include "adjust/NormalEquations.h"

// Observation equations written by hand, for the tests of the band and the
// sparse normal equations (their translation units see Eigen's headers).
namespace vemra::adjust::test {

// An observation equation on the unknowns `unknowns` with their
// coefficients, and its misclosure.
inline ObservationEquation Equation(const std::vector<int>& unknowns,
                                    const std::vector<double>& coefficients, double misclosure) {
    ObservationEquation e;
    e.count = static_cast<int>(unknowns.size());
    for (std::size_t k = 0; k < unknowns.size(); ++k) {
        e.unknowns[k] = unknowns[k];
        e.coefficients[k] = coefficients[k];
    }
    e.misclosure = misclosure;
    return e;
}

}  // namespace vemra::adjust::test
