#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "geometry/Dms.h"
#include "geometry/Traverse.h"

namespace vemra {

// A station as a measurement sheet gives it: the point's name and the left
// angle measured at it, the parts as typed. Whether the name is trimmed or
// kept in its 8-byte field is the reader's to say.
struct SheetStation {
    std::string name;
    DmsAngle angle;
};

// One traverse as measured: the orientation point at the start, the
// stations from the first to the last, the orientation point at the end; a
// left angle at every station and a length for every leg. A traverse of
// the computation runs from control point 1 (orientation) over control
// point 2, the new points and control point 3 to control point 4; a
// traverse of a system may start or end at a junction point. Nothing here
// needs the points to differ: a closed loop names the same points twice.
struct MeasuredTraverse {
    std::string sheet;               // the sheet's file name where it has one
    std::vector<std::string> names;  // stations + 2
    std::vector<DmsAngle> angles;    // one per station, as typed
    std::vector<double> lengths;     // stations - 1, metres

    std::size_t StationCount() const { return angles.size(); }
    // The stations between the ends (the new points of a computation).
    std::size_t InnerCount() const { return angles.size() < 2 ? 0 : angles.size() - 2; }
    // The name of station `k` (0 = the first station).
    const std::string& Station(std::size_t k) const { return names[k + 1]; }
};

// The known ends of a traverse in its own direction: the first station and
// the direction from its orientation point onto it; the last station and
// the direction from it onto its orientation point.
struct TraverseEnds {
    GridPoint start;
    double startDirection = 0.0;
    GridPoint end;
    double closingDirection = 0.0;
};

// The ends given by four known positions: the orientation point at the
// start, the first station, the last station, the orientation point at the
// end (control points 1 to 4). The directions are those of InverseProblem.
TraverseEnds EndsFromPositions(GridPoint first, GridPoint second, GridPoint third,
                               GridPoint fourth);

}  // namespace vemra
