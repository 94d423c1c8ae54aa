#pragma once

#include <string>
#include <vector>

#include "fieldbook/FieldBook.h"
#include "fieldbook/RawFileGenerator.h"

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

// Control points CP1, CP2, new points N1, N2, N3, control points CP3, CP4:
// four legs of 98 to 143 m, 472.099 m in all, with angles that turn both
// ways and one within a minute of a straight line.
KnownTraverse SampleTraverse();

// The catalog of the four control points, to the millimetre, heights 100.
std::string CatalogOf(const KnownTraverse& traverse);

// Checks the coordinate file "Vemra.txt" (the count, then each new point's
// name, X, Y, H) against the traverse's new points, X and Y each within
// `tolerance` metres.
void ExpectKnownCoordinates(const std::string& coordinateFile, const KnownTraverse& traverse,
                            double tolerance);

// What a total station makes of it: the errors of an instrument in good
// adjustment, and how the surveyor measured.
struct ObservationPlan {
    int sets = 2;                      // the circle turned 180 / sets between sets
    double collimationSeconds = 8;     // 2c of every pair
    double indexSeconds = 5;           // MO of every pair
    double zenith = 88.5;              // of every sight, degrees
    bool horizontalDistances = false;  // else slope distances only
    // Added to the horizontal distance of every backsight and taken from
    // that of every foresight, metres: each leg measured forward and back
    // differs by twice this, and their mean is the true length.
    double forwardBackSpread = 0;
};

// The setups of the traverse as the generator of raw files takes them: one
// per station in traverse order, each with its own circle orientation, the
// previous point as backsight and the next as foresight, with the true
// directions, the plan's zenith and the slope distances of the horizontal
// ones. So that every leg is measured forward and back.
std::vector<GeneratedSetup> SetupsOf(const KnownTraverse& traverse, const ObservationPlan& plan);

// The generator's options of the plan: its sets, 2c and index error.
GeneratorOptions OptionsOf(const ObservationPlan& plan);

// The field book a reader gives for the setups (GeneratedPointings: back
// then forward target on face I, forward then back on face II, every set),
// lines numbered one per record; with the horizontal distances only, or the
// slope distances only.
fieldbook::FieldBook FieldBookOf(const std::vector<GeneratedSetup>& setups,
                                 const GeneratorOptions& options, bool horizontalDistances);

// FieldBookOf(SetupsOf(traverse, plan), OptionsOf(plan), plan.horizontalDistances).
fieldbook::FieldBook ObserveTraverse(const KnownTraverse& traverse, const ObservationPlan& plan);

// The sample traverse observed by the default plan, as a Leica GSI-16 file.
std::string SampleGsiFile();

}  // namespace vemra::test
