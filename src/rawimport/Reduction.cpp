#include "rawimport/Reduction.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

#include "fieldbook/FieldBookUnits.h"
#include "geometry/Circle.h"

namespace vemra::rawimport {
namespace {

using fieldbook::RawReading;
using fieldbook::RawSetup;

constexpr double kSecondsPerDegree = 3600;

// A difference of two circle readings the short way round, in (-180, 180]:
// first brought onto the circle, [0, 360), then signed.
double SignedDegrees(double a) {
    return SignedAngle(fieldbook::CircleReading(a));
}

bool IsFaceRight(const RawReading& reading) {
    return reading.zenith && *reading.zenith > 180;
}

// A target's readings still waiting for their other face, face I and face II.
struct OpenFaces {
    std::deque<const RawReading*> left;
    std::deque<const RawReading*> right;
};

// A value of 2c or MO as the listing prints it, to a tenth of a second: the
// tolerance is met by what the surveyor reads (an equal value passes), not
// by the last bits of a reading converted from the instrument's units.
bool WithinTolerance(double seconds, double tolerance) {
    return std::round(std::abs(seconds) * 10) / 10 <= tolerance;
}

FacePair MakePair(const RawReading& left, const RawReading& right, const Tolerances& tolerances) {
    FacePair pair;
    pair.faceLeft = &left;
    pair.faceRight = &right;
    // Face II reads the circle half a turn round: R - 180 is face I's reading,
    // and the difference is taken the short way round, so readings either
    // side of 0/360 give a small 2c, not one near 360.
    const double rightAsLeft = *right.direction - 180;
    const double difference = SignedDegrees(*left.direction - rightAsLeft);
    pair.collimation = difference * kSecondsPerDegree;
    pair.direction = fieldbook::CircleReading(*left.direction - difference / 2);
    if (left.zenith && right.zenith) {
        const double index = (*left.zenith + *right.zenith - 360) / 2;
        pair.index = index * kSecondsPerDegree;
        pair.zenith = *left.zenith - index;
    }
    pair.collimationPasses = WithinTolerance(*pair.collimation, tolerances.collimationSeconds);
    pair.indexPasses = !pair.index || WithinTolerance(*pair.index, tolerances.indexSeconds);
    return pair;
}

// The first line of a pair, for the order of the sets.
std::size_t FirstLine(const FacePair& pair) {
    return std::min(pair.faceLeft->line, pair.faceRight->line);
}

TargetMeans& TargetOf(SetupMeans& means, std::vector<OpenFaces>& open, const RawReading& reading) {
    for (std::size_t i = 0; i < means.targets.size(); ++i) {
        if (means.targets[i].target == reading.target) {
            return means.targets[i];
        }
    }
    TargetMeans target;
    target.target = reading.target;
    target.line = reading.line;
    target.sideShot = true;
    means.targets.push_back(std::move(target));
    open.emplace_back();
    return means.targets.back();
}

void PairFaces(const RawSetup& setup, const Tolerances& tolerances, SetupMeans& means) {
    std::vector<OpenFaces> open;
    for (const RawReading& reading : setup.readings) {
        TargetMeans& target = TargetOf(means, open, reading);
        if (reading.kind != RawReading::Kind::SideShot) {
            target.sideShot = false;
        }
        if (!reading.direction) {
            continue;  // a distance only
        }
        OpenFaces& faces = open[static_cast<std::size_t>(&target - means.targets.data())];
        if (IsFaceRight(reading)) {
            if (!faces.left.empty()) {
                target.pairs.push_back(MakePair(*faces.left.front(), reading, tolerances));
                faces.left.pop_front();
            } else {
                faces.right.push_back(&reading);
            }
        } else if (!faces.right.empty()) {
            target.pairs.push_back(MakePair(reading, *faces.right.front(), tolerances));
            faces.right.pop_front();
        } else {
            faces.left.push_back(&reading);
        }
    }
    for (std::size_t i = 0; i < means.targets.size(); ++i) {
        TargetMeans& target = means.targets[i];
        std::ranges::sort(target.pairs, {}, FirstLine);
        target.unpaired.assign(open[i].left.begin(), open[i].left.end());
        target.unpaired.insert(target.unpaired.end(), open[i].right.begin(), open[i].right.end());
        std::ranges::sort(target.unpaired, {}, &RawReading::line);
    }
}

// The mean of angles that lie close together, taken round the first one so
// that values either side of 0/360 never average to 180.
double MeanAround(const std::vector<double>& angles) {
    double sum = 0;
    for (double angle : angles) {
        sum += SignedDegrees(angle - angles.front());
    }
    return fieldbook::CircleReading(angles.front() + sum / static_cast<double>(angles.size()));
}

// A target read on one face only: its readings as face I would read them,
// averaged. Nothing for a side shot, which no route takes, nor when none of
// the readings has a horizontal direction.
void AverageOneFace(TargetMeans& target) {
    if (target.sideShot) {
        return;
    }
    std::vector<double> directions;
    double zenithSum = 0;
    int zeniths = 0;
    for (const RawReading* reading : target.unpaired) {
        const bool right = IsFaceRight(*reading);
        if (reading->direction) {
            directions.push_back(fieldbook::CircleReading(*reading->direction - (right ? 180 : 0)));
        }
        if (reading->zenith) {
            zenithSum += right ? 360 - *reading->zenith : *reading->zenith;
            ++zeniths;
        }
    }
    if (directions.empty()) {
        return;
    }
    target.singleFace = true;
    target.direction = MeanAround(directions);
    if (zeniths > 0) {
        target.zenith = zenithSum / zeniths;
    }
}

// Each set reduced to its first target: the set's directions minus that
// target's direction in the same set, so a change of the circle between sets
// drops out. The first target is the first of the setup with pairs; a set in
// which it has no pair cannot be reduced and is left out of the means.
void AverageDirections(SetupMeans& means) {
    const auto reference = std::ranges::find_if(
        means.targets, [](const TargetMeans& target) { return !target.pairs.empty(); });
    if (reference == means.targets.end()) {
        for (TargetMeans& target : means.targets) {
            AverageOneFace(target);
        }
        return;
    }
    const std::vector<FacePair>& referencePairs = reference->pairs;
    for (TargetMeans& target : means.targets) {
        for (std::size_t set = referencePairs.size(); set < target.pairs.size(); ++set) {
            target.pairs[set].inMean = false;
        }
        std::vector<double> reduced;
        for (std::size_t set = 0; set < target.pairs.size() && set < referencePairs.size(); ++set) {
            reduced.push_back(fieldbook::CircleReading(target.pairs[set].direction -
                                                       referencePairs[set].direction));
        }
        if (!reduced.empty()) {
            target.direction =
                fieldbook::CircleReading(referencePairs.front().direction + MeanAround(reduced));
        }
        if (target.pairs.empty()) {
            AverageOneFace(target);
            continue;
        }
        double zenithSum = 0;
        int zeniths = 0;
        for (const FacePair& pair : target.pairs) {
            if (pair.zenith) {
                zenithSum += *pair.zenith;
                ++zeniths;
            }
        }
        if (zeniths > 0) {
            target.zenith = zenithSum / zeniths;
        }
    }
}

// The distances of every reading of the target, both faces and all sets.
void AverageDistances(const RawSetup& setup, TargetMeans& target) {
    double slopeSum = 0;
    double horizontalSum = 0;
    double reducedSum = 0;
    int slopes = 0;
    int horizontals = 0;
    int reduced = 0;
    for (const RawReading& reading : setup.readings) {
        if (reading.target != target.target) {
            continue;
        }
        if (reading.slopeDistance) {
            slopeSum += *reading.slopeDistance;
            ++slopes;
            if (reading.zenith) {
                // Face II's zenith over 180 is taken as 360 - z.
                const double zenith =
                    *reading.zenith > 180 ? 360 - *reading.zenith : *reading.zenith;
                reducedSum += *reading.slopeDistance * std::sin(zenith * std::numbers::pi / 180);
                ++reduced;
            }
        }
        if (reading.horizontalDistance) {
            horizontalSum += *reading.horizontalDistance;
            ++horizontals;
        }
    }
    if (slopes > 0) {
        target.slopeDistance = slopeSum / slopes;
    }
    if (horizontals > 0) {
        target.horizontalDistance = horizontalSum / horizontals;
    } else if (reduced > 0) {
        target.horizontalDistance = reducedSum / reduced;
    }
}

}  // namespace

const TargetMeans* SetupMeans::Find(const std::string& target) const {
    for (const TargetMeans& each : targets) {
        if (each.target == target) {
            return &each;
        }
    }
    return nullptr;
}

SetupMeans ReduceSetup(const fieldbook::RawSetup& setup, const Tolerances& tolerances) {
    SetupMeans means;
    means.setup = &setup;
    PairFaces(setup, tolerances, means);
    AverageDirections(means);
    for (TargetMeans& target : means.targets) {
        AverageDistances(setup, target);
    }
    return means;
}

}  // namespace vemra::rawimport
