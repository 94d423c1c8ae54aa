#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "heights/HeightLine.h"
#include "heights/SightLeg.h"

namespace vemra::heights {
namespace {

double Degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

// A leg of 300 m rising 12 m, sighted both ways with refraction 0.14: the
// zenith angles the curvature bends, z with d cot z = +-12 - (1 - k) d^2 /
// 2R. The forward sight, at the instrument's height, gives h = 12 m; the
// back one, its target 0.2 m above the instrument, gives -12.2 m between
// the marks; the leg's mean is 12.1 m.
TEST(SightLeg, ReducesBothSightsOfALegToItsHeightDifference) {
    const double d = 300.0;
    const double bend = (1.0 - 0.14) * d * d / (2.0 * 6371000.0);
    const double zForward = Degrees(std::atan2(d, 12.0 - bend));
    const double zBack = Degrees(std::atan2(d, -12.0 - bend));
    const ZenithSight forward{zForward, std::hypot(d, 12.0 - bend), 1.52, 1.52};
    const ZenithSight back{zBack, std::hypot(d, 12.0 + bend), 1.40, 1.60};
    const SightLeg sighted = LegFromSights("A", "B", forward, back, 0.14);
    EXPECT_NEAR(sighted.horizontal, d, 1e-9);
    EXPECT_NEAR(sighted.leg.forward, 12.0, 1e-9);
    EXPECT_NEAR(*sighted.leg.back, -12.0 - 0.2, 1e-9);
    HeightSheet sheet;
    sheet.index.emplace(std::pair{std::string("A"), std::string("B")}, 0);
    sheet.legs.push_back(sighted.leg);
    const auto line = std::get<HeightLine>(ComputeHeightLine(
        {"", {"A", "B"}, {sighted.horizontal}, 0.0, 12.1}, sheet, HeightMethod::Trigonometric, {}));
    EXPECT_NEAR(line.legs[0].mean, 12.1, 1e-9);
    EXPECT_FALSE(LegFromSights("A", "B", forward, std::nullopt, 0.14).leg.back);
}

}  // namespace
}  // namespace vemra::heights
