#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geometry/Sight.h"
#include "heights/HeightLine.h"
#include "rawimport/Route.h"

namespace vemra::rawimport {

// Why a direction of a leg gives no height difference: what its sight lacks.
enum class MissingHeightPart { None, Zenith, Distance, InstrumentHeight, TargetHeight };

// One direction of a leg as the instrument saw it: the sight at the setup
// on one end towards the other end.
struct HeightSight {
    std::optional<double> zenith;  // the target's mean zenith angle, face I, degrees
    std::optional<double> instrumentHeight;
    std::optional<double> targetHeight;
    // The reduction of the sight (geometry/Sight.h), when nothing is missing.
    std::optional<ReducedSight> reduced;
    MissingHeightPart missing = MissingHeightPart::None;
};

// A leg of the route with its height differences forward (measured at
// `from` towards `to`) and back (at `to` towards `from`).
struct LegHeights {
    std::string from;
    std::string to;
    double length = 0;  // the leg's horizontal length in the sheet, metres
    HeightSight forward;
    HeightSight back;
    // |h forward + h back| and its tolerance, metres, when both were measured.
    std::optional<double> difference;
    double tolerance = 0;
    bool passes = true;
};

// How the heights of the sights are reduced and judged.
struct HeightReduction {
    double refraction = kDefaultRefraction;  // k of (1 - k) d^2 / 2R
    // |h_f + h_b| <= this x length / 100 m, the heights' own default.
    double legDifferencePer100m = heights::HeightTolerances{}.legDifferencePer100m;
};

// The height differences of every leg of the traverse, in the order of its
// legs. A sight takes the mean zenith angle of its target (freed of the
// index error where both faces were read), the mean slope distance (the
// horizontal one where the file records no slope distance), the instrument
// height of its setup and the mean target height of the target's readings.
// A height the file does not record is not taken as 0: the direction then
// gives no height difference (an instrument writes 0 when the surveyor
// enters none, and that 0 is taken as measured). The difference passes when,
// in millimetres as the listing prints both, it is no greater than the
// tolerance.
std::vector<LegHeights> ReduceLegHeights(const RawTraverse& traverse,
                                         const HeightReduction& reduction);

// Whether any sight of the route has a zenith angle: without one the import
// knows nothing of heights and its listing has no section of them.
bool AnyZenith(const std::vector<LegHeights>& legs);

// Every leg whose |h forward + h back| fails its tolerance, one line each,
// naming the leg; empty when all pass.
std::vector<std::string> HeightFailures(const std::vector<LegHeights>& legs);

}  // namespace vemra::rawimport
