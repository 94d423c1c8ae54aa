#pragma once

namespace vemra {

// An angle split for printing: whole degrees, whole minutes and seconds with
// their fraction. Each part keeps the sign of the angle; only SplitDms makes
// one, by truncation, so 29.99999999 degrees stays 29 59 59.99996 and is
// never carried into 30 degrees.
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
