#pragma once

#include <optional>
#include <string>

#include "heights/HeightSheet.h"

namespace vemra::heights {

// A sight along a leg as the field book gives it: the zenith angle (decimal
// degrees, face I), the slope distance, the instrument's and the target's
// heights (metres).
struct ZenithSight {
    double zenith = 90.0;
    double slopeDistance = 0.0;
    double instrumentHeight = 0.0;
    double targetHeight = 0.0;
};

// A leg of the sheet of height differences from its sights: the forward
// one taken at `from` towards `to`, the back one, when there is one, at `to`
// towards `from`, each reduced to the horizontal and the height difference
// with the Earth's curvature and refraction `refraction` (ReduceSlopeSight),
// and the leg's horizontal length, the mean of the sights' when both are
// given.
struct SightLeg {
    HeightLeg leg;
    double horizontal = 0.0;
};
SightLeg LegFromSights(std::string from, std::string to, const ZenithSight& forward,
                       const std::optional<ZenithSight>& back, double refraction);

}  // namespace vemra::heights
