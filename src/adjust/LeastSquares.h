#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "adjust/ErrorEllipse.h"
#include "adjust/Network.h"
#include "estimation/ChiSquare.h"
#include "geometry/MeasuredTraverse.h"
#include "geometry/Traverse.h"
#include "geometry/TraversePass.h"

namespace vemra::adjust {

// The a priori standard deviations that weight the observations: an angle
// in seconds, a leg length as a constant part in millimetres plus a part
// proportional to the length (millimetres per kilometre, ppm).
struct AprioriAccuracy {
    double angleSeconds = 0.0;
    double lengthMm = 0.0;
    double lengthPpm = 0.0;
};

// The traverse as the computation reads it, with the positions of its four
// control points: control point 1 orients the start at control point 2,
// control point 4 the end at control point 3; one left angle at every
// station (control point 2, each new point, control point 3, N + 2) and one
// length per leg (N + 1). A closed loop names the same points twice (3 = 2,
// 4 = 1); nothing here needs the four to differ.
struct ControlledTraverse {
    MeasuredTraverse measured;  // its names: control point 1, 2, the new points, 3, 4
    GridPoint first;            // control point 1
    GridPoint second;           // control point 2, the first station
    GridPoint third;            // control point 3, the last station
    GridPoint fourth;           // control point 4

    TraverseEnds Ends() const { return EndsFromPositions(first, second, third, fourth); }
};

// The classical approximate adjustment of the same traverse (equal shares of
// the angular misclosure, the linear one in proportion to the leg lengths):
// by the three passes of the compute (AdjustBetweenEnds): the new points as
// the listing "Thlst.txt" prints them, unrounded, with fb of the first pass
// and the misclosures of the correction pass. The rigorous adjustment starts
// from these points.
struct ApproximateAdjustment {
    std::vector<GridPoint> points;
    double angularMisclosure = 0.0;  // fb, degrees
    PassClosure correction;          // fx, fy, f(abs), P of the correction pass
};
ApproximateAdjustment ApproximateCoordinates(const ControlledTraverse& traverse);

// One observation after the adjustment.
struct ObservationResult {
    enum class Kind { Angle, Length };
    Kind kind = Kind::Angle;
    // The station (0 = control point 2) or the leg (0 = first) of a traverse;
    // the angle's or the length's place in a network's lists.
    std::size_t index = 0;
    double residual =
        0.0;             // adjusted minus measured: seconds for an angle, millimetres for a length
    double sigma = 0.0;  // a priori, in the same unit
    double redundancy = 0.0;  // its share of the degrees of freedom, 0 to 1
    // v / (sigma * sqrt(redundancy)); none for an observation that nothing
    // else checks (redundancy practically 0).
    std::optional<double> standardised;
};

// The two-sided test of the a posteriori variance factor at 95 %: the sum
// of the weighted squared residuals against the chi-square distribution with
// the degrees of freedom.
struct GlobalTest {
    double weightedSquares = 0.0;  // v' P v
    int degreesOfFreedom = 0;
    double sigma0 = 0.0;  // a posteriori standard deviation of unit weight, sqrt(v'Pv / f)
    double lower = 0.0;   // chi-square quantiles 2.5 % and 97.5 %
    double upper = 0.0;
    bool passes = false;
};

inline constexpr double kSnoopingCriticalValue = 3.29;

struct AdjustmentResult {
    std::vector<GridPoint> points;  // adjusted new (free) points, in traverse (network) order
    std::vector<PointAccuracy> accuracy;
    std::vector<ObservationResult> observations;  // angles by station, then lengths by leg
    GlobalTest test;
    int iterations = 0;
    std::size_t weakestPoint = 0;  // the largest position error
    // The observation with the largest |standardised residual| when it
    // exceeds the critical value; its estimated error is -v / redundancy.
    std::optional<std::size_t> suspect;
    double suspectError = 0.0;  // seconds or millimetres
};

// Why a traverse cannot be adjusted.
struct AdjustmentFailure {
    enum class Kind {
        NoNewPoints,
        BadAccuracy,
        ZeroLeg,
        ZeroOrientation,
        Singular,
        NoConvergence,
        NoRedundancy  // a network with no more observations than unknowns
    };
    Kind kind = Kind::Singular;
    // The leg of ZeroLeg (0 = first); in a network, the length's place in its
    // list, or the angle's for ZeroOrientation.
    std::size_t leg = 0;
};

// The rigorous (least-squares) adjustment of the traverse with control points
// 1 to 4 held fixed: the unknowns are the new points' X and Y, the
// observations every left angle and every leg length, weighted by the a
// priori accuracies. `network` is the traverse's (TraverseNetwork), its new
// points at the approximate adjustment's (ApproximateCoordinates), made once
// by the caller, whose listing names the points by it. Gauss-Newton
// iterations start from there and stop when no correction exceeds 0.01 mm. The normal matrix
// is banded (an angle ties three neighbouring points), so it is factorised
// as a sparse Cholesky in the traverse's own order and its inverse is needed
// only inside the band (for the ellipses and the redundancies): the cost
// grows linearly with the number of points.
std::variant<AdjustmentResult, AdjustmentFailure> AdjustTraverse(const ControlledTraverse& traverse,
                                                                 const Network& network,
                                                                 const AprioriAccuracy& accuracy);

// The traverse as a network: control point 1, control point 2, the new
// points at `approximate`, control point 3, control point 4 (points 0 to
// N + 3, the new points free), each named as the traverse names it
// (trimmed); the angles by station, the lengths by leg.
Network TraverseNetwork(const ControlledTraverse& traverse,
                        const std::vector<GridPoint>& approximate);

// The rigorous adjustment of a whole network through the same phases as a
// traverse's, its normal matrix a general sparse one (a fill-reducing order,
// the inverse in the factor's pattern): Gauss-Newton from the free points'
// given positions, the points' accuracies, the observations' residuals,
// redundancies and data snooping, the global test. The results of the
// observations are the angles in the network's order, then the lengths.
std::variant<AdjustmentResult, AdjustmentFailure> AdjustNetwork(const Network& network,
                                                                const AprioriAccuracy& accuracy);

}  // namespace vemra::adjust
