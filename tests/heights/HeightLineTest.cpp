#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "heights/HeightLine.h"

namespace vemra::heights {
namespace {

HeightLine Computed(const HeightLineInput& input, const HeightSheet& sheet,
                    HeightMethod method = HeightMethod::Trigonometric,
                    const HeightTolerances& tolerances = {}) {
    auto line = ComputeHeightLine(input, sheet, method, tolerances);
    if (auto* message = std::get_if<std::string>(&line)) {
        ADD_FAILURE() << *message;
        return {};
    }
    return std::get<HeightLine>(line);
}

// The closed theodolite-height traverse I-II-III-IV-V-I of the worked
// example "Ведомость увязки превышений высотно-теодолитного хода и
// вычисления отметок станций" (расчётно-графическая работа «Вычисление
// дирекционных углов», table 3, topuch.com): H_I = 113.40 m, the lengths
// 260, 240, 270, 190, 240 m, the height differences forward/back
//   I-II -4.17/+4.13, II-III -0.30/+0.26, III-IV +0.90/-0.92,
//   IV-V +6.87/-6.92, V-I -3.24/+3.28,
// and, to the centimetre the example keeps, sum h = +0.12 m and the heights
// II 109.22, III 108.92, IV 109.80, V 116.68.
//
// Worked to the millimetre by hand: the means -4.150, -0.280, +0.910,
// +6.895, -3.260 sum to f_h = +0.115 m (the example rounds IV-V to +6.90);
// [S] = 1200 m, n = 5, f_h,доп = 0.04 * 1200 / sqrt(5) cm = 0.215 m; the
// corrections -0.115 * d / 1200: -0.025, -0.023, -0.026, -0.018, -0.023;
// the heights II 109.225, III 108.922, IV 109.806, V 116.683, I 113.400.
TEST(HeightLine, ComputesTheWorkedClosedTraverse) {
    const HeightSheet sheet =
        ParseHeightSheet({"I II -4.17 +4.13", "II III -0.30 +0.26", "III IV +0.90 -0.92",
                          "IV V +6.87 -6.92", "V I -3.24 +3.28"});
    const HeightLine line = Computed(
        {"Ход 1", {"I", "II", "III", "IV", "V", "I"}, {260, 240, 270, 190, 240}, 113.40, 113.40},
        sheet);
    EXPECT_NEAR(line.sumOfMeans, 0.115, 1e-9);
    EXPECT_NEAR(line.misclosure, 0.115, 1e-9);
    EXPECT_NEAR(line.totalLength, 1200.0, 1e-9);
    EXPECT_NEAR(line.tolerance, 0.215, 0.0005);
    EXPECT_TRUE(line.withinTolerance);
    EXPECT_TRUE(line.legsWithinTolerance);
    const double corrections[] = {-0.025, -0.023, -0.026, -0.018, -0.023};
    const double heights[] = {109.225, 108.922, 109.806, 116.683, 113.400};
    const double published[] = {109.22, 108.92, 109.80, 116.68, 113.40};
    ASSERT_EQ(line.legs.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(line.legs[i].correction, corrections[i], 0.0005) << i;
        EXPECT_NEAR(line.legs[i].height, heights[i], 0.0005) << i;
        EXPECT_NEAR(line.legs[i].height, published[i], 0.01) << i;
    }
    EXPECT_NEAR(line.legs[0].difference.value(), 0.04, 1e-9);
    EXPECT_NEAR(line.legs[0].differenceTolerance.value(), 0.104, 1e-12);
    EXPECT_TRUE(line.oneWayLegs.empty());
}

TEST(HeightLine, TakesALegGivenTheOtherWayAndAOneWayLegWithANote) {
    // A-1 given as 1 A; 1-B measured one way.
    const HeightSheet sheet = ParseHeightSheet({"1 A -2.000 2.010", "1 B 3.000"});
    const HeightLine line = Computed({"", {"A", "1", "B"}, {100, 100}, 10.0, 15.0}, sheet);
    EXPECT_NEAR(line.legs[0].mean, 2.005, 1e-12);
    EXPECT_NEAR(line.legs[1].mean, 3.000, 1e-12);
    EXPECT_NEAR(line.misclosure, 0.005, 1e-12);
    EXPECT_NEAR(line.legs[0].height, 12.0025, 1e-12);
    EXPECT_EQ(line.oneWayLegs, std::vector<std::string>{"1 - B"});
    EXPECT_FALSE(line.legs[1].difference);
}

TEST(HeightLine, ALegMissingFromTheSheetGivesNoHeightsAndNamesIt) {
    const HeightSheet sheet = ParseHeightSheet({"A 1 1.0 -1.0"});
    const auto line = ComputeHeightLine({"", {"A", "1", "B"}, {100, 100}, 0.0, 2.0}, sheet,
                                        HeightMethod::Trigonometric, {});
    ASSERT_TRUE(std::holds_alternative<std::string>(line));
    EXPECT_EQ(std::get<std::string>(line),
              "Высоты хода не вычислены: в файле Thprv.txt нет превышения по стороне \"1\" - "
              "\"B\"");
}

// A line of `legs` legs from true heights, the sheet's values the true
// differences plus `noise` (forward and back drawn apart).
struct Generated {
    HeightLineInput input;
    HeightSheet sheet;
    std::vector<double> trueHeights;
};

Generated Generate(int legs, double noise, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> length(50.0, 400.0);
    std::uniform_real_distribution<double> rise(-15.0, 15.0);
    std::normal_distribution<double> error(0.0, noise > 0 ? noise : 1.0);
    Generated g;
    g.trueHeights.push_back(150.0);
    g.input.stations.push_back("R1");
    std::vector<std::string> lines;
    for (int i = 0; i < legs; ++i) {
        const double h = rise(random);
        g.trueHeights.push_back(g.trueHeights.back() + h);
        g.input.stations.push_back(i + 1 == legs ? "R2" : "P" + std::to_string(i + 1));
        g.input.lengths.push_back(length(random));
        const double forward = h + (noise > 0 ? error(random) : 0.0);
        const double back = -h + (noise > 0 ? error(random) : 0.0);
        HeightLeg leg{g.input.stations[static_cast<std::size_t>(i)], g.input.stations.back(),
                      forward, back, static_cast<std::size_t>(i + 1)};
        g.sheet.index.emplace(std::pair{leg.from, leg.to}, g.sheet.legs.size());
        g.sheet.legs.push_back(leg);
    }
    g.input.startHeight = g.trueHeights.front();
    g.input.endHeight = g.trueHeights.back();
    return g;
}

TEST(HeightLine, GivesTheTrueHeightsBackFromExactDifferences) {
    for (const int legs : {1, 2, 7, 40}) {
        const Generated g = Generate(legs, 0.0, static_cast<unsigned>(legs));
        const HeightLine line = Computed(g.input, g.sheet);
        EXPECT_NEAR(line.misclosure, 0.0, 1e-9);
        for (std::size_t i = 0; i < line.legs.size(); ++i) {
            EXPECT_NEAR(line.legs[i].height, g.trueHeights[i + 1], 1e-9);
        }
    }
}

// With noise, against the heights written in the other way round: from the
// running sums of h and of the lengths, H_i = H_0 + sum h - f_h * sum d / [S].
TEST(HeightLine, SharesTheMisclosureAsTheRunningSumsDo) {
    for (const unsigned seed : {3u, 11u, 29u}) {
        const Generated g = Generate(12, 0.01, seed);
        const HeightLine line = Computed(g.input, g.sheet);
        double sumH = 0.0;
        double total = 0.0;
        for (std::size_t i = 0; i < g.sheet.legs.size(); ++i) {
            sumH += (g.sheet.legs[i].forward - *g.sheet.legs[i].back) / 2.0;
            total += g.input.lengths[i];
        }
        const double f = sumH - (g.input.endHeight - g.input.startHeight);
        double runningH = 0.0;
        double runningD = 0.0;
        for (std::size_t i = 0; i < g.sheet.legs.size(); ++i) {
            runningH += (g.sheet.legs[i].forward - *g.sheet.legs[i].back) / 2.0;
            runningD += g.input.lengths[i];
            EXPECT_NEAR(line.legs[i].height, g.input.startHeight + runningH - f * runningD / total,
                        1e-9);
        }
        EXPECT_NEAR(line.misclosure, f, 1e-12);
    }
}

struct VerdictCase {
    HeightMethod method;
    double misclosure;  // of a line of four legs of 100 m
    bool within;
};

// The edges of f_h,доп for four legs of 100 m: trigonometric 0.04 cm *
// 400 / sqrt(4) = 0.080 m; levelling 50 mm * sqrt(0.4) = 0.031623 m; and
// with coefficients the user set.
TEST(HeightLine, JudgesTheMisclosureAtTheEdgesOfItsTolerance) {
    const double levelling = 0.05 * std::sqrt(0.4);
    const std::vector<VerdictCase> cases = {
        {HeightMethod::Trigonometric, 0.080 - 1e-6, true},
        {HeightMethod::Trigonometric, 0.080 + 1e-6, false},
        {HeightMethod::Trigonometric, -0.080 - 1e-6, false},
        {HeightMethod::Levelling, levelling - 1e-6, true},
        {HeightMethod::Levelling, -levelling + 1e-6, true},
        {HeightMethod::Levelling, levelling + 1e-6, false},
    };
    for (const VerdictCase& c : cases) {
        const HeightSheet sheet = ParseHeightSheet(
            {"A 1 1", "1 2 1", "2 3 1", "3 B " + std::to_string(1.0 + c.misclosure)});
        const HeightLine line = Computed(
            {"", {"A", "1", "2", "3", "B"}, {100, 100, 100, 100}, 0.0, 4.0}, sheet, c.method);
        EXPECT_EQ(line.withinTolerance, c.within) << c.misclosure;
        // The heights are computed whatever the verdict.
        EXPECT_NEAR(line.legs.back().height, 4.0, 1e-12);
        EXPECT_NEAR(line.legs[1].height, 2.0 - c.misclosure / 2, 1e-6);
    }
    // f_h = 0.1: over 0.08 and 0.09 (0.045 cm), within 0.12 (0.06 cm);
    // over 0.0316 levelled, within 200 mm * sqrt(0.4) = 0.126.
    HeightTolerances loose;
    loose.trigonometricCm = 0.045;
    loose.levellingMm = 200.0;
    const HeightSheet sheet = ParseHeightSheet({"A 1 1", "1 2 1", "2 3 1", "3 B 1.1"});
    const HeightLineInput input{"", {"A", "1", "2", "3", "B"}, {100, 100, 100, 100}, 0.0, 4.0};
    EXPECT_FALSE(Computed(input, sheet, HeightMethod::Trigonometric).withinTolerance);
    EXPECT_FALSE(Computed(input, sheet, HeightMethod::Trigonometric, loose).withinTolerance);
    loose.trigonometricCm = 0.06;
    EXPECT_TRUE(Computed(input, sheet, HeightMethod::Trigonometric, loose).withinTolerance);
    EXPECT_FALSE(Computed(input, sheet, HeightMethod::Levelling).withinTolerance);
    EXPECT_TRUE(Computed(input, sheet, HeightMethod::Levelling, loose).withinTolerance);
}

// The forward/back difference of a leg of 100 m against 0.04 m per 100 m,
// and of 250 m against 0.10 m; levelled legs are not judged by it.
TEST(HeightLine, JudgesEachLegsDifferenceAtTheEdgesOfItsTolerance) {
    struct LegCase {
        double length;
        double back;
        bool within;
    };
    const std::vector<LegCase> cases = {
        {100, -0.960001, true},  {100, -0.959999, false}, {100, -1.039999, true},
        {100, -1.040001, false}, {250, -0.900001, true},  {250, -0.899999, false},
    };
    for (const LegCase& c : cases) {
        const HeightSheet sheet = ParseHeightSheet({"A B 1.000 " + std::to_string(c.back)});
        const HeightLineInput input{"", {"A", "B"}, {c.length}, 0.0, 1.0};
        const HeightLine line = Computed(input, sheet);
        EXPECT_EQ(line.legsWithinTolerance, c.within) << c.length << " " << c.back;
        const HeightLine levelled = Computed(input, sheet, HeightMethod::Levelling);
        EXPECT_TRUE(levelled.legsWithinTolerance);
        EXPECT_FALSE(levelled.legs[0].difference);
    }
}

}  // namespace
}  // namespace vemra::heights
