#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "fieldbook/FieldBook.h"

namespace vemra::rawimport {

// What the readings of a total station must meet before they go into the
// sheet. The defaults fit an instrument of 5" accuracy. A value equal to its
// tolerance passes; 2c and MO are compared as the listing prints them, to a
// tenth of a second, so that -20.0" passes 20" whatever the last bits of the
// readings converted from the instrument's units.
struct Tolerances {
    double collimationSeconds = 20;    // |2c| <=
    double indexSeconds = 15;          // |MO| <=
    double lengthDenominator = 10000;  // |forward - back| / mean <= 1 : N
};

// One reading of a target on face I (zenith up to 180) and the reading of
// the same target on face II (zenith over 180) that completes it. The k-th
// pair of a target in a setup belongs to the k-th set of that setup.
struct FacePair {
    const fieldbook::RawReading* faceLeft = nullptr;
    const fieldbook::RawReading* faceRight = nullptr;
    // Collimation 2c = L - (R -+ 180), seconds, within (-648000, 648000].
    std::optional<double> collimation;
    // Index error MO = (zL + zR - 360) / 2, seconds; only when both faces
    // have their zenith angle.
    std::optional<double> index;
    // The mean horizontal direction of the two faces (degrees, [0, 360)),
    // and the zenith angle freed of the index error, zL - MO.
    double direction = 0;
    std::optional<double> zenith;
    bool collimationPasses = true;
    bool indexPasses = true;
    // False for a set in which the setup's first target has no pair: the
    // set cannot be reduced to it and stays out of the target's mean.
    bool inMean = true;
};

// A target as one setup saw it over all its sets.
struct TargetMeans {
    std::string target;
    std::size_t line = 0;  // the first reading of it
    std::vector<FacePair> pairs;
    // Readings left without their other face, in file order.
    std::vector<const fieldbook::RawReading*> unpaired;
    // Direction over all sets: each set's direction reduced to that set's
    // first target, the reductions averaged, and the first set's direction
    // of the first target added back (so a single set keeps its readings).
    std::optional<double> direction;
    std::optional<double> zenith;         // mean over the pairs
    std::optional<double> slopeDistance;  // mean of the recorded slope distances
    // The mean of the recorded horizontal distances; without any, the mean
    // of slope distance x sin z of every reading with both.
    std::optional<double> horizontalDistance;
    bool sideShot = false;  // every reading of it a side or check shot
    // Read on one face only, no pair at all: the direction is the mean of
    // those readings (face II's taken half a turn round), the zenith angle
    // without the index error's correction, and no 2c or MO to check.
    bool singleFace = false;
};

// One setup with its targets reduced.
struct SetupMeans {
    const fieldbook::RawSetup* setup = nullptr;
    std::vector<TargetMeans> targets;  // in the order first observed

    const TargetMeans* Find(const std::string& target) const;
};

// Pairs the faces of every target of the setup, checks 2c and MO against
// the tolerances and averages the sets. A reading without a horizontal
// direction counts for the distances only.
SetupMeans ReduceSetup(const fieldbook::RawSetup& setup, const Tolerances& tolerances);

}  // namespace vemra::rawimport
