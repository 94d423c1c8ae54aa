#include "geometry/MeasuredTraverse.h"

namespace vemra {

TraverseEnds EndsFromPositions(GridPoint first, GridPoint second, GridPoint third,
                               GridPoint fourth) {
    TraverseEnds ends;
    ends.start = second;
    ends.startDirection = InverseProblem(first.x, first.y, second.x, second.y).direction;
    ends.end = third;
    ends.closingDirection = InverseProblem(third.x, third.y, fourth.x, fourth.y).direction;
    return ends;
}

}  // namespace vemra
