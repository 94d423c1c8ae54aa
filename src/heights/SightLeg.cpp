#include "heights/SightLeg.h"

#include <utility>

#include "geometry/Sight.h"

namespace vemra::heights {

SightLeg LegFromSights(std::string from, std::string to, const ZenithSight& forward,
                       const std::optional<ZenithSight>& back, double refraction) {
    const ReducedSight ahead =
        ReduceSlopeSight(forward.zenith, forward.slopeDistance, forward.instrumentHeight,
                         forward.targetHeight, refraction);
    SightLeg result{{std::move(from), std::move(to), ahead.height, std::nullopt, 0},
                    ahead.horizontal};
    if (back) {
        const ReducedSight behind =
            ReduceSlopeSight(back->zenith, back->slopeDistance, back->instrumentHeight,
                             back->targetHeight, refraction);
        result.leg.back = behind.height;
        result.horizontal = (ahead.horizontal + behind.horizontal) / 2.0;
    }
    return result;
}

}  // namespace vemra::heights
