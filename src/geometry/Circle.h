#pragma once

namespace vemra {

// The reductions of an angle, one per range. Each takes any finite value.

// Into [0, 360) degrees: a circle reading of 360 is the reading 0, and so is
// a tiny negative angle whose sum with 360 rounds to 360 itself.
double CircleReading(double degrees);

// Into (-180, 180] degrees, exactly (the remainder of a division by 360): a
// difference of two directions, 359.99 against 0.01 is -0.02, not 359.98.
// Half a turn either way is +180; -180 never comes out.
double SignedAngle(double degrees);

// Into (-pi, pi] radians, exactly as `SignedAngle` with the turn 2 pi: an
// angle and its computed value may differ by a turn. Half a turn either way
// is +pi; -pi never comes out.
double SignedAngleRadians(double radians);

// Into [-180, 180) degrees, as the circle reading of the angle plus 180,
// less 180 (so the sum's rounding applies): a difference of two bearings.
// Half a turn either way is -180; +180 never comes out.
double SignedAngleBelowHalfTurn(double degrees);

}  // namespace vemra
