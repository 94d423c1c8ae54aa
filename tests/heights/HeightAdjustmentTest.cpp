#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "heights/HeightAdjustment.h"

namespace vemra::heights {
namespace {

HeightAdjustment Adjusted(const std::vector<HeightObservation>& observations,
                          const KnownHeights& known, double sigma0) {
    auto result = AdjustHeights(observations, known, sigma0);
    if (auto* message = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << *message;
        return {};
    }
    return std::get<HeightAdjustment>(result);
}

// One new point P between A (100) and B (110), worked by hand: from A
// 105.010 with weight 2, from B 105.020 with weight 1, so H_P = 105.01333;
// v = +0.00333 and +0.00667, [pvv] = 6.667e-5, f = 1, sigma0 = 0.008165,
// Q_PP = 1/3, m_P = 0.004714.
TEST(HeightAdjustment, AdjustsOnePointBetweenTwoKnownHeights) {
    const HeightAdjustment result = Adjusted({{"A", "P", 5.010, 2.0}, {"P", "B", 4.980, 1.0}},
                                             {{"A", 100.0}, {"B", 110.0}}, 0.01);
    ASSERT_EQ(result.points.size(), 1u);
    EXPECT_NEAR(result.points[0].height, 105.0133333, 1e-7);
    EXPECT_NEAR(result.residuals[0].residual, 0.0033333, 1e-7);
    EXPECT_NEAR(result.residuals[1].residual, 0.0066667, 1e-7);
    EXPECT_NEAR(result.weightedSquares, 6.6667e-5, 1e-9);
    EXPECT_EQ(result.degreesOfFreedom, 1);
    EXPECT_NEAR(*result.sigma0, 0.0081650, 1e-7);
    EXPECT_NEAR(result.points[0].standardError, 0.0047140, 1e-7);
}

// A triangle A(100) - P - Q: P - A = 1.000, Q - P = 1.000, Q - A = 2.006,
// equal weights. By hand: N = [[2, -1], [-1, 2]], b = [0, 3.006], so P =
// 101.002, Q = 102.004; v = +0.002, +0.002, -0.002; [pvv] = 1.2e-5, f = 1,
// sigma0 = 0.0034641; Q_PP = Q_QQ = 2/3, m = 0.0028284. The variance test
// with sigma0 a priori 2 mm: 1.2e-5 / 4e-6 = 3.0 within chi-square(1)
// [0.000982, 5.024]; with 1 mm, 12 is beyond.
TEST(HeightAdjustment, AdjustsATriangleAndTestsTheVarianceFactor) {
    const std::vector<HeightObservation> triangle = {
        {"A", "P", 1.000, 1.0}, {"P", "Q", 1.000, 1.0}, {"A", "Q", 2.006, 1.0}};
    const HeightAdjustment result = Adjusted(triangle, {{"A", 100.0}}, 0.002);
    ASSERT_EQ(result.points.size(), 2u);
    EXPECT_EQ(result.points[0].name, "P");
    EXPECT_NEAR(result.points[0].height, 101.002, 1e-9);
    EXPECT_NEAR(result.points[1].height, 102.004, 1e-9);
    EXPECT_NEAR(result.residuals[2].residual, -0.002, 1e-9);
    EXPECT_NEAR(*result.sigma0, 0.0034641, 1e-7);
    EXPECT_NEAR(result.points[0].standardError, 0.0028284, 1e-7);
    EXPECT_NEAR(result.points[1].standardError, 0.0028284, 1e-7);
    EXPECT_NEAR(result.testValue, 3.0, 1e-6);
    EXPECT_NEAR(result.lower, 0.000982, 1e-6);
    EXPECT_NEAR(result.upper, 5.0239, 1e-4);
    EXPECT_TRUE(result.testPasses);
    EXPECT_FALSE(Adjusted(triangle, {{"A", 100.0}}, 0.001).testPasses);
}

TEST(HeightAdjustment, RefusesAPointWithNoPathToAKnownHeight) {
    const auto result = AdjustHeights(
        {{"A", "P", 1.0, 1.0}, {"X", "Y", 1.0, 1.0}, {"Y", "X", -1.0, 1.0}}, {{"A", 1.0}}, 0.02);
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_EQ(std::get<std::string>(result),
              "Уравнивание высот невозможно: пункт \"X\" не связан превышениями ни с одним "
              "пунктом известной высоты");
}

TEST(HeightAdjustment, WeighsByTheMethod) {
    EXPECT_DOUBLE_EQ(TrigonometricWeight(200.0), 0.25);
    EXPECT_DOUBLE_EQ(LevellingWeight(500.0), 2.0);
    EXPECT_DOUBLE_EQ(DefaultSigma0(HeightMethod::Trigonometric), 0.02);
    EXPECT_DOUBLE_EQ(DefaultSigma0(HeightMethod::Levelling), 0.025);
}

// A single line adjusted by least squares with weights 1/d gives what the
// height line gives (the shares of the misclosure in proportion to the
// lengths), and a long one is solved in sparse form.
TEST(HeightAdjustment, ALineWeightedByLengthGivesTheLinesHeights) {
    const int legs = 2000;
    std::vector<SystemLineInput> lines(1);
    HeightSheet sheet;
    lines[0].stations.push_back("R1");
    for (int i = 0; i < legs; ++i) {
        lines[0].stations.push_back(i + 1 == legs ? "R2" : std::to_string(i + 1));
        lines[0].lengths.push_back(100.0 + (i % 7) * 30.0);
        const double h = 0.5 + ((i * 37) % 11) * 0.01 - 0.05;
        sheet.index.emplace(
            std::pair{lines[0].stations[static_cast<std::size_t>(i)], lines[0].stations.back()},
            sheet.legs.size());
        sheet.legs.push_back({lines[0].stations[static_cast<std::size_t>(i)],
                              lines[0].stations.back(), h, -h - 0.002, 0});
    }
    auto observations = std::get<std::vector<HeightObservation>>(
        LineObservations(lines, sheet, HeightMethod::Levelling));
    const KnownHeights known = {{"R1", 100.0}, {"R2", 1100.5}};
    const HeightAdjustment adjusted = Adjusted(observations, known, 0.025);
    const HeightLine line = std::get<HeightLine>(
        ComputeHeightLine({"", lines[0].stations, lines[0].lengths, 100.0, 1100.5}, sheet,
                          HeightMethod::Levelling, {}));
    ASSERT_EQ(adjusted.points.size(), static_cast<std::size_t>(legs - 1));
    for (std::size_t i = 0; i + 1 < line.legs.size(); ++i) {
        EXPECT_NEAR(adjusted.points[i].height, line.legs[i].height, 1e-6) << i;
    }
}

}  // namespace
}  // namespace vemra::heights
