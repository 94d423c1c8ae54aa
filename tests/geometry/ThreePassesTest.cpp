#include <gtest/gtest.h>

#include <optional>

#include "geometry/MeasuredTraverse.h"
#include "geometry/ThreePasses.h"

namespace vemra {
namespace {

constexpr double kArcSecond = 1.0 / 3600.0;  // degrees

// The test example: control points 1 (pp2222) to 4 (pp4444), the names,
// angles and leg lengths of its sheet.
constexpr GridPoint kControl1{593951.780, 2325309.070};
constexpr GridPoint kControl2{593718.950, 2324953.470};
constexpr GridPoint kControl3{593350.650, 2325201.120};
constexpr GridPoint kControl4{593420.500, 2325596.930};

MeasuredTraverse TestExample() {
    MeasuredTraverse t;
    t.names = {"pp2222", "pp1111", "T1", "T2", "T3", "T4", "T5", "T6", "T7", "pp5555", "pp4444"};
    t.angles = {{56, 25, 48}, {232, 31, 48}, {201, 3, 36}, {195, 12, 0}, {155, 54, 0},
                {146, 15, 0}, {155, 49, 12}, {100, 7, 12}, {219, 53, 24}};
    t.lengths = {125.122, 68.781, 71.414, 107.317, 58.251, 47.008, 95.304, 81.070};
    return t;
}

// The schedule hands on what each pass adds: nothing, then v from the
// first pass's fb over the angles, then v and kX, kY of the second pass.
TEST(PassSchedule, EachPassTakesWhatThePassesBeforeItGive) {
    PassClosure angular;
    angular.angularMisclosure = -24.0 * kArcSecond;
    angular.correctionPerMetre = {7.0, 8.0};  // of no pass that uses it
    PassClosure correction;
    correction.angularMisclosure = 5.0 * kArcSecond;  // no longer shared
    correction.correctionPerMetre = {1e-5, -2e-5};

    PassSchedule schedule;
    EXPECT_EQ(schedule.Pass(), 0);
    EXPECT_EQ(schedule.Corrections().perAngle, 0.0);
    EXPECT_FALSE(schedule.Corrections().perMetre);

    schedule.Close(angular, 8);
    EXPECT_EQ(schedule.Pass(), 1);
    EXPECT_EQ(schedule.AngularMisclosure(), -24.0 * kArcSecond);
    EXPECT_EQ(schedule.CorrectionPerAngle(), 3.0 * kArcSecond);
    EXPECT_EQ(schedule.Corrections().perAngle, 3.0 * kArcSecond);
    EXPECT_FALSE(schedule.Corrections().perMetre);

    schedule.Close(correction, 8);
    EXPECT_EQ(schedule.Pass(), 2);
    EXPECT_EQ(schedule.CorrectionPerAngle(), 3.0 * kArcSecond);
    const PassCorrections third = schedule.Corrections();
    EXPECT_EQ(third.perAngle, 3.0 * kArcSecond);
    ASSERT_TRUE(third.perMetre);
    EXPECT_EQ(third.perMetre->x, 1e-5);
    EXPECT_EQ(third.perMetre->y, -2e-5);

    schedule.Close(PassClosure{}, 8);
    EXPECT_EQ(schedule.Pass(), PassSchedule::kPasses);
    EXPECT_EQ(schedule.AngularMisclosure(), -24.0 * kArcSecond);
}

// The ends from four positions: the first station oriented from the first
// point, the closing direction from the last station to the fourth.
TEST(MeasuredTraverse, EndsFromFourPositions) {
    const TraverseEnds ends = EndsFromPositions({0, 0}, {100, 0}, {100, 50}, {100, 80});
    EXPECT_EQ(ends.start.x, 100.0);
    EXPECT_EQ(ends.start.y, 0.0);
    EXPECT_EQ(ends.startDirection, 0.0);  // due north
    EXPECT_EQ(ends.end.x, 100.0);
    EXPECT_EQ(ends.end.y, 50.0);
    EXPECT_EQ(ends.closingDirection, 90.0);  // due east

    const MeasuredTraverse t = TestExample();
    EXPECT_EQ(t.StationCount(), 9u);
    EXPECT_EQ(t.InnerCount(), 7u);
    EXPECT_EQ(t.Station(0), "pp1111");
    EXPECT_EQ(t.Station(8), "pp5555");
}

// The worked values of the test example's listing, pass after pass, from
// the traverse in memory.
TEST(AdjustBetweenEnds, TestExampleGivesTheListingsPasses) {
    const AdjustedTraverse a = AdjustBetweenEnds(
        TestExample(), EndsFromPositions(kControl1, kControl2, kControl3, kControl4));
    EXPECT_NEAR(a.angularMisclosure / kArcSecond, -24.23, 0.005);
    EXPECT_NEAR(a.correctionPerAngle / kArcSecond, 2.692, 0.0005);

    const PassRecord& first = a.passes[0];
    EXPECT_EQ(first.corrections.perAngle, 0.0);
    EXPECT_FALSE(first.corrections.perMetre);
    EXPECT_EQ(first.legs.size(), 8u);
    EXPECT_NEAR(first.closure.linearMisclosure.x, -0.011, 0.0005);
    EXPECT_NEAR(first.closure.linearMisclosure.y, 0.032, 0.0005);

    const PassRecord& correction = a.passes[1];
    EXPECT_EQ(correction.corrections.perAngle, a.correctionPerAngle);
    EXPECT_FALSE(correction.corrections.perMetre);
    EXPECT_NEAR(correction.closure.angularMisclosure, 0.0, 1e-9);
    EXPECT_NEAR(correction.closure.linearMisclosure.x, -0.026, 0.0005);
    EXPECT_NEAR(correction.closure.linearMisclosure.y, 0.017, 0.0005);
    EXPECT_NEAR(correction.closure.absoluteMisclosure, 0.0306, 0.00005);

    const PassRecord& adjustment = a.passes[2];
    EXPECT_EQ(adjustment.corrections.perAngle, a.correctionPerAngle);
    ASSERT_TRUE(adjustment.corrections.perMetre);
    EXPECT_EQ(adjustment.corrections.perMetre->x, correction.closure.correctionPerMetre.x);
    EXPECT_LT(adjustment.closure.absoluteMisclosure, 1e-6) << "the adjusted traverse closes";

    // T1 and T7 as "Vemra.txt" gives them.
    ASSERT_EQ(a.newPoints.size(), 7u);
    EXPECT_NEAR(a.newPoints[0].x, 593669.632, 0.0005);
    EXPECT_NEAR(a.newPoints[0].y, 2325068.457, 0.0005);
    EXPECT_NEAR(a.newPoints[6].y, 2325148.902, 0.0005);
}

}  // namespace
}  // namespace vemra
