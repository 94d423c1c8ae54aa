#pragma once

namespace vemra::test {

// Degrees, minutes and seconds as decimal degrees, for the readings and
// angles the tests write by hand.
constexpr double Dms(double degrees, double minutes, double seconds) {
    return degrees + minutes / 60 + seconds / 3600;
}

}  // namespace vemra::test
