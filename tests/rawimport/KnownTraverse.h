#pragma once

#include <string>
#include <vector>

#include "fieldbook/FieldBook.h"

namespace vemra::test {

// A traverse whose truth is known: control points 1 and 2 given, then the
// left angle at every station (whole seconds) and the length of every leg
// (whole millimetres), from which every point follows, control point 4
// included. Computed here with its own trigonometry, independent of the
// program's geometry, so that it can judge what the program computes.
struct KnownPoint {
    std::string name;
    double x = 0;
    double y = 0;
};

struct KnownTraverse {
    // Control point 1, the stations (control point 2, the new points,
    // control point 3), control point 4.
    std::vector<KnownPoint> points;
    std::vector<double> angles;   // at each station, decimal degrees
    std::vector<double> lengths;  // of each leg, metres
};

// `stationNames` holds control point 2, the new points and control point 3;
// angles one per station, lengths one fewer. Control point 4 lies
// `closingDistance` from control point 3 along the closing direction.
KnownTraverse MakeKnownTraverse(KnownPoint first, KnownPoint second,
                                const std::vector<std::string>& stationNames,
                                const std::vector<double>& angles,
                                const std::vector<double>& lengths, const std::string& lastName,
                                double closingDistance);

// What a total station makes of it: the errors of an instrument in good
// adjustment, and how the surveyor measured.
struct ObservationPlan {
    int sets = 2;                      // the circle turned 180 / sets between sets
    double collimationSeconds = 8;     // 2c of every pair
    double indexSeconds = 5;           // MO of every pair
    double zenith = 88.5;              // of every sight, degrees
    bool horizontalDistances = false;  // else slope distances only
};

// One setup per station in traverse order, each with its own circle
// orientation: back then forward target on face I, forward then back on
// face II, every set. Distances to both neighbours, so that every leg is
// measured forward and back. Lines numbered one per record.
fieldbook::FieldBook ObserveTraverse(const KnownTraverse& traverse, const ObservationPlan& plan);

}  // namespace vemra::test
