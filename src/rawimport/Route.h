#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "errors/LineRefusal.h"
#include "geometry/MeasuredTraverse.h"
#include "rawimport/Reduction.h"

namespace vemra::rawimport {

// A reduction that cannot give a sheet: the line refusal, the 1-based line
// of the raw file where the fault shows (0 when it is the file as a whole)
// and what is wrong, in Russian, for the user. The import shows the text
// alone: where a station is at fault, the text names it with its line.
class ReductionError : public LineRefused {
  public:
    using LineRefused::LineRefused;
};

// A station of the traverse: the setup that gives its left angle and the
// targets it was measured between.
struct RouteStation {
    std::string name;
    const SetupMeans* setup = nullptr;
    const TargetMeans* back = nullptr;
    const TargetMeans* forward = nullptr;
};

// A leg between two consecutive stations: its horizontal length as measured
// from either end (the length that goes into the sheet, their mean or the
// one measured, is the traverse's).
struct RouteLeg {
    std::string from;
    std::string to;
    std::optional<double> forward;  // from the setup on `from`
    std::optional<double> back;     // from the setup on `to`
    // |forward - back| / length when both were measured.
    std::optional<double> relativeDifference;
    bool passes = true;
};

// The traverse as the sheet takes it, and how the file gave it.
struct RawTraverse {
    // Control point 1, the stations (control point 2, the new points,
    // control point 3) and control point 4; at each station the forward
    // direction minus the back direction, in [0, 360), unrounded, in
    // decimal degrees in the degrees field (the sheet takes it rounded to
    // whole seconds, RoundToWholeSeconds); each leg's length, metres.
    MeasuredTraverse measured;
    std::vector<RouteStation> stations;  // one per station of `measured`
    std::vector<RouteLeg> legs;          // one per leg of `measured`
    bool automatic = false;
};

// The targets of a setup that a route may use: those with a horizontal
// direction that are not side or check shots, in the order first observed.
std::vector<std::string> RouteTargets(const SetupMeans& setup);

// Of those, the targets read on both faces.
std::vector<std::string> PairedTargets(const SetupMeans& setup);

// The route the file gives by itself: each setup, in file order, observes
// exactly the previous and the next setup's station (the first setup's other
// target is control point 1, the last setup's other target control point
// 4). The points from control point 1 to control point 4; nothing when the
// file does not chain so (side shots aside: fewer than two setups, a setup
// with more or fewer than two targets, a network). A setup with more than
// two targets of which exactly two were read on both faces chains through
// those two: the others are detail points read on one face.
std::optional<std::vector<std::string>> AutomaticRoute(const std::vector<SetupMeans>& setups);

// The traverse along `points` (control point 1, the stations, control point
// 4; a name may come back where the route revisits a station). For the
// automatic route the setups are taken in file order; for a named route each
// station takes the first setup on it that observes both its neighbours, one
// not taken yet where there is one (so a setup may give both the first and
// the closing angle of a closed traverse, and two occupations of a station
// stay two setups). Legs from the horizontal distances of both ends,
// checked against 1 : `tolerances.lengthDenominator`.
//
// Throws ReductionError for fewer than four points, a station with no setup,
// a station whose setup lacks its back or forward target, and a leg measured
// from neither end. A target read on one face only serves (a warning of the
// listing, RouteWarnings); what the route does not use never refuses it.
RawTraverse BuildTraverse(const std::vector<SetupMeans>& setups,
                          const std::vector<std::string>& points, bool automatic,
                          const Tolerances& tolerances);

// "A,B,C" split at the commas, each name trimmed; empty names refused.
std::optional<std::vector<std::string>> ParseRoute(std::string_view text);

}  // namespace vemra::rawimport
