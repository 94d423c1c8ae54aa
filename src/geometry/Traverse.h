#pragma once

#include "geometry/Dms.h"

namespace vemra {

// Plane grid coordinates: X is grid north, from which direction angles are
// counted clockwise towards Y (grid east). Metres.
struct GridPoint {
    double x = 0.0;
    double y = 0.0;
};

struct InverseResult {
    double distance = 0.0;   // metres
    double direction = 0.0;  // decimal degrees, 0 to 360
    DmsAngle directionDms;
};

// Distance and direction angle from one known point to another. The
// direction is decided by exact comparisons of the increments with zero:
// due north, east, south and west give exactly 0, 90, 180 and 270, and a
// point compared with itself gives distance 0 and direction 0.
InverseResult InverseProblem(double x1, double y1, double x2, double y2);

// The direction of the next leg from the back direction (the previous leg's
// direction plus 180, passed unreduced) and the left angle measured at the
// station. Each of the two reductions subtracts 360 once and only above 360:
// exactly 360 stays 360, and a direction of 0 or below is not raised.
double NextDirection(double backDirection, const DmsAngle& angle);

struct ForwardResult {
    double direction = 0.0;  // decimal degrees
    DmsAngle directionDms;
    GridPoint next;   // the station moved along the leg
    double dx = 0.0;  // increments of the leg
    double dy = 0.0;
};

// The far end of a leg of `direction` (decimal degrees) from `from`.
GridPoint LegEnd(GridPoint from, double direction, double legLength);

// One leg of the traverse: the new direction by NextDirection, then the next
// point from the station (LegEnd). The next point is computed from the station
// directly, not by adding the stored increments.
ForwardResult ForwardProblem(double xc, double yc, double backDirection, const DmsAngle& angle,
                             double legLength);

}  // namespace vemra
