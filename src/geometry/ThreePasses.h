#pragma once

#include <array>
#include <vector>

#include "geometry/MeasuredTraverse.h"
#include "geometry/TraversePass.h"

namespace vemra {

// The schedule of the classical approximate adjustment of a traverse: what
// each of its three passes adds to the measurements, from the closures of
// the passes before it. The first pass (angular) adds nothing; the second
// (correction) adds to every angle the equal share v of the first pass's
// angular misclosure fb; the third (adjustment) adds v as well and corrects
// the increments in proportion to the leg lengths by kX, kY of the second
// pass's closure. It keeps nothing per point, so that a pass fed leg by leg
// from the sheet needs the same memory for a traverse of any length.
class PassSchedule {
  public:
    static constexpr int kPasses = 3;

    // The pass now due: 0 angular, 1 correction, 2 adjustment; 3 when all
    // three are closed.
    int Pass() const { return closed_; }
    // What the pass now due adds to the measurements.
    PassCorrections Corrections() const;
    // Closes the pass now due with its closure; `angleCount` is the number
    // of measured angles (stations), among which the first pass's fb is
    // shared.
    void Close(const PassClosure& closure, int angleCount);

    // fb of the first pass and v from it (both 0 before it is closed).
    double AngularMisclosure() const { return angularMisclosure_; }
    double CorrectionPerAngle() const { return correctionPerAngle_; }

  private:
    int closed_ = 0;
    double angularMisclosure_ = 0.0;
    double correctionPerAngle_ = 0.0;
    GridPoint correctionPerMetre_;
};

// One pass over a traverse: its legs and its closure.
struct PassRecord {
    PassCorrections corrections;
    std::vector<PassLeg> legs;  // one per leg, from the first station
    PassClosure closure;
};

// The three passes of one traverse between its known ends.
struct AdjustedTraverse {
    TraverseEnds ends;
    std::array<PassRecord, 3> passes;  // angular, correction, adjustment
    double angularMisclosure = 0.0;    // fb of the first pass, degrees
    double correctionPerAngle = 0.0;   // v, degrees
    // The stations between the ends (the new points), by the adjustment pass.
    std::vector<GridPoint> newPoints;
};

// The three passes of `traverse` in memory, by the schedule above, between
// `ends`: the legs leave the first station oriented by ends.startDirection,
// the closure compares the last station with ends.end and its closing
// direction with ends.closingDirection. The traverse has at least two
// stations and one length per leg. Without `keepLegs` the records hold no
// legs, so that a user of the closures and the new points alone needs no
// memory per leg beyond the new points.
AdjustedTraverse AdjustBetweenEnds(const MeasuredTraverse& traverse, const TraverseEnds& ends,
                                   bool keepLegs = true);

}  // namespace vemra
