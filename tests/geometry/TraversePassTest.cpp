#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "geometry/MeasuredTraverse.h"
#include "geometry/ThreePasses.h"
#include "geometry/TraversePass.h"

namespace vemra {
namespace {

constexpr double kArcSecond = 1.0 / 3600.0;  // degrees

// The test example: control points 1 (pp2222), 2 (pp1111), 3 (pp5555) and
// 4 (pp4444), and the angles and leg lengths of its sheet.
constexpr GridPoint kControl1{593951.780, 2325309.070};
constexpr GridPoint kControl2{593718.950, 2324953.470};
constexpr GridPoint kControl3{593350.650, 2325201.120};
constexpr GridPoint kControl4{593420.500, 2325596.930};

struct SheetLeg {
    DmsAngle angle;  // at the station the leg leaves
    double length;
};

const std::vector<SheetLeg> kTestExampleLegs = {
    {{56, 25, 48}, 125.122}, {{232, 31, 48}, 68.781}, {{201, 3, 36}, 71.414},
    {{195, 12, 0}, 107.317}, {{155, 54, 0}, 58.251},  {{146, 15, 0}, 47.008},
    {{155, 49, 12}, 95.304}, {{100, 7, 12}, 81.070},
};
constexpr DmsAngle kTestExampleClosingAngle{219, 53, 24};

struct PassRun {
    std::vector<PassLeg> legs;
    PassClosure closure;
};

PassRun RunPass(GridPoint first, GridPoint second, GridPoint third, GridPoint fourth,
                const std::vector<SheetLeg>& legs, const DmsAngle& closingAngle,
                PassCorrections corrections) {
    const InverseResult start = InverseProblem(first.x, first.y, second.x, second.y);
    const InverseResult closing = InverseProblem(third.x, third.y, fourth.x, fourth.y);
    TraversePass pass(second, start.direction, corrections);
    PassRun run;
    for (const SheetLeg& leg : legs) {
        run.legs.push_back(pass.NextLeg(leg.angle, leg.length));
    }
    run.closure = pass.Close(closingAngle, {second, third, closing.direction});
    return run;
}

PassRun RunTestExample(PassCorrections corrections) {
    return RunPass(kControl1, kControl2, kControl3, kControl4, kTestExampleLegs,
                   kTestExampleClosingAngle, corrections);
}

// The worked values of the test example, pass after pass: each pass takes
// the correction per angle from the first and the correction per metre from
// the second, as the computation hands them on.
TEST(TraversePass, TestExampleThreePasses) {
    struct Expected {
        const char* pass;
        double fbSeconds;
        GridPoint computedSums;
        GridPoint linearMisclosure;
        double truncatedMisclosure;
        GridPoint firstNewPoint;
        GridPoint firstIncrementCorrection;
    };
    const Expected rows[] = {
        {"first",
         -24.23,
         {-368.311, 247.682},
         {-0.011, 0.032},
         0.033,
         {593669.629, 2325068.461},
         {0, 0}},
        {"correction",
         0.0,
         {-368.326, 247.667},
         {-0.026, 0.017},
         0.030,
         {593669.627, 2325068.460},
         {0, 0}},
        {"adjustment",
         0.0,
         {-368.300, 247.650},
         {0, 0},
         0.0,
         {593669.632, 2325068.457},
         {0.005, -0.003}},
    };
    const int angleCount = static_cast<int>(kTestExampleLegs.size()) + 1;
    PassCorrections corrections;
    for (const Expected& row : rows) {
        SCOPED_TRACE(row.pass);
        const PassRun run = RunTestExample(corrections);
        const PassClosure& c = run.closure;
        EXPECT_NEAR(c.angularMisclosure / kArcSecond, row.fbSeconds, 0.005);
        EXPECT_NEAR(c.perimeter, 654.267, 1e-9);
        EXPECT_NEAR(c.computedSums.x, row.computedSums.x, 0.0005);
        EXPECT_NEAR(c.computedSums.y, row.computedSums.y, 0.0005);
        EXPECT_NEAR(c.givenSums.x, -368.300, 1e-9);
        EXPECT_NEAR(c.givenSums.y, 247.650, 1e-9);
        EXPECT_NEAR(c.linearMisclosure.x, row.linearMisclosure.x, 0.0005);
        EXPECT_NEAR(c.linearMisclosure.y, row.linearMisclosure.y, 0.0005);
        EXPECT_EQ(c.truncatedMisclosure, row.truncatedMisclosure);
        EXPECT_NEAR(run.legs[1].station.x, row.firstNewPoint.x, 0.0005);
        EXPECT_NEAR(run.legs[1].station.y, row.firstNewPoint.y, 0.0005);
        EXPECT_NEAR(run.legs[0].incrementCorrection.x, row.firstIncrementCorrection.x, 0.0005);
        EXPECT_NEAR(run.legs[0].incrementCorrection.y, row.firstIncrementCorrection.y, 0.0005);
        EXPECT_EQ(run.legs[0].station.x, kControl2.x) << "the first leg leaves control point 2";

        if (corrections.perAngle == 0.0) {
            corrections.perAngle = CorrectionPerAngle(c.angularMisclosure, angleCount);
            EXPECT_NEAR(corrections.perAngle / kArcSecond, 2.692, 0.0005);
        } else if (!corrections.perMetre) {
            corrections.perMetre = c.correctionPerMetre;
            EXPECT_NEAR(c.absoluteMisclosure, 0.0306, 0.00005);
            EXPECT_EQ(c.misclosureDirection, 326.0) << "the blunder hint";
            EXPECT_EQ(SplitDms(c.computedClosingDirection).degrees, 79);
            EXPECT_EQ(SplitDms(c.computedClosingDirection).minutes, 59);
            EXPECT_NEAR(SplitDms(c.computedClosingDirection).seconds, 30.7, 0.05);
        } else {
            EXPECT_LT(c.absoluteMisclosure, 1e-6) << "the adjusted traverse closes";
        }
    }
}

// One leg due north from (1000, 5000) and a straight closing angle; the
// closing direction is given, the end point placed `miss` metres north of
// where the leg ends.
PassClosure OneLegNorth(double legLength, double miss, double closingDirection,
                        DmsAngle closingAngle = {180, 0, 0}) {
    TraversePass pass({1000.0, 5000.0}, 180.0, {});  // back direction 360: the leg runs north
    const PassLeg leg = pass.NextLeg({0, 0, 0}, legLength);
    const GridPoint end{leg.forward.next.x + miss, leg.forward.next.y};
    return pass.Close(closingAngle, {{1000.0, 5000.0}, end, closingDirection});
}

TEST(TraversePass, AngularMisclosureIsBroughtIntoTheHalfOpenCircle) {
    struct Case {
        const char* name;
        DmsAngle closingAngle;
        double closingDirection;
        double fbSeconds;
    };
    const Case cases[] = {
        // The computed closing direction 359 59 59 against a given 0 0 0.36.
        {"computed just below 360, given just above 0", {179, 59, 59}, 0.0001, -1.36},
        // The computed 0 0 1 against a given 359 59 59.64.
        {"computed just above 0, given just below 360", {180, 0, 1}, 360.0 - 0.0001, 1.36},
        {"no misclosure", {180, 0, 0}, 0.0, 0.0},
        {"half a circle short counts as half a circle over", {270, 0, 0}, 270.0, 180.0 * 3600},
        {"half a circle over", {90, 0, 0}, 90.0, 180.0 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PassClosure closure = OneLegNorth(100.0, 0.0, c.closingDirection, c.closingAngle);
        EXPECT_NEAR(closure.angularMisclosure / kArcSecond, c.fbSeconds, 1e-6);
    }
}

TEST(TraversePass, LinearMisclosureIsCutDownToWholeMillimetres) {
    struct Case {
        double miss;  // metres, control point 3 north of the computed end
        double truncated;
    };
    const Case cases[] = {
        {0.0336, 0.033}, {0.1004, 0.100}, {0.0009, 0.0}, {0.0, 0.0}, {-0.0306, 0.030}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.miss);
        const PassClosure closure = OneLegNorth(100.0, c.miss, 0.0);
        EXPECT_NEAR(closure.absoluteMisclosure, std::abs(c.miss), 1e-9);
        EXPECT_EQ(closure.truncatedMisclosure, c.truncated);
        EXPECT_NEAR(closure.linearMisclosure.x, -c.miss, 1e-9);
        EXPECT_NEAR(closure.correctionPerMetre.x, c.miss / 100.0, 1e-11);
    }
}

TEST(TraversePass, ZeroMisclosureLeavesNothingToDistribute) {
    const PassClosure closure = OneLegNorth(100.0, 0.0, 0.0);
    EXPECT_EQ(closure.absoluteMisclosure, 0.0);
    EXPECT_EQ(closure.truncatedMisclosure, 0.0);
    EXPECT_EQ(closure.linearMisclosure.x, 0.0);
    EXPECT_EQ(closure.correctionPerMetre.x, 0.0);
    EXPECT_EQ(closure.correctionPerMetre.y, 0.0);
    EXPECT_EQ(closure.angularMisclosure, 0.0);
}

TEST(TraversePass, TraverseOfNoLengthHasNoCorrectionPerMetre) {
    const PassClosure closure = OneLegNorth(0.0, 0.0505, 0.0);
    EXPECT_EQ(closure.perimeter, 0.0);
    EXPECT_NEAR(closure.linearMisclosure.x, -0.0505, 1e-12);
    EXPECT_EQ(closure.truncatedMisclosure, 0.05);
    EXPECT_EQ(closure.correctionPerMetre.x, 0.0);
    EXPECT_EQ(closure.correctionPerMetre.y, 0.0);
}

TEST(TraversePass, IncrementCorrectionsMoveEachLegStartByTheLegLengthTimesK) {
    TraversePass pass({0.0, 0.0}, 180.0, {0.0, GridPoint{0.001, -0.002}});
    const PassLeg first = pass.NextLeg({0, 0, 0}, 100.0);
    EXPECT_DOUBLE_EQ(first.incrementCorrection.x, 0.1);
    EXPECT_DOUBLE_EQ(first.incrementCorrection.y, -0.2);
    EXPECT_NEAR(first.forward.next.x, 100.1, 1e-9);
    EXPECT_NEAR(first.forward.next.y, -0.2, 1e-9);
    const PassLeg second = pass.NextLeg({180, 0, 0}, 50.0);
    EXPECT_EQ(second.station.x, first.forward.next.x) << "the next leg leaves the adjusted point";
    EXPECT_NEAR(second.forward.next.x, 150.15, 1e-9);
}

TEST(TraversePass, AngularToleranceGrowsWithTheRootOfTheAngleCount) {
    EXPECT_DOUBLE_EQ(AngularTolerance(20.0, 9), 60.0 * kArcSecond);
    EXPECT_DOUBLE_EQ(AngularTolerance(20.0, 4), 40.0 * kArcSecond);
    EXPECT_EQ(AngularTolerance(0.0, 2), 0.0);
    EXPECT_DOUBLE_EQ(CorrectionPerAngle(-24.0 * kArcSecond, 8), 3.0 * kArcSecond);
}

// The test example as a traverse in memory.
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
