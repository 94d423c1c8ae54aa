#include <gtest/gtest.h>

#include <cmath>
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

// Against the remainder of a division by the turn, to the bit and the sign
// of a zero, on a grid of angles across three turns either way and at the
// ends of each half turn.
TEST(CircleTest, SignedAngleIsTheRemainderOfTheTurn) {
    const auto remainder = [](double angle, double turn) {
        const double reduced = std::remainder(angle, turn);
        return reduced <= -turn / 2.0 ? reduced + turn : reduced;
    };
    std::vector<double> angles;
    for (int k = -12; k <= 12; ++k) {
        const double end = 90.0 * k;
        angles.insert(angles.end(), {end, std::nextafter(end, -1e9), std::nextafter(end, 1e9)});
    }
    for (double angle = -1080.0; angle <= 1080.0; angle += 0.37) {
        angles.push_back(angle);
    }
    for (const double angle : angles) {
        const double degrees = SignedAngle(angle), expected = remainder(angle, 360.0);
        EXPECT_EQ(degrees, expected) << angle;
        EXPECT_EQ(std::signbit(degrees), std::signbit(expected)) << angle;
        const double radians = angle * std::numbers::pi / 180.0;
        EXPECT_EQ(SignedAngleRadians(radians), remainder(radians, 2.0 * std::numbers::pi))
            << radians;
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
