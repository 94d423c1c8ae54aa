#pragma once

#include <optional>

#include "geometry/Traverse.h"

namespace vemra {

// One pass of the approximate adjustment over a traverse from control point
// 2 to control point 3, fed leg by leg as the sheet is read, so that nothing
// is kept per point: a traverse of any length needs the same memory.
//
// The three passes of the computation differ only in what they add to the
// measurements: nothing in the first pass; the correction per angle in the
// correction pass; the correction per angle and the increment corrections in
// proportion to the leg lengths in the adjustment pass.
struct PassCorrections {
    double perAngle = 0.0;              // v, degrees, added to every measured angle
    std::optional<GridPoint> perMetre;  // kX, kY; none: the increments stand as measured
};

// One leg as the pass computes it.
struct PassLeg {
    GridPoint station;              // where the leg starts, as carried by the legs before
    GridPoint incrementCorrection;  // cX, cY: the leg length times kX, kY (0 without them)
    ForwardResult forward;          // the leg's direction, increments and far end
};

// What the catalog gives at the closing end: the positions of control
// points 2 and 3 and the direction from control point 3 to 4.
struct ClosingControl {
    GridPoint start;
    GridPoint end;
    double closingDirection = 0.0;
};

// The misclosures of a pass, and what the next pass distributes.
struct PassClosure {
    GridPoint computedEnd;                  // control point 3 as carried through the traverse
    double computedClosingDirection = 0.0;  // at control point 3 towards 4, carried
    double angularMisclosure = 0.0;         // fb, degrees, brought into (-180, 180]
    double perimeter = 0.0;                 // P, the sum of the leg lengths
    GridPoint computedSums;                 // computed end minus control point 2
    GridPoint givenSums;                    // control point 3 minus control point 2
    GridPoint linearMisclosure;             // fx, fy
    double absoluteMisclosure = 0.0;        // f(abs), to the catalog position of control point 3
    double truncatedMisclosure = 0.0;       // f(abs) cut down to whole millimetres
    double misclosureDirection = 0.0;  // whole degrees, from the computed end to control point 3
    GridPoint correctionPerMetre;      // kX, kY = -fx / P, -fy / P; 0 when P is 0
};

class TraversePass {
  public:
    // Starts at control point 2, oriented by the direction from control point
    // 1 to 2.
    TraversePass(GridPoint start, double startDirection, PassCorrections corrections);

    // The leg that leaves the current station, from the angle measured at that
    // station and the leg's length; its far end becomes the current station.
    PassLeg NextLeg(const DmsAngle& angleAtStation, double legLength);

    // The closing angle measured at control point 3 against the catalog:
    // the current station is taken as the computed control point 3.
    PassClosure Close(const DmsAngle& closingAngle, const ClosingControl& control) const;

    // NextLeg reduced to what a pass carries on (no record of the leg), and
    // the closing direction and the perimeter Close would give: for passes
    // that need only the end they reach.
    void Advance(const DmsAngle& angleAtStation, double legLength);
    double ClosingDirection(const DmsAngle& closingAngle) const;
    GridPoint Station() const { return station_; }
    double Perimeter() const { return perimeter_; }

  private:
    PassCorrections corrections_;
    GridPoint station_;
    double previousDirection_;
    double perimeter_ = 0.0;
};

// The correction per angle: minus the angular misclosure shared equally
// among the measured angles (degrees).
double CorrectionPerAngle(double angularMisclosure, int angleCount);

// The angular tolerance in degrees: the tolerance per angle (seconds) times
// the square root of the number of measured angles.
double AngularTolerance(double secondsPerAngle, int angleCount);

}  // namespace vemra
