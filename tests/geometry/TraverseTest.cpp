#include <gtest/gtest.h>

#include <cmath>

#include "geometry/Traverse.h"

namespace vemra {
namespace {

// Control points pp2222 and pp1111 of the test example.
constexpr double kX1 = 593951.780, kY1 = 2325309.070;
constexpr double kX2 = 593718.950, kY2 = 2324953.470;

TEST(InverseProblem, StartDirectionOfTheTestExample) {
    const InverseResult r = InverseProblem(kX1, kY1, kX2, kY2);
    EXPECT_NEAR(r.distance, 425.0425495, 1e-7);
    EXPECT_NEAR(r.direction, 236.7851244271, 1e-10);
    EXPECT_EQ(r.directionDms.degrees, 236);
    EXPECT_EQ(r.directionDms.minutes, 47);
    EXPECT_NEAR(r.directionDms.seconds, 6.4479, 1e-4);
}

struct CardinalCase {
    const char* name;
    double dx;
    double dy;
    double distance;
    double direction;
};

TEST(InverseProblem, CardinalDirectionsAreExact) {
    const CardinalCase cases[] = {
        {"north", 10.0, 0.0, 10.0, 0.0},
        {"east", 0.0, 10.0, 10.0, 90.0},
        {"south", -10.0, 0.0, 10.0, 180.0},
        {"west", 0.0, -10.0, 10.0, 270.0},
        {"same point", 0.0, 0.0, 0.0, 0.0},
        {"north-east", 5.0, 5.0, std::sqrt(50.0), 45.0},
        {"south-east", -5.0, 5.0, std::sqrt(50.0), 135.0},
        {"south-west", -5.0, -5.0, std::sqrt(50.0), 225.0},
        {"north-west", 5.0, -5.0, std::sqrt(50.0), 315.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const InverseResult r = InverseProblem(100.0, 200.0, 100.0 + c.dx, 200.0 + c.dy);
        EXPECT_DOUBLE_EQ(r.distance, c.distance);
        if (c.dx == 0.0 || c.dy == 0.0) {
            EXPECT_EQ(r.direction, c.direction);  // exact, no arctangent involved
        } else {
            EXPECT_NEAR(r.direction, c.direction, 1e-12);
        }
    }
}

TEST(ForwardProblem, FirstLegOfTheTestExample) {
    const InverseResult start = InverseProblem(kX1, kY1, kX2, kY2);
    const ForwardResult r =
        ForwardProblem(kX2, kY2, start.direction + 180.0, {56, 25, 48}, 125.122);
    EXPECT_NEAR(r.direction, 113.2151244271, 1e-10);
    EXPECT_EQ(r.directionDms.degrees, 113);
    EXPECT_EQ(r.directionDms.minutes, 12);
    EXPECT_NEAR(r.directionDms.seconds, 54.4479, 1e-4);
    EXPECT_NEAR(r.dx, -49.3211556, 1e-7);
    EXPECT_NEAR(r.dy, 114.9910365, 1e-7);
    EXPECT_DOUBLE_EQ(r.next.x, kX2 + r.dx);
    EXPECT_DOUBLE_EQ(r.next.y, kY2 + r.dy);
}

struct DirectionCase {
    const char* name;
    double back;
    DmsAngle angle;
    double direction;
};

TEST(NextDirection, ReducesOnceAndOnlyAbove360) {
    const DirectionCase cases[] = {
        {"back direction of exactly 360 is used unreduced", 360.0, {10, 0, 0}, 10.0},
        {"a new direction of exactly 360 stays 360", 360.0, {0, 0, 0}, 360.0},
        {"back direction above 360 loses 360 once", 416.5, {10, 30, 0}, 67.0},
        {"an angle above 360 can leave the direction above 360", 350.0, {400, 0, 0}, 390.0},
        {"a negative angle gives a direction below 0", 10.0, {-20, 0, 0}, -10.0},
        {"seconds of 60 are taken as they stand", 100.0, {0, 0, 60}, 100.0 + 1.0 / 60.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(NextDirection(c.back, c.angle), c.direction, 1e-12);
    }
}

TEST(ForwardProblem, DirectionOfExactly360SplitsInto360_0_0) {
    const ForwardResult r = ForwardProblem(0.0, 0.0, 180.0 + 180.0, {0, 0, 0}, 10.0);
    EXPECT_EQ(r.direction, 360.0);
    EXPECT_EQ(r.directionDms.degrees, 360);
    EXPECT_EQ(r.directionDms.minutes, 0);
    EXPECT_EQ(r.directionDms.seconds, 0);
    EXPECT_NEAR(r.next.x, 10.0, 1e-12);
    EXPECT_NEAR(r.next.y, 0.0, 1e-12);
}

}  // namespace
}  // namespace vemra
