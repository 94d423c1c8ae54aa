#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "heights/JunctionHeights.h"

namespace vemra::heights {
namespace {

SystemHeights Computed(const std::vector<SystemLineInput>& lines, const KnownHeights& known,
                       const HeightSheet& sheet) {
    auto result = ComputeSystemHeights(lines, known, sheet, HeightMethod::Trigonometric, {});
    if (auto* message = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << *message;
        return {};
    }
    return std::get<SystemHeights>(result);
}

// Three lines A - 1 - J, J - 2 - K, K - 3 - B with two junctions J and K
// tied to each other; A = 100, B = 120. The sums of h 5.010, 7.000, 7.980
// over 500, 800, 500 m; the weights 1/[S] as 8, 5, 8 (times 1/4000 m):
//   J: 8 (J - 105.010) + 5 (J - K + 7.000) = 0
//   K: 5 (K - J - 7.000) + 8 (K - 112.020) = 0
// 13 J - 5 K = 805.08, -5 J + 13 K = 931.16, det 144: J = 105.0127778,
// K = 112.0172222. Then each line between its ends: H_1 = 103.0111111,
// H_2 = 108.0150000, H_3 = 116.0188889.
TEST(JunctionHeights, SolvesTwoJunctionsTiedToEachOther) {
    const HeightSheet sheet =
        ParseHeightSheet({"A 1 3.010 -3.010", "1 J 2.000 -2.000", "J 2 3.000 -3.000",
                          "K 2 -4.000 4.000", "K 3 4.000 -4.000", "3 B 3.980 -3.980"});
    const std::vector<SystemLineInput> lines = {{"1", {"A", "1", "J"}, {200, 300}},
                                                {"2", {"J", "2", "K"}, {400, 400}},
                                                {"3", {"K", "3", "B"}, {300, 200}}};
    const SystemHeights system = Computed(lines, {{"A", 100.0}, {"B", 120.0}}, sheet);
    ASSERT_EQ(system.junctions.size(), 2u);
    EXPECT_EQ(system.junctions[0].name, "J");
    EXPECT_NEAR(system.junctions[0].height, 105.0127778, 1e-7);
    EXPECT_NEAR(system.junctions[1].height, 112.0172222, 1e-7);
    EXPECT_EQ(system.junctions[0].lines, 2u);
    EXPECT_NEAR(system.junctions[0].weight, 1.0 / 500 + 1.0 / 800, 1e-15);
    ASSERT_EQ(system.lines.size(), 3u);
    EXPECT_NEAR(system.lines[0].legs[0].height, 103.0111111, 1e-7);
    EXPECT_NEAR(system.lines[1].legs[0].height, 108.0150000, 1e-7);
    EXPECT_NEAR(system.lines[2].legs[0].height, 116.0188889, 1e-7);
    EXPECT_NEAR(system.lines[1].legs[1].height, system.junctions[1].height, 1e-12);
}

// A larger system, the junctions against the iteration of the weighted
// means (each junction in turn the mean of what its lines bring, until
// nothing moves), written here without the normal equations.
TEST(JunctionHeights, AgreesWithTheIterationOfTheWeightedMeans) {
    // Known R1, R2, R3; junctions J1..J4 in a chain with cross lines.
    struct Line {
        std::string from, to;
        double h, length;
    };
    const std::vector<Line> plan = {
        {"R1", "J1", 3.112, 800},  {"J1", "J2", -1.204, 650}, {"J2", "R2", 4.420, 900},
        {"J2", "J3", 2.031, 400},  {"J3", "J4", 0.517, 700},  {"J4", "R3", -2.990, 550},
        {"J1", "J4", 1.351, 1200}, {"R2", "J3", -2.377, 500},
    };
    const KnownHeights known = {{"R1", 200.0}, {"R2", 206.33}, {"R3", 201.0}};
    HeightSheet sheet;
    std::vector<SystemLineInput> lines;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        // Each line of two legs through a station of its own, h split 40/60.
        const std::string mid = "M" + std::to_string(i);
        lines.push_back(
            {"", {plan[i].from, mid, plan[i].to}, {plan[i].length * 0.4, plan[i].length * 0.6}});
        for (const auto& [a, b, h] : {std::tuple{plan[i].from, mid, plan[i].h * 0.4},
                                      std::tuple{mid, plan[i].to, plan[i].h * 0.6}}) {
            sheet.index.emplace(std::pair{a, b}, sheet.legs.size());
            sheet.legs.push_back({a, b, h, -h, 0});
        }
    }
    std::map<std::string, double> h = {{"J1", 0}, {"J2", 0}, {"J3", 0}, {"J4", 0}};
    const auto heightOf = [&](const std::string& name) {
        return known.contains(name) ? known.at(name) : h.at(name);
    };
    for (int round = 0; round < 10000; ++round) {
        for (auto& [name, value] : h) {
            double sum = 0.0;
            double weights = 0.0;
            for (const Line& line : plan) {
                if (line.to == name) {
                    sum += (heightOf(line.from) + line.h) / line.length;
                    weights += 1.0 / line.length;
                } else if (line.from == name) {
                    sum += (heightOf(line.to) - line.h) / line.length;
                    weights += 1.0 / line.length;
                }
            }
            value = sum / weights;
        }
    }
    const SystemHeights system = Computed(lines, known, sheet);
    ASSERT_EQ(system.junctions.size(), 4u);
    for (const JunctionHeight& junction : system.junctions) {
        EXPECT_NEAR(junction.height, h.at(junction.name), 1e-9) << junction.name;
    }
}

TEST(JunctionHeights, RefusesAJunctionOfNoPathToAKnownHeight) {
    // B is fixed through its line to A; X and Y only meet each other.
    const auto result = ComputeSystemHeights(
        {{"", {"A", "1", "B"}, {10, 10}},
         {"", {"X", "2", "Y"}, {10, 10}},
         {"", {"Y", "3", "X"}, {10, 10}}},
        {{"A", 1.0}}, ParseHeightSheet({"A 1 1", "1 B 1", "X 2 1", "2 Y 1", "Y 3 1", "3 X 1"}),
        HeightMethod::Trigonometric, {});
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_EQ(std::get<std::string>(result),
              "Высоты системы не вычислены: узловая точка \"X\" не связана ходами ни с одним "
              "пунктом известной высоты");
}

}  // namespace
}  // namespace vemra::heights
