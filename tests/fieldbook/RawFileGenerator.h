#pragma once

#include <string>
#include <vector>

#include "fieldbook/FieldBook.h"

// Total-station files made from a known traverse, for the tests of the
// readers and of the reduction: the true directions, zenith angles and slope
// distances of every setup's targets, observed in several sets of face I and
// face II with a deliberate collimation error (2c) and index error, written
// as each format records them.
//
// The observation model, per setup:
//   - set k (0-based) of n turns the circle by k * 180 / n degrees;
//   - face I points at the targets in their order, then face II in the
//     reverse order;
//   - with c = 2c / 2 and i the index error, face I reads
//     direction + shift + c and zenith + i, face II reads
//     direction + shift + 180 - c and 360 - zenith + i (circle readings
//     brought into [0, 360)); so the mean of the faces is free of both
//     errors, half the difference of the faces' directions (less 180) is c,
//     and (zenith I + zenith II - 360) / 2 is i;
//   - every pointing records the slope distance and the target height, and
//     the GSI files also the horizontal distance slope * sin(zenith).
// The first target of a setup is its backsight (SDR33 07, Nikon ST, RW5 BK
// and its BD/BR records, FBK BK); the others are foresights (RW5 FD/FR).
namespace vemra::test {

struct GeneratedTarget {
    std::string name;            // a point name without blanks, commas or "--"; GSI: at
                                 // most 8 (GSI-8) or 16 bytes, not beginning with "0"
                                 // (the zeros that pad a GSI name)
    double direction = 0.0;      // true direction on the circle of set 1, degrees
    double zenith = 90.0;        // true zenith angle, degrees, in (0, 180)
    double slopeDistance = 0.0;  // metres, below 10 000
    double targetHeight = 1.5;   // metres
};

struct GeneratedSetup {
    std::string station;
    double instrumentHeight = 1.5;         // metres
    std::vector<GeneratedTarget> targets;  // in the order pointed; the first is the backsight
};

struct GeneratorOptions {
    int sets = 1;                     // sets of face I and face II, 1 or more
    double collimationSeconds = 0.0;  // 2c, arc seconds
    double indexErrorSeconds = 0.0;   // the vertical index error i, arc seconds
};

// One pointing as the generated file records it, before the rounding of
// the format; the readers give these, in this order, within ResolutionOf.
struct GeneratedPointing {
    std::string target;
    double direction = 0.0;  // circle reading, [0, 360)
    double zenith = 0.0;     // over 180 on face II
    double slopeDistance = 0.0;
    double horizontalDistance = 0.0;
    double targetHeight = 0.0;
    int set = 0;   // 0-based
    int face = 1;  // 1 or 2
    bool backsight = false;
};

// `degrees` brought into [0, 360), as a circle reads.
double IntoCircle(double degrees);

// The pointings of one setup, in the order they are recorded.
std::vector<GeneratedPointing> GeneratedPointings(const GeneratedSetup& setup,
                                                  const GeneratorOptions& options);

// The text of the file of these setups in the format, lines ended by CR LF.
// The units: GSI-8 gon and millimetres, GSI-16 degrees-minutes-seconds and
// tenths of a millimetre, SDR33 decimal degrees and metres, Nikon RAW
// DDDMMSS and metres, RW5 ddd.mmss (AU0) and metres (UN1), GTS-7 dddmmss
// and millimetres, FBK ddd.mmss and metres, Zeiss R5 and Rec 500 gon and
// metres, Geodimeter JOB gon and metres (23=11).
std::string GenerateRawFile(fieldbook::RawFormat format, const std::vector<GeneratedSetup>& setups,
                            const GeneratorOptions& options);

// The half unit of the last digit the format writes: a value read back is
// within it of the generated one.
struct FormatResolution {
    double angleDegrees = 0.0;
    double lengthMetres = 0.0;
};
FormatResolution ResolutionOf(fieldbook::RawFormat format);

}  // namespace vemra::test
