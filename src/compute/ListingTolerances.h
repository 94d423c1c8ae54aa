#pragma once

#include "geometry/TraversePass.h"
#include "sketch/TraverseSketch.h"

namespace vemra {

class Window;

namespace listing {

// The three tolerance fields of the window, converted with the regional
// separators: mb per measured angle in seconds (Edit24), f(abs) in metres
// (Edit26) and the denominator of the relative misclosure (Edit25), read in
// that order, so that a field that holds no number stops at the first one.
// The listing prints them at extended precision; the checks compare in
// double, so that a misclosure equal to its typed tolerance passes.
struct Tolerances {
    long double angleSeconds = 0.0L;
    long double absolute = 0.0L;
    long double relative = 0.0L;
};

Tolerances ReadTolerances(const Window& window);

// The tolerance per angle alone, for the commands that read no other field.
long double ReadAngleTolerance(const Window& window);

// The verdicts of a section's checks, shown once written to the listing:
// the angles' before the lines'.
struct Verdicts {
    bool anglesOut = false;
    bool linesOut = false;
};

void ShowVerdicts(Window& window, Verdicts verdicts);

// The misclosures of a traverse's correction pass (fb of the first pass and
// the closure of the correction pass) with the tolerances they are judged
// by, as the sketch's legend shows them, for `angleCount` measured angles.
SketchMisclosures SketchMisclosuresOf(double angularMisclosure, const PassClosure& correction,
                                      int angleCount, const Tolerances& tolerances);

}  // namespace listing
}  // namespace vemra
