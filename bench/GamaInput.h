#pragma once

#include <string>

#include "adjust/LeastSquares.h"
#include "system/SystemNetwork.h"

namespace vemra::bench {

// The network of a system as GNU Gama's gama-local reads it (its XML input):
// the control points fixed, the new points free at the approximate
// coordinates of `network`, the angles clockwise from the back to the
// forward point in degrees and the lengths, each with its a priori standard
// deviation from `accuracy`. The covariance band is left to the command
// line (--cov-band).
void WriteGamaInput(const std::string& path, const tsys::SystemNetwork& network,
                    const adjust::AprioriAccuracy& accuracy);

}  // namespace vemra::bench
