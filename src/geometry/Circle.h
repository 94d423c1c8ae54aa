#pragma once

namespace vemra {

// An angle brought into [0, 360) degrees: a circle reading of 360 is the
// reading 0, and so is a tiny negative angle whose sum with 360 rounds to
// 360 itself. Any finite value is legal.
double CircleReading(double degrees);

}  // namespace vemra
