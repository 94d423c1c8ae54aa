// The route of the traverse through the setups: the file's own chain, a
// named route, and the refusals.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "rawimport/FieldBookBuilder.h"
#include "rawimport/RawListing.h"
#include "rawimport/Route.h"

namespace vemra::rawimport {
namespace {

using test::Dms;
using test::FieldBookBuilder;
using test::OpenTraverse;
using Names = std::vector<std::string>;

constexpr double kArcTolerance = 1e-4 / 3600;

std::vector<SetupMeans> Reduced(const fieldbook::FieldBook& book) {
    std::vector<SetupMeans> setups;
    for (const fieldbook::RawSetup& setup : book.setups) {
        setups.push_back(ReduceSetup(setup, Tolerances{}));
    }
    return setups;
}

TEST(Route, ChainsTheSetupsInFileOrder) {
    const fieldbook::FieldBook book = OpenTraverse();
    const std::vector<SetupMeans> setups = Reduced(book);
    const std::optional<Names> route = AutomaticRoute(setups);
    ASSERT_TRUE(route);
    EXPECT_EQ(*route, (Names{"X", "A", "B", "Y"}));
    const RawTraverse traverse = BuildTraverse(setups, *route, true, Tolerances{});
    ASSERT_EQ(traverse.stations.size(), 2u);
    EXPECT_NEAR(traverse.measured.angles[0].degrees, 90, kArcTolerance);
    EXPECT_NEAR(traverse.measured.angles[1].degrees, 180, kArcTolerance);
    ASSERT_EQ(traverse.legs.size(), 1u);
    const RouteLeg& leg = traverse.legs[0];
    EXPECT_NEAR(*leg.forward, 100.000, 1e-9);
    EXPECT_NEAR(*leg.back, 100.008, 1e-9);
    EXPECT_NEAR(traverse.measured.lengths[0], 100.004, 1e-9);
    // 0.008 / 100.004 = 1:12500, within 1:10000.
    EXPECT_NEAR(*leg.relativeDifference, 0.008 / 100.004, 1e-12);
    EXPECT_TRUE(leg.passes);
}

TEST(Route, LegDifferenceOverItsToleranceFails) {
    const fieldbook::FieldBook book = OpenTraverse();
    const std::vector<SetupMeans> setups = Reduced(book);
    Tolerances strict;
    strict.lengthDenominator = 20000;  // 0.008 m in 100 m is 1:12500
    const RawTraverse traverse = BuildTraverse(setups, {"X", "A", "B", "Y"}, false, strict);
    EXPECT_FALSE(traverse.legs[0].passes);
}

TEST(Route, ClosedTraverseOccupiesItsStartTwice) {
    // X - A - B - C - A - X: A set up at the start (X, B) and again at the
    // end (C, X), each occupation a setup of its own with its own circle.
    const fieldbook::FieldBook book = FieldBookBuilder()
                                          .Setup("A")
                                          .Both("X", 0)
                                          .Both("B", 60, 50.0)
                                          .Setup("B")
                                          .Both("A", 0, 50.0)
                                          .Both("C", 300, 50.0)
                                          .Setup("C")
                                          .Both("B", 0, 50.0)
                                          .Both("A", 300, 50.0)
                                          .Setup("A")
                                          .Both("C", 100, 50.0)
                                          .Both("X", 140)
                                          .Build();
    const std::vector<SetupMeans> setups = Reduced(book);
    const std::optional<Names> route = AutomaticRoute(setups);
    ASSERT_TRUE(route);
    EXPECT_EQ(*route, (Names{"X", "A", "B", "C", "A", "X"}));
    const RawTraverse traverse = BuildTraverse(setups, *route, true, Tolerances{});
    ASSERT_EQ(traverse.stations.size(), 4u);
    EXPECT_EQ(traverse.stations[0].setup, &setups[0]);
    EXPECT_EQ(traverse.stations[3].setup, &setups[3]);
    EXPECT_NEAR(traverse.measured.angles[0].degrees, 60, kArcTolerance);
    EXPECT_NEAR(traverse.measured.angles[1].degrees, 300, kArcTolerance);
    EXPECT_NEAR(traverse.measured.angles[3].degrees, 40, kArcTolerance);
    // The same named: each occupation still chosen by its sights.
    const RawTraverse named = BuildTraverse(setups, *route, false, Tolerances{});
    EXPECT_EQ(named.stations[0].setup, &setups[0]);
    EXPECT_EQ(named.stations[3].setup, &setups[3]);
}

TEST(Route, OneSetupGivesBothTheFirstAndTheClosingAngle) {
    // A sees X, B and C once; the named route X,A,B,C,A,X takes its first
    // angle (X to B) and its closing angle (C to X) from that one setup.
    const fieldbook::FieldBook book = test::OneSetupTwoAngles();
    const std::vector<SetupMeans> setups = Reduced(book);
    EXPECT_FALSE(AutomaticRoute(setups));  // three targets at A
    const RawTraverse traverse =
        BuildTraverse(setups, {"X", "A", "B", "C", "A", "X"}, false, Tolerances{});
    ASSERT_EQ(traverse.stations.size(), 4u);
    EXPECT_EQ(traverse.stations[0].setup, &setups[0]);
    EXPECT_EQ(traverse.stations[3].setup, &setups[0]);
    EXPECT_NEAR(traverse.measured.angles[0].degrees, 60, kArcTolerance);
    EXPECT_NEAR(traverse.measured.angles[3].degrees, 240, kArcTolerance);  // 0 - 120
    EXPECT_NEAR(traverse.measured.lengths[2], 50.0, 1e-9);
}

TEST(Route, SideShotsDoNotStopTheChain) {
    const fieldbook::FieldBook book =
        FieldBookBuilder()
            .Setup("A")
            .Both("X", 10)
            .Read("P1", 30.0, 91.0, 12.0, {}, fieldbook::RawReading::Kind::SideShot)
            .Both("B", 100, 100.0)
            .Setup("B")
            .Both("A", 200, 100.0)
            .Both("Y", 20)
            .Build();
    EXPECT_EQ(AutomaticRoute(Reduced(book)), (Names{"X", "A", "B", "Y"}));
}

TEST(Route, DetailPointsOnOneFaceDoNotStopTheChain) {
    // Detail points that the file does not call side shots, read on face I
    // only, between the traverse's sights on both faces.
    const fieldbook::FieldBook book = FieldBookBuilder()
                                          .Setup("A")
                                          .Both("X", 10)
                                          .Read("P1", 30.0, 91.0, 12.0)
                                          .Read("P2", 40.0, 91.0, 13.0)
                                          .Both("B", 100, 100.0)
                                          .Setup("B")
                                          .Both("A", 200, 100.0)
                                          .Read("P3", 50.0, 91.0, 14.0)
                                          .Both("Y", 20)
                                          .Build();
    EXPECT_EQ(AutomaticRoute(Reduced(book)), (Names{"X", "A", "B", "Y"}));
}

// The files that do not chain by themselves.
struct NoChainCase {
    const char* name;
    fieldbook::FieldBook book;
};

void PrintTo(const NoChainCase& row, std::ostream* out) {
    *out << row.name;
}

class NoAutomaticRoute : public ::testing::TestWithParam<NoChainCase> {};

TEST_P(NoAutomaticRoute, IsFound) {
    EXPECT_EQ(AutomaticRoute(Reduced(GetParam().book)), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Route, NoAutomaticRoute,
    ::testing::Values(NoChainCase{"OneSetup",
                                  FieldBookBuilder().Setup("A").Both("X", 0).Both("B", 1).Build()},
                      NoChainCase{"ThreeTargets", FieldBookBuilder()
                                                      .Setup("A")
                                                      .Both("X", 0)
                                                      .Both("B", 1)
                                                      .Both("Q", 2)
                                                      .Setup("B")
                                                      .Both("A", 0)
                                                      .Both("Y", 1)
                                                      .Build()},
                      NoChainCase{"NextNotSighted", FieldBookBuilder()
                                                        .Setup("A")
                                                        .Both("X", 0)
                                                        .Both("Q", 1)
                                                        .Setup("B")
                                                        .Both("A", 0)
                                                        .Both("Y", 1)
                                                        .Build()},
                      NoChainCase{"NoSetups", FieldBookBuilder().Build()}));

// Named routes that cannot be built: the message and the line it names.
struct RefusalCase {
    const char* name;
    fieldbook::FieldBook book;
    std::vector<std::string> route;
    std::size_t line;
    std::string message;
};

void PrintTo(const RefusalCase& row, std::ostream* out) {
    *out << row.name;
}

class RouteRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RouteRefusals, NameTheLineAndTheFault) {
    const RefusalCase& row = GetParam();
    const std::vector<SetupMeans> setups = Reduced(row.book);
    try {
        (void)BuildTraverse(setups, row.route, false, Tolerances{});
        ADD_FAILURE() << "built";
    } catch (const ReductionError& error) {
        EXPECT_EQ(error.line(), row.line);
        EXPECT_EQ(std::string(error.what()), row.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Route, RouteRefusals,
    ::testing::Values(
        RefusalCase{"TooFewPoints",
                    OpenTraverse(),
                    {"X", "A", "Y"},
                    0,
                    "В порядке хода нужно не меньше четырёх пунктов: исходный 1-й, две станции "
                    "(исходные 2-й и 3-й) и исходный 4-й"},
        RefusalCase{"PointNotObserved",
                    OpenTraverse(),
                    {"X", "A", "Q", "B", "Y"},
                    0,
                    "Пункт Q из порядка хода в файле не наблюдался"},
        RefusalCase{"PointNeverSetUpOn",
                    OpenTraverse(),
                    {"X", "A", "Y", "B"},
                    0,
                    "Пункт Y из порядка хода не был станцией: в файле нет измерений на нём"},
        RefusalCase{"NoForwardSight",
                    OpenTraverse(),
                    {"X", "A", "B", "X"},
                    6,
                    "Станция B (строка 6): нет наблюдений передней точки X"},
        RefusalCase{"NoBackSight",
                    OpenTraverse(),
                    {"Y", "A", "B", "Y"},
                    1,
                    "Станция A (строка 1): нет наблюдений задней точки Y"},
        RefusalCase{"LegMeasuredFromNeitherEnd",
                    FieldBookBuilder()
                        .Setup("A")
                        .Both("X", 10)
                        .Both("B", 100)
                        .Setup("B")
                        .Both("A", 200)
                        .Both("Y", 20)
                        .Build(),
                    {"X", "A", "B", "Y"},
                    1,
                    "Линия A - B: длина не измерена ни на станции A (строка 1), ни на станции B "
                    "(строка 6)"}));

// Angles the route takes although a face is missing or left over: the
// angle at A (X to B, 90° from pairs), the warnings of the listing.
struct OneFaceCase {
    const char* name;
    fieldbook::FieldBook book;
    double angleAtA;
    std::vector<std::string> warnings;
};

void PrintTo(const OneFaceCase& row, std::ostream* out) {
    *out << row.name;
}

class AnglesOnOneFace : public ::testing::TestWithParam<OneFaceCase> {};

TEST_P(AnglesOnOneFace, AreTakenWithTheirWarning) {
    const OneFaceCase& row = GetParam();
    const std::vector<SetupMeans> setups = Reduced(row.book);
    const RawTraverse traverse = BuildTraverse(setups, {"X", "A", "B", "Y"}, false, Tolerances{});
    EXPECT_NEAR(traverse.measured.angles[0].degrees, row.angleAtA, kArcTolerance);
    EXPECT_NEAR(traverse.measured.angles[1].degrees, 180, kArcTolerance);
    EXPECT_EQ(RouteWarnings(traverse), row.warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Route, AnglesOnOneFace,
    ::testing::Values(
        OneFaceCase{"ForwardOnFaceOne",
                    FieldBookBuilder()
                        .Setup("A")
                        .Both("X", 10)
                        .Read("B", 100.0, 90.0, {}, 100.0)
                        .Setup("B")
                        .Both("A", 200, 100.0)
                        .Both("Y", 20)
                        .Build(),
                    90,
                    {"Станция A (строка 1): угол X - B измерен при одном круге: B только при КЛ "
                     "(строка 4)"}},
        // Face II reads half a turn round: 280° is face I's 100°.
        OneFaceCase{"ForwardOnFaceTwo",
                    FieldBookBuilder()
                        .Setup("A")
                        .Both("X", 10)
                        .Read("B", 280.0, 270.0, {}, 100.0)
                        .Setup("B")
                        .Both("A", 200, 100.0)
                        .Both("Y", 20)
                        .Build(),
                    90,
                    {"Станция A (строка 1): угол X - B измерен при одном круге: B только при КП "
                     "(строка 4)"}},
        // A detail survey's setups: back and forward sighted on face I
        // among side shots.
        OneFaceCase{"EverySightOnFaceOne",
                    FieldBookBuilder()
                        .Setup("A")
                        .Read("X", 10.0, 90.0, {}, {}, fieldbook::RawReading::Kind::Backsight)
                        .Read("P1", 50.0, 91.0, 20.0, {}, fieldbook::RawReading::Kind::SideShot)
                        .Read("B", 100.0, 90.0, {}, 100.0)
                        .Setup("B")
                        .Read("A", 200.0, 90.0, {}, 100.0)
                        .Read("Y", 20.0, 90.0)
                        .Build(),
                    90,
                    {"Станция A (строка 1): угол X - B измерен при одном круге: X только при КЛ "
                     "(строка 2), B только при КЛ (строка 4)",
                     "Станция B (строка 5): угол A - Y измерен при одном круге: A только при КЛ "
                     "(строка 6), Y только при КЛ (строка 7)"}},
        OneFaceCase{"FaceLeftOverBesideThePair", test::FaceLeftOverBesideThePair(), 90, {}}),
    [](const ::testing::TestParamInfo<OneFaceCase>& row) { return std::string(row.param.name); });

TEST(Route, NamesAreSplitAtCommas) {
    EXPECT_EQ(ParseRoute("X, A ,B,Y"), (Names{"X", "A", "B", "Y"}));
    EXPECT_EQ(ParseRoute("X,,B"), std::nullopt);
    EXPECT_EQ(ParseRoute(""), std::nullopt);
}

}  // namespace
}  // namespace vemra::rawimport
