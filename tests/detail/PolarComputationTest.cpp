#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SurveyRecorder.h"
#include "detail/DetailSurvey.h"
#include "errors/LineRefusal.h"

namespace vemra::test {
namespace {

using survey::DetailOptions;
using survey::KnownPoints;

constexpr double kMillimetre = 0.0005;

KnownPoints Frame() {
    KnownPoints known;
    known.Add("A", {{1000.0, 2000.0}, 100.0});
    known.Add("B", {{1100.0, 2000.0}, 101.0});        // due north of A: bearing 0
    known.Add("C", {{1000.0, 2100.0}, 99.0});         // due east: bearing 90
    known.Add("D", {{900.0, 1900.0}, std::nullopt});  // south-west: bearing 225
    known.Add("N", {{1000.0, 2000.0 + 1e-9}, std::nullopt});
    return known;
}

// Station A (X 1000, Y 2000, H 100, i 1.500) oriented on B with the circle
// at 0: the bearing of a shot is its circle reading. Each row worked by hand:
// d = S sin z (or d given), h = S cos z (or d cot z) + i - v + 0.86 d^2 / 2R,
// X = 1000 + d cos a, Y = 2000 + d sin a, H = 100 + h.
struct WorkedShot {
    const char* line;
    double d, h, x, y, elevation;
};
const WorkedShot kWorkedShots[] = {
    // level, v = i: h is the curvature and refraction alone, 0.86 * 100^2 / 12742000
    {"P1 90 00 00 90 00 00 100.000 1.500", 100.000, 0.000675, 1000.000, 2100.000, 100.001},
    // 50 sin 80 = 49.2404; 50 cos 80 = 8.6824, + 1.5 - 2.0 + 0.00016
    {"P2 45 00 00 80 00 00 50.000 2.000 дом", 49.240388, 8.182573, 1034.818212, 2034.818212,
     108.182573},
    // 120.5 sin 95 30 = 119.9452; 120.5 cos 95 30 = -11.5487, + 1.5 - 1.2 + 0.00097
    {"P3 300 15 30 95 30 00 120.500 1.200", 119.945242, -11.248442, 1060.440361, 1896.395831,
     88.751558},
};

TEST(PolarComputation, GivesTheHandWorkedShotsToTheMillimetre) {
    for (const WorkedShot& row : kWorkedShots) {
        SurveyRecorder recorder;
        ComputeBook(std::string("ST A 1.500\nBS B 0 00 00\n") + row.line, Frame(), {}, recorder);
        ASSERT_EQ(recorder.shots.size(), 1u) << row.line;
        const RecordedShot& shot = recorder.shots[0];
        EXPECT_NEAR(shot.horizontal, row.d, kMillimetre) << row.line;
        EXPECT_NEAR(shot.height, row.h, kMillimetre) << row.line;
        EXPECT_NEAR(shot.position.x, row.x, kMillimetre) << row.line;
        EXPECT_NEAR(shot.position.y, row.y, kMillimetre) << row.line;
        ASSERT_TRUE(shot.elevation) << row.line;
        EXPECT_NEAR(*shot.elevation, row.elevation, kMillimetre) << row.line;
    }
}

// A vertical angle and a horizontal distance: z = 90 - 2 10 = 87 50,
// h = 80 cot 87 50 = 3.0264, + i - v + 0.86 * 80^2 / 12742000 = 3.0271;
// X = 1000 + 80 cos 200, Y = 2000 + 80 sin 200.
TEST(PolarComputation, TakesAVerticalAngleAndAHorizontalDistanceAsSaid) {
    SurveyRecorder recorder;
    ComputeBook("ST A 1.500\nBS B 0 00 00\nVERTICAL\nHORIZONTAL\nP4 200 00 00 2 10 00 80.000 1.500",
                Frame(), {}, recorder);
    ASSERT_EQ(recorder.shots.size(), 1u);
    EXPECT_NEAR(recorder.shots[0].horizontal, 80.0, 1e-9);
    EXPECT_NEAR(recorder.shots[0].height, 3.027112, kMillimetre);
    EXPECT_NEAR(recorder.shots[0].position.x, 924.824590, kMillimetre);
    EXPECT_NEAR(recorder.shots[0].position.y, 1972.638389, kMillimetre);
}

// The orientation carried into a shot: on C (bearing 90) with the circle at
// 30, the orientation is 60 and a reading of 10 is the bearing 70.
TEST(PolarComputation, TurnsTheCircleByTheOrientation) {
    SurveyRecorder recorder;
    ComputeBook("ST A 1.500\nBS C 30 00 00\nP 10 00 00 90 00 00 10.000 1.500", Frame(), {},
                recorder);
    ASSERT_EQ(recorder.stations.size(), 1u);
    EXPECT_NEAR(recorder.stations[0].orientation, 60.0, 1e-12);
    EXPECT_NEAR(recorder.shots[0].bearing, 70.0, 1e-12);
}

// Three sights on B (0), C (90) and D (225), read with the circle at 350
// less a few seconds each way: the orientations 10 00 05, 10 00 01 and
// 10 01 30 average 10 00 32; D's deviation of +58" is within 60" and the
// others' -27" and -31" too; with a tolerance of 30" D is flagged.
TEST(PolarComputation, AveragesTheOrientationOverItsSightsAndFlagsADeviation) {
    const std::string book =
        "ST A 1.500\nBS B 349 59 55\nBS C 79 59 59\nBS D 214 58 30\n"
        "P 0 00 00 90 00 00 10.000 1.500";
    const struct {
        double tolerance;
        bool flags[3];
    } rows[] = {{60.0, {false, false, false}}, {30.0, {false, true, true}}};
    for (const auto& row : rows) {
        DetailOptions options;
        options.orientationTolerance = row.tolerance;
        SurveyRecorder recorder;
        ComputeBook(book, Frame(), options, recorder);
        ASSERT_EQ(recorder.stations.size(), 1u);
        const survey::StationResult& station = recorder.stations[0];
        EXPECT_NEAR(station.orientation, 10.0 + 32.0 / 3600.0, 1e-9);
        ASSERT_EQ(station.sights.size(), 3u);
        const double deviations[] = {-27.0, -31.0, 58.0};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(station.sights[i].deviation, deviations[i], 1e-6) << i;
            EXPECT_EQ(station.sights[i].flagged, row.flags[i]) << i << " at " << row.tolerance;
        }
        EXPECT_NEAR(recorder.shots[0].bearing, 10.0 + 32.0 / 3600.0, 1e-9);
    }
}

// Orientations either side of north average to north, not to south.
TEST(PolarComputation, AveragesOrientationsAcrossNorthTheShortWay) {
    SurveyRecorder recorder;
    ComputeBook("ST A 1.500\nBS B 0 00 10\nBS C 89 59 50\nP 0 00 00 90 00 00 10.000 1.500", Frame(),
                {}, recorder);
    ASSERT_EQ(recorder.stations.size(), 1u);
    EXPECT_NEAR(recorder.stations[0].orientation, 0.0, 1e-9);
    EXPECT_NEAR(recorder.stations[0].sights[0].deviation, -10.0, 1e-6);
}

TEST(PolarComputation, GivesNoHeightFromAStationWithoutOneAndFlagsALongSight) {
    DetailOptions options;
    options.longestSight = 50.0;
    SurveyRecorder recorder;
    ComputeBook(
        "ST D 1.500\nBS A 45 00 00\nP 0 00 00 90 00 00 50.000 1.500\n"
        "Q 0 00 00 90 00 00 50.001 1.500",
        Frame(), options, recorder);
    ASSERT_EQ(recorder.shots.size(), 2u);
    EXPECT_FALSE(recorder.shots[0].elevation);
    EXPECT_FALSE(recorder.shots[0].tooLong);
    EXPECT_TRUE(recorder.shots[1].tooLong);
}

// The refusals that need the known points, each at its line.
TEST(PolarComputation, RefusesUnknownPointsAndASightOnTheStationItself) {
    const struct {
        const char* book;
        std::size_t line;
        const char* what;
    } rows[] = {
        {"ST X 1.5", 1, "станции \"X\" нет ни в результатах вычисления, ни в каталоге"},
        {"ST A 1.5\nBS Y 0 0 0", 2,
         "точки ориентирования \"Y\" нет ни в результатах вычисления, ни в каталоге"},
        {"ST A 1.5\nBS A 0 0 0", 2, "ориентирование станции \"A\" на саму себя"},
    };
    for (const auto& row : rows) {
        SurveyRecorder recorder;
        try {
            ComputeBook(row.book, Frame(), {}, recorder);
            ADD_FAILURE() << row.book;
        } catch (const LineRefused& refused) {
            EXPECT_EQ(refused.line(), row.line) << row.book;
            EXPECT_EQ(std::string(refused.what()), row.what) << row.book;
        }
    }
}

}  // namespace
}  // namespace vemra::test
