#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "geometry/ThreePasses.h"
#include "geometry/Traverse.h"
#include "geometry/TraversePass.h"
#include "system/SystemReading.h"
#include "system/TraverseSystem.h"

namespace vemra::tsys {

// The approximate adjustment of a system of traverses by the junction-point
// method, as the survey courses teach it.
//
// Orientation at a junction. A traverse that ends (or starts) at a junction
// J measures its last (first) angle at J between its neighbouring station N
// and its orientation point O; at J that angle ties the direction J->N to
// the direction J->O. The directions at J seen by all the traverses meeting
// J form a graph: its nodes are the names aimed at from J, its edges the
// angles measured at J. The junction direction of J is J->R, R being the
// orientation point of the first traverse (in the order of "Thsys.txt")
// that meets J. A traverse t is oriented at J on its O through the angles
// measured at J in the *other* sheets: the shortest chain of their angles
// from R to O gives the offset of J->O from J->R (0 when O is R, the case of
// the textbook, where every traverse aims at one junction direction). Its
// own last leg J->N is a direction at J as well, once its bearing is carried
// from its other end: where no chain reaches O but one reaches N (R being a
// station of t, or tied to one by the other sheets), t is oriented through
// N and its own angle at J, and its estimate of the junction bearing rests
// on its angles up to N (n - 1 of them; the angle at J cancels out).
// Where the angles leave O and N untied, the coordinates may tie them: the
// directions from J onto control points are tied to one another by J's
// position, bearing(J->D) - bearing(J->C) from J, so a chain may pass once
// from a control point C at J onto any other D there. At such a junction
// the position these bearings are taken from is, in each update, the one
// the two means give back (Newton's method, from the 1/[S] mean of the
// positions the measured angles carry to J at its first reaching, then from
// J as it stands): a near orientation point turns fast with J, and a mere
// repetition could run away. A traverse whose O and N neither the other
// sheets' angles nor the control points at J tie to R cannot be brought to
// the junction direction and is refused.
//
// One junction: each traverse i from its fixed end (a control point with
// its orientation, or another junction as it stands) carries the bearing
// through its n_i angles onto O, hence an estimate of the junction bearing;
// the mean is weighted by 1/n_i. Each traverse then shares its own
// misclosure against the mean equally among its n_i angles and carries the
// coordinates to J: the mean is weighted by 1/[S]_i, its length.
//
// Several junctions: the junctions are first reached one by one from the
// control ends (a junction takes the traverses whose far end is already
// known); then sweeps over all junctions in that order (Gauss-Seidel), each
// with the current values of the others, until a sweep changes no bearing
// by more than 0.1" and no coordinate by more than 1 mm. A system that does
// not settle within kMaxSweeps sweeps is refused, with a pointer to the
// rigorous adjustment. A traverse with both ends at one junction gives no
// estimate of it.
//
// Finally each traverse, in its sheet's direction, is adjusted between its
// fixed ends by the three passes of the compute (AdjustBetweenEnds): the
// angular misclosure shared equally among the angles, the linear one in
// proportion to the leg lengths.
inline constexpr int kMaxSweeps = 100;
inline constexpr double kBearingSettled = 0.1 / 3600.0;  // degrees
inline constexpr double kCoordinateSettled = 0.001;      // metres

// One traverse's estimate of its junction.
struct JunctionEstimate {
    std::size_t traverse = 0;  // index in TraverseSystem::traverses
    double bearing = 0.0;      // of the junction direction J->R, degrees
    int angleCount = 0;        // n: the weight is 1/n
    GridPoint position;        // J from the traverse, angles corrected to the mean bearing
    double length = 0.0;       // [S]: the weight is 1/[S]
};

struct JunctionValue {
    std::string name;
    std::string reference;                    // R of the junction direction J->R
    double bearing = 0.0;                     // the mean, degrees, in [0, 360)
    GridPoint position;                       // the mean
    std::vector<JunctionEstimate> estimates;  // of the last sweep
};

struct JunctionSolution {
    std::vector<JunctionValue> junctions;  // in the order of TraverseSystem::junctions
    int sweeps = 0;
    std::vector<AdjustedTraverse> traverses;  // in the order of the system
    // Every new point, junctions included, in TraverseSystem::newPoints order.
    std::vector<GridPoint> newPoints;
};

// The junction-point method over the whole system, or its refusal (a
// junction orientation that cannot be brought to the junction direction,
// or no convergence).
// `maxSweeps` bounds the successive approximation.
std::variant<JunctionSolution, SystemRefusal> SolveByJunctions(const TraverseSystem& system,
                                                               int maxSweeps = kMaxSweeps);

// The approximate coordinates of every new point of the system (junctions
// included), in TraverseSystem::newPoints order: the junction-point method's
// result, for the rigorous adjustment's listing to print its differences
// from; or the method's refusal of the system.
std::variant<std::vector<GridPoint>, SystemRefusal> ApproximateSystemCoordinates(
    const TraverseSystem& system);

// ApproximateSystemCoordinates started beside other work, on a thread of
// its own where one can be had (else at once): the method reads the system
// alone, which must stay unchanged until Take. Take waits for the result
// and passes on what the method threw; destroyed untaken, it waits too.
class ApproximationBeside {
  public:
    explicit ApproximationBeside(const TraverseSystem& system);
    std::variant<std::vector<GridPoint>, SystemRefusal> Take();

  private:
    void Compute(const TraverseSystem& system);

    std::optional<std::variant<std::vector<GridPoint>, SystemRefusal>> result_;
    std::exception_ptr failed_;
    std::jthread thread_;  // last: joined before the result goes
};

// The refusal of a system where the successive approximation does not
// settle within `sweeps` sweeps.
std::string NoConvergenceMessage(int sweeps);

}  // namespace vemra::tsys
