// The reduction of one setup, against values worked by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "rawimport/AngleRounding.h"
#include "rawimport/FieldBookBuilder.h"
#include "rawimport/Reduction.h"

namespace vemra::rawimport {
namespace {

using test::Dms;
using test::FieldBookBuilder;

constexpr double kSecond = 1.0 / 3600;
constexpr double kArcTolerance = 1e-4 * kSecond;  // 0.0001"

// 2c, MO, the pair's direction and zenith of one face-left/face-right pair.
struct PairCase {
    const char* name;
    double leftHz, leftV, rightHz, rightV;
    double collimation, index;  // seconds
    double direction, zenith;   // degrees
    bool collimationPasses, indexPasses;
};

void PrintTo(const PairCase& row, std::ostream* out) {
    *out << row.name;
}

class PairValues : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairValues, AreTheHandWorkedOnes) {
    const PairCase& row = GetParam();
    const fieldbook::FieldBook book = FieldBookBuilder()
                                          .Setup("S")
                                          .Read("A", row.leftHz, row.leftV)
                                          .Read("A", row.rightHz, row.rightV)
                                          .Build();
    const SetupMeans means = ReduceSetup(book.setups[0], Tolerances{});
    ASSERT_EQ(means.targets.size(), 1u);
    const TargetMeans& target = means.targets[0];
    ASSERT_EQ(target.pairs.size(), 1u);
    EXPECT_TRUE(target.unpaired.empty());
    const FacePair& pair = target.pairs[0];
    EXPECT_NEAR(*pair.collimation, row.collimation, 1e-6);
    EXPECT_NEAR(*pair.index, row.index, 1e-6);
    EXPECT_NEAR(pair.direction, row.direction, kArcTolerance);
    EXPECT_NEAR(*pair.zenith, row.zenith, kArcTolerance);
    EXPECT_EQ(pair.collimationPasses, row.collimationPasses);
    EXPECT_EQ(pair.indexPasses, row.indexPasses);
    EXPECT_NEAR(*target.direction, row.direction, kArcTolerance);
    EXPECT_NEAR(*target.zenith, row.zenith, kArcTolerance);
}

// 2c = L - (R - 180); MO = (zL + zR - 360) / 2; direction L - 2c/2; zenith zL - MO.
INSTANTIATE_TEST_SUITE_P(
    Reduction, PairValues,
    ::testing::Values(
        // 10°00'00" - 10°00'20" = -20" (equal to the tolerance: passes);
        // (88°00'10" + 271°59'40" - 360°) / 2 = -5".
        PairCase{"TwoCAtItsTolerance", Dms(10, 0, 0), Dms(88, 0, 10), Dms(190, 0, 20),
                 Dms(271, 59, 40), -20, -5, Dms(10, 0, 10), Dms(88, 0, 15), true, true},
        // Face II read first on the circle's other half: 200°00'30" - 20°00'00" = +30".
        PairCase{"TwoCOverItsTolerance", Dms(200, 0, 30), Dms(91, 0, 0), Dms(20, 0, 0),
                 Dms(269, 0, 0), 30, 0, Dms(200, 0, 15), Dms(91, 0, 0), false, true},
        // (90°00'20" + 270°00'12" - 360°) / 2 = +16" > 15".
        PairCase{"IndexErrorOverItsTolerance", Dms(45, 0, 0), Dms(90, 0, 20), Dms(225, 0, 0),
                 Dms(270, 0, 12), 0, 16, Dms(45, 0, 0), Dms(90, 0, 4), true, false},
        // Either side of 0/360: 359°59'50" against 180°00'10" - 180° = 0°00'10":
        // 2c = -20", the mean 0°00'00", never 180°.
        PairCase{"ReadingsEitherSideOfZero", Dms(359, 59, 50), Dms(90, 0, 0), Dms(180, 0, 10),
                 Dms(270, 0, 0), -20, 0, 0, 90, true, true},
        // Face I just past 0, face II just short of 180: L = 0°00'05",
        // R - 180 = 359°59'55": 2c = +10", mean 0°00'00".
        PairCase{"FaceIJustPastZero", Dms(0, 0, 5), Dms(90, 0, 0), Dms(179, 59, 55), Dms(270, 0, 0),
                 10, 0, 0, 90, true, true}));

TEST(Reduction, SetsAreReducedToTheirFirstTargetBeforeAveraging) {
    // Set 1: A at 0°00'00", B at 45°00'00"; set 2, circle turned by about
    // 90°: A at 90°00'02", B at 135°00'04": B reduced 45°00'00" and 45°00'02",
    // mean 45°00'01", A's set-1 direction (0) added back.
    const fieldbook::FieldBook book = FieldBookBuilder()
                                          .Setup("S")
                                          .Both("A", 0)
                                          .Both("B", 45)
                                          .Both("A", Dms(90, 0, 2))
                                          .Both("B", Dms(135, 0, 4))
                                          .Build();
    const SetupMeans means = ReduceSetup(book.setups[0], Tolerances{});
    ASSERT_EQ(means.targets.size(), 2u);
    EXPECT_EQ(means.targets[0].pairs.size(), 2u);
    EXPECT_NEAR(*means.targets[0].direction, 0, kArcTolerance);
    EXPECT_NEAR(*means.targets[1].direction, Dms(45, 0, 1), kArcTolerance);
}

TEST(Reduction, SetWithoutTheFirstTargetStaysOutOfTheMeans) {
    // A set twice, B three times: B's third set has no A to be reduced to.
    const fieldbook::FieldBook book = FieldBookBuilder()
                                          .Setup("S")
                                          .Both("A", 0)
                                          .Both("B", 45)
                                          .Both("A", 90)
                                          .Both("B", Dms(135, 0, 2))
                                          .Both("B", 300)
                                          .Build();
    const SetupMeans means = ReduceSetup(book.setups[0], Tolerances{});
    const TargetMeans& b = *means.Find("B");
    ASSERT_EQ(b.pairs.size(), 3u);
    EXPECT_TRUE(b.pairs[1].inMean);
    EXPECT_FALSE(b.pairs[2].inMean);
    EXPECT_NEAR(*b.direction, Dms(45, 0, 1), kArcTolerance);
}

TEST(Reduction, SetsReducedAcrossZeroNeverAverageToHalfATurn) {
    // Set 1: A at 359°59'58", B at 0°00'02" (reduced 0°00'04"); set 2: A at
    // 0°00'00", B at 359°59'58" (reduced 359°59'58"). Mean of +4" and -2":
    // +1" after A's 359°59'58": 359°59'59".
    const fieldbook::FieldBook book = FieldBookBuilder()
                                          .Setup("S")
                                          .Both("A", Dms(359, 59, 58))
                                          .Both("B", Dms(0, 0, 2))
                                          .Both("A", 0)
                                          .Both("B", Dms(359, 59, 58))
                                          .Build();
    const SetupMeans means = ReduceSetup(book.setups[0], Tolerances{});
    EXPECT_NEAR(*means.targets[1].direction, Dms(359, 59, 59), kArcTolerance);
}

TEST(Reduction, PairsFacesInEitherOrderAndKeepsTheLoneFace) {
    // A: face I, face I, face II: the face II pairs with the first face I;
    // the second face I stays alone.
    const fieldbook::FieldBook book = FieldBookBuilder()
                                          .Setup("S")
                                          .Read("A", 10.0, 90.0)
                                          .Read("B", 190.0, 270.0)  // face II before face I
                                          .Read("B", 10.0, 90.0)
                                          .Read("A", 10.5, 90.0)
                                          .Read("A", 190.0, 270.0)
                                          .Build();
    const SetupMeans means = ReduceSetup(book.setups[0], Tolerances{});
    const TargetMeans& a = *means.Find("A");
    ASSERT_EQ(a.pairs.size(), 1u);
    EXPECT_EQ(a.pairs[0].faceLeft->line, 2u);
    EXPECT_EQ(a.pairs[0].faceRight->line, 6u);
    ASSERT_EQ(a.unpaired.size(), 1u);
    EXPECT_EQ(a.unpaired[0]->line, 5u);
    const TargetMeans& b = *means.Find("B");
    ASSERT_EQ(b.pairs.size(), 1u);
    EXPECT_EQ(b.pairs[0].faceLeft->line, 4u);
    EXPECT_TRUE(b.unpaired.empty());
}

TEST(Reduction, HorizontalDistanceIsTheRecordedMeanElseSlopeTimesSinZ) {
    const fieldbook::FieldBook book =
        FieldBookBuilder()
            .Setup("S")
            // Recorded: (100.010 + 100.020) / 2 = 100.015, the slope ignored.
            .Read("A", 0.0, 60.0, 115.0, 100.010)
            .Read("A", 180.0, 300.0, 115.0, 100.020)
            // Slope only: 100 sin 60° = 86.602540 on face I, 100 sin(360° - 300°) on face II.
            .Read("B", 90.0, 60.0, 100.0)
            .Read("B", 270.0, 300.0, 100.0)
            .Build();
    const SetupMeans means = ReduceSetup(book.setups[0], Tolerances{});
    EXPECT_NEAR(*means.Find("A")->horizontalDistance, 100.015, 1e-9);
    EXPECT_NEAR(*means.Find("A")->slopeDistance, 115.0, 1e-9);
    EXPECT_NEAR(*means.Find("B")->horizontalDistance, 86.6025404, 1e-7);
}

TEST(Reduction, SideShotsAreMarked) {
    const fieldbook::FieldBook book =
        FieldBookBuilder()
            .Setup("S")
            .Both("A", 0)
            .Read("P1", 12.0, 91.0, 20.0, {}, fieldbook::RawReading::Kind::SideShot)
            .Build();
    const SetupMeans means = ReduceSetup(book.setups[0], Tolerances{});
    EXPECT_FALSE(means.Find("A")->sideShot);
    EXPECT_TRUE(means.Find("P1")->sideShot);
    EXPECT_FALSE(means.Find("P1")->direction.has_value());
}

// Rounding to whole seconds carries into minutes and degrees, and a full
// turn comes back to 0.
struct RoundingCase {
    double degrees;
    int d, m;
    double s;
};

class WholeSeconds : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(WholeSeconds, CarryIntoMinutesAndDegrees) {
    const DmsAngle dms = RoundToWholeSeconds(GetParam().degrees);
    EXPECT_EQ(dms.degrees, GetParam().d);
    EXPECT_EQ(dms.minutes, GetParam().m);
    EXPECT_EQ(dms.seconds, GetParam().s);
}

INSTANTIATE_TEST_SUITE_P(Rounding, WholeSeconds,
                         ::testing::Values(RoundingCase{Dms(232, 31, 48.4), 232, 31, 48},
                                           RoundingCase{Dms(232, 31, 48.5), 232, 31, 49},
                                           RoundingCase{Dms(10, 59, 59.6), 11, 0, 0},
                                           RoundingCase{Dms(10, 14, 59.5), 10, 15, 0},
                                           RoundingCase{Dms(359, 59, 59.6), 0, 0, 0},
                                           RoundingCase{Dms(359, 59, 59.4), 359, 59, 59},
                                           RoundingCase{-Dms(0, 0, 1), 359, 59, 59},
                                           RoundingCase{0, 0, 0, 0}));

TEST(Rounding, TenthsCarryToo) {
    const DmsAngle dms = RoundToTenths(Dms(45, 59, 59.96));
    EXPECT_EQ(dms.degrees, 46);
    EXPECT_EQ(dms.minutes, 0);
    EXPECT_EQ(dms.seconds, 0);
    EXPECT_NEAR(RoundToTenths(Dms(1, 2, 3.44)).seconds, 3.4, 1e-12);
}

}  // namespace
}  // namespace vemra::rawimport
