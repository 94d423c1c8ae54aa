#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "geometry/Circle.h"

namespace vemra {
namespace {

struct Reduced {
    double angle;
    double expected;
};

// Each range at both of its ends, a turn either way and a value just beside
// an end. Compared exactly: the reductions are bit for bit what the
// listings print from.
TEST(CircleTest, SignedAngleIsWithinHalfTurnAboveMinus180) {
    const std::vector<Reduced> cases = {
        {180.0, 180.0},           {-180.0, 180.0},  {540.0, 180.0},   {-540.0, 180.0},
        {359.99, 359.99 - 360.0}, {-0.02, -0.02},   {0.0, 0.0},       {720.5, 0.5},
        {179.5, 179.5},           {-179.5, -179.5}, {-1e-20, -1e-20}, {360.0, 0.0},
    };
    for (const Reduced& c : cases) {
        EXPECT_EQ(SignedAngle(c.angle), c.expected) << c.angle;
    }
}

TEST(CircleTest, SignedAngleRadiansIsWithinHalfTurnAboveMinusPi) {
    constexpr double pi = std::numbers::pi;
    const std::vector<Reduced> cases = {
        {pi, pi}, {-pi, pi}, {3.0 * pi, pi}, {0.25, 0.25}, {-0.25, -0.25}, {2.0 * pi, 0.0},
    };
    for (const Reduced& c : cases) {
        EXPECT_EQ(SignedAngleRadians(c.angle), c.expected) << c.angle;
    }
}

TEST(CircleTest, SignedAngleBelowHalfTurnIsWithinHalfTurnFromMinus180) {
    const std::vector<Reduced> cases = {
        {180.0, -180.0},  {-180.0, -180.0}, {540.0, -180.0}, {179.5, 179.5},
        {-179.5, -179.5}, {0.0, 0.0},       {361.0, 1.0},    {-1.0, -1.0},
    };
    for (const Reduced& c : cases) {
        EXPECT_EQ(SignedAngleBelowHalfTurn(c.angle), c.expected) << c.angle;
    }
}

TEST(CircleTest, CircleReadingIsFromZeroBelow360) {
    const std::vector<Reduced> cases = {
        {360.0, 0.0}, {0.0, 0.0}, {-90.0, 270.0}, {-1e-20, 0.0}, {725.0, 5.0}, {-360.0, 0.0},
    };
    for (const Reduced& c : cases) {
        EXPECT_EQ(CircleReading(c.angle), c.expected) << c.angle;
    }
}

}  // namespace
}  // namespace vemra
