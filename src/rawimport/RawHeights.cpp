#include "rawimport/RawHeights.h"

#include <cmath>

#include "numbers/NumberFormat.h"

namespace vemra::rawimport {
namespace {

// The mean target height of the readings of `target` in its setup that
// record one.
std::optional<double> TargetHeightOf(const fieldbook::RawSetup& setup, const TargetMeans& target) {
    double sum = 0;
    int count = 0;
    for (const fieldbook::RawReading& reading : setup.readings) {
        if (reading.target == target.target && reading.targetHeight) {
            sum += *reading.targetHeight;
            ++count;
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    return sum / count;
}

HeightSight SightOf(const SetupMeans& setup, const TargetMeans& target, double refraction) {
    HeightSight sight;
    sight.zenith = target.zenith;
    sight.instrumentHeight = setup.setup->instrumentHeight;
    sight.targetHeight = TargetHeightOf(*setup.setup, target);
    if (!sight.zenith) {
        sight.missing = MissingHeightPart::Zenith;
    } else if (!target.slopeDistance && !target.horizontalDistance) {
        sight.missing = MissingHeightPart::Distance;
    } else if (!sight.instrumentHeight) {
        sight.missing = MissingHeightPart::InstrumentHeight;
    } else if (!sight.targetHeight) {
        sight.missing = MissingHeightPart::TargetHeight;
    } else if (target.slopeDistance) {
        sight.reduced = ReduceSlopeSight(*sight.zenith, *target.slopeDistance,
                                         *sight.instrumentHeight, *sight.targetHeight, refraction);
    } else {
        sight.reduced =
            ReduceHorizontalSight(*sight.zenith, *target.horizontalDistance,
                                  *sight.instrumentHeight, *sight.targetHeight, refraction);
    }
    return sight;
}

long long Millimetres(double metres) {
    return std::llround(metres * 1000);
}

}  // namespace

std::vector<LegHeights> ReduceLegHeights(const RawTraverse& traverse,
                                         const HeightReduction& reduction) {
    std::vector<LegHeights> legs;
    for (std::size_t i = 0; i < traverse.legs.size(); ++i) {
        const RouteStation& from = traverse.stations[i];
        const RouteStation& to = traverse.stations[i + 1];
        LegHeights leg;
        leg.from = traverse.legs[i].from;
        leg.to = traverse.legs[i].to;
        leg.length = traverse.measured.lengths[i];
        leg.forward = SightOf(*from.setup, *from.forward, reduction.refraction);
        leg.back = SightOf(*to.setup, *to.back, reduction.refraction);
        leg.tolerance = reduction.legDifferencePer100m * leg.length / 100;
        if (leg.forward.reduced && leg.back.reduced) {
            leg.difference = std::abs(leg.forward.reduced->height + leg.back.reduced->height);
            leg.passes = Millimetres(*leg.difference) <= Millimetres(leg.tolerance);
        }
        legs.push_back(std::move(leg));
    }
    return legs;
}

bool AnyZenith(const std::vector<LegHeights>& legs) {
    for (const LegHeights& leg : legs) {
        if (leg.forward.zenith || leg.back.zenith) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> HeightFailures(const std::vector<LegHeights>& legs) {
    std::vector<std::string> failures;
    for (const LegHeights& leg : legs) {
        if (!leg.passes) {
            failures.push_back("Линия " + leg.from + " - " + leg.to +
                               ": |h прямо + h обратно| = " + FormatFixed(*leg.difference, 3) +
                               " м, допуск " + FormatFixed(leg.tolerance, 3) + " м");
        }
    }
    return failures;
}

}  // namespace vemra::rawimport
