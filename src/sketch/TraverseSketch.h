#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalog/ControlPoint.h"

namespace vemra {

// What the sketch of a completed computation draws: the four control points
// as the catalog gave them, the new points with their adjusted coordinates,
// and the misclosures of the correction pass with the tolerances they were
// checked against.
struct SketchPoint {
    std::string name;  // trimmed
    double x = 0.0;    // grid north, metres
    double y = 0.0;    // grid east, metres
};

struct SketchMisclosures {
    double angular = 0.0;           // fb, degrees
    double angularTolerance = 0.0;  // degrees (tolerance per angle x sqrt(n))
    double fx = 0.0;                // computed minus given, metres
    double fy = 0.0;
    double absolute = 0.0;           // f(abs), metres, not truncated
    double truncatedAbsolute = 0.0;  // f(abs) cut to whole millimetres
    double absoluteTolerance = 0.0;  // metres
    double perimeter = 0.0;          // metres
    double relativeTolerance = 0.0;  // the N of 1:N
};

// The standard error ellipse of a new point (the rigorous adjustment's
// sketch only): semi-axes in metres, the major one's direction angle in
// degrees from X towards Y.
struct SketchEllipse {
    double semiMajor = 0.0;
    double semiMinor = 0.0;
    double majorBearing = 0.0;
};

// The new points of a traverse too long to name its points, not kept in
// memory: how many there are, the box around them, the first and the last
// (the legs from control points 2 and 3 end there), and a way to go through
// them again in traverse order, with the very coordinates the computation
// wrote, when the legs are drawn.
struct NewPointTrack {
    std::size_t count = 0;
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    SketchPoint first, last;
    std::function<void(const std::function<void(double x, double y)>&)> forEach;

    // The next new point in traverse order: counted, boxed, first or last.
    void Take(double x, double y);
};

struct TraverseSketch {
    // Control points 1 to 4: 1 and 2 open the traverse, 3 and 4 close it.
    std::array<ControlPoint, 4> control;
    // In traverse order, from control point 2 towards control point 3.
    std::vector<SketchPoint> newPoints;
    // Instead of newPoints, for more new points than are named
    // (kNamedPointLimit): the computation keeps nothing per point.
    std::optional<NewPointTrack> track;
    SketchMisclosures misclosures;
    // One per new point, in the same order, or none: the sketch of the
    // approximate adjustment draws no ellipses.
    std::vector<SketchEllipse> ellipses;
    // The detail points surveyed from the stations, drawn as their own
    // marks (sketch/SketchDetail.h says when they belong); none as a rule.
    std::vector<SketchPoint> detail;
};

// The three checks, with the comparisons of the listing: a value equal to its
// tolerance passes. The relative misclosure P / f(abs) (f(abs) truncated to
// millimetres, as the listing prints it) passes when it is at least the
// denominator of the relative tolerance; a traverse closing within a
// millimetre passes.
bool AnglesWithinTolerance(const SketchMisclosures& m);
bool AbsoluteWithinTolerance(const SketchMisclosures& m);
bool RelativeWithinTolerance(const SketchMisclosures& m);

}  // namespace vemra
