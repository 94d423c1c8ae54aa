#pragma once

namespace vemra {

// An angle in degrees, minutes and seconds, the parts held as they stand:
// nothing here normalises them. What the parts are is the guarantee of the
// function that makes the angle: an angle of the measurement sheet keeps
// them as typed (seconds of 60 or more and negative parts included); SplitDms
// gives whole degrees and minutes and the seconds with their fraction, each
// part with the sign of the angle, by truncation, so 29.99999999 degrees
// stays 29 59 59.99996 and is never carried into 30 degrees; the rounding of
// the import (rawimport/AngleRounding.h) gives whole parts, or seconds in
// tenths, carried below 60.
struct DmsAngle {
    double degrees = 0.0;
    double minutes = 0.0;
    double seconds = 0.0;
};

// x minus x truncated toward zero; keeps the sign of x (Frac(-1.25) = -0.25).
double Frac(double x);

// Splits decimal degrees into degrees, minutes and seconds without rounding.
// Any finite value is legal; a negative value gives non-positive parts.
DmsAngle SplitDms(double angle);

}  // namespace vemra
