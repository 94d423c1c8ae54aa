// The heights of the rigorous adjustment of a traverse from "Thprv.txt":
// the test example's traverse pp1111 (225.123) - T1 ... T7 - pp5555
// (235.222) with heights worked by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/RegisterCommands.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "window/RecordingWindow.h"

namespace vemra {
namespace {

// The legs of the test example, its lengths, and the h of true heights
// T1 226.000, T2 227.500, T3 226.250, T4 230.000, T5 231.111, T6 233.333,
// T7 234.000 (the sum 10.099 = 235.222 - 225.123).
struct Leg {
    const char* from;
    const char* to;
    double length;
    double h;
};
constexpr Leg kLegs[] = {{"pp1111", "T1", 125.122, 0.877}, {"T1", "T2", 68.781, 1.500},
                         {"T2", "T3", 71.414, -1.250},     {"T3", "T4", 107.317, 3.750},
                         {"T4", "T5", 58.251, 1.111},      {"T5", "T6", 47.008, 2.222},
                         {"T6", "T7", 95.304, 0.667},      {"T7", "pp5555", 81.070, 1.222}};
constexpr double kTrue[] = {226.000, 227.500, 226.250, 230.000, 231.111, 233.333, 234.000};

std::string SheetOf(double errorOnT3T4) {
    std::string text;
    for (const Leg& leg : kLegs) {
        const double h = leg.h + (std::string(leg.from) == "T3" ? errorOnT3T4 : 0.0);
        char line[80];
        std::snprintf(line, sizeof line, "%s %s %.3f %.3f\r\n", leg.from, leg.to, h, -h);
        text += line;
    }
    return text;
}

class AdjustHeightsTest : public test::WorkingFolderTest {
  protected:
    void SetUp() override {
        RegisterCommands(window_.Commands(), window_, files_);
        folder_.WriteBytes("Obcat.txt", test::TestExampleFixture("Obcat.input.txt"));
        folder_.WriteBytes("Thdat.txt", test::TestExampleFixture("Thdat.input.txt"));
        window_.Click(ControlId::Button3);
        window_.ClearLog();
    }
    std::vector<std::string> Lines(std::string_view file) const {
        return test::CrLfLines(folder_.ReadBytes(file));
    }
    // The lines of the listing from its heights section's title on.
    std::vector<std::string> HeightSection() const {
        const std::vector<std::string> lines = Lines("Thlst_mnk.txt");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == "Уравнивание высот по МНК (Thprv.txt)") {
                return {lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end()};
            }
        }
        return {};
    }
    RecordingWindow window_;
};

// Exact h: the true heights in "Vemra_mnk.txt", every v zero, and the
// section's bytes as worked by hand: the weights (100 / S)^2 (125.122 m:
// 0.638753), mu = 0 (f = 1) and so mH = 0, and a test that fails low as
// the plan's does on exact data (chi-square of 1 degree: 0.001, 5.024);
// then the line between its control points, [S] = 654.267 m of 8 legs:
// f_h = 0 against 0.04 cm * 654.267 / sqrt(8) = 9.25 cm.
TEST_F(AdjustHeightsTest, ExactHeightsAndTheSectionByHand) {
    folder_.WriteBytes("Thprv.txt", SheetOf(0.0));
    window_.Click(ControlId::MenuItem4);
    const std::vector<std::string> points = Lines("Vemra_mnk.txt");
    ASSERT_EQ(points.size(), 8u);
    for (std::size_t j = 0; j < 7; ++j) {
        EXPECT_NEAR(std::stod(points[j + 1].substr(36)), kTrue[j], 1e-9) << points[j + 1];
    }
    const std::string rule(98, '-');
    const std::vector<std::string> expected = {
        "Уравнивание высот по МНК (Thprv.txt)",
        "Тригонометрическое нивелирование: вес p = (100 м / S)^2; единица веса - превышение по "
        "стороне 100 м",
        rule,
        "   От   |   До   |    S, м  |   h, м  |  v, мм |     p   |",
        rule,
        "  pp1111       T1    125.122     0.877      0.0     0.639",
        "      T1       T2     68.781     1.500      0.0     2.114",
        "      T2       T3     71.414    -1.250      0.0     1.961",
        "      T3       T4    107.317     3.750      0.0     0.868",
        "      T4       T5     58.251     1.111      0.0     2.947",
        "      T5       T6     47.008     2.222      0.0     4.525",
        "      T6       T7     95.304     0.667      0.0     1.101",
        "      T7   pp5555     81.070     1.222      0.0     1.522",
        rule,
        "",
        "Уравненные высоты и их точность",
        rule,
        "   Имя  |     H, м    | mH, мм|",
        rule,
        "      T1       226.000     0.0",
        "      T2       227.500     0.0",
        "      T3       226.250     0.0",
        "      T4       230.000     0.0",
        "      T5       231.111     0.0",
        "      T6       233.333     0.0",
        "      T7       234.000     0.0",
        rule,
        "[pvv] = 0.000 мм^2;  f = 1;  СКО единицы веса: априорная m0 = 20.0 мм, апостериорная mu "
        "= 0.0 мм",
        "Тест хи-квадрат (95 %): 0.001 <= [pvv] / m0^2 = 0.000 <= 5.024 - НЕ ПРОЙДЕН",
        "Тест хи-квадрат для высот не пройден !!!",
        "",
        "Невязки ходов по высоте (концы - исходные пункты или уравненные узловые точки):",
        "Ход: n = 8, [S] = 654.267 м, fh = 0.000 м, fh доп = 0.093 м - допустима",
    };
    EXPECT_EQ(HeightSection(), expected);
    EXPECT_EQ(window_.Lines(ControlId::Memo3), Lines("Thlst_mnk.txt"));
    ASSERT_FALSE(window_.Boxes().empty());
    EXPECT_EQ(window_.Boxes().back(), test::Verdict("Тест хи-квадрат для высот не пройден !!!"));
}

// A misclosure of 10 mm on one line of f = 1: the least squares puts on each
// leg v = -w c / [c], c = 1 / p (S^2 / 100^2 or L / 1 km), mu^2 = w^2 / [c],
// and a station's mH = mu sqrt(a b / (a + b)), a and b the sums of c before
// and after it: the line's two arms as two weights in parallel.
struct MethodCase {
    const char* method;
    bool levelling;
    const char* title;
};
class AdjustHeightsMethod : public AdjustHeightsTest,
                            public ::testing::WithParamInterface<MethodCase> {};

TEST_P(AdjustHeightsMethod, OneLineWorkedAsItsMisclosureSharedOut) {
    folder_.WriteBytes("Thprv.txt", SheetOf(0.010));
    window_.SetOption("heights-method", GetParam().method);
    window_.Click(ControlId::MenuItem4);

    std::vector<double> c;
    double total = 0.0;
    for (const Leg& leg : kLegs) {
        c.push_back(GetParam().levelling ? leg.length / 1000.0 : leg.length * leg.length / 10000.0);
        total += c.back();
    }
    const double w = 0.010;
    const double mu = std::sqrt(w * w / total);
    const std::vector<std::string> points = Lines("Vemra_mnk.txt");
    const std::vector<std::string> section = HeightSection();
    ASSERT_GE(section.size(), 28u);
    EXPECT_EQ(section[1].rfind(GetParam().title, 0), 0u) << section[1];
    double height = 225.123;
    double before = 0.0;
    for (std::size_t j = 0; j < 7; ++j) {
        height += kLegs[j].h + (j == 3 ? w : 0.0) - w * c[j] / total;
        before += c[j];
        EXPECT_NEAR(std::stod(points[j + 1].substr(36)), height, 0.0005 + 1e-9) << j;
        const std::string& row = section[19 + j];
        EXPECT_NEAR(std::stod(row.substr(8, 14)), height, 0.0005 + 1e-9) << row;
        const double mH = mu * std::sqrt(before * (total - before) / total);
        EXPECT_NEAR(std::stod(row.substr(22, 8)), 1000.0 * mH, 0.05 + 1e-9) << row;
    }
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(std::stod(section[5 + i].substr(38, 9)), -1000.0 * w * c[i] / total,
                    0.05 + 1e-9)
            << section[5 + i];
    }
    const std::string& assessment = section[27];
    const std::size_t at = assessment.find("mu = ");
    ASSERT_NE(at, std::string::npos) << assessment;
    EXPECT_NEAR(std::stod(assessment.substr(at + 5)), 1000.0 * mu, 0.05 + 1e-9);
}

const MethodCase kMethodCases[] = {
    {"trigonometric", false, "Тригонометрическое нивелирование"},
    {"levelling", true, "Техническое нивелирование"},
};
INSTANTIATE_TEST_SUITE_P(Methods, AdjustHeightsMethod, ::testing::ValuesIn(kMethodCases),
                         [](const ::testing::TestParamInfo<MethodCase>& row) {
                             return std::string(row.param.method);
                         });

// A sheet that lacks a leg: the plan's files as without it, the listing
// ends with why there are no heights, and a notice says it.
TEST_F(AdjustHeightsTest, ASheetWithoutALegLeavesThePlanAsItWas) {
    window_.Click(ControlId::MenuItem4);
    const std::string listing = folder_.ReadBytes("Thlst_mnk.txt");
    const std::string points = folder_.ReadBytes("Vemra_mnk.txt");
    std::string sheet = SheetOf(0.0);
    sheet.erase(sheet.find("T5 T6"), sheet.find("T6 T7") - sheet.find("T5 T6"));
    folder_.WriteBytes("Thprv.txt", sheet);
    window_.ClearLog();
    window_.Click(ControlId::MenuItem4);
    EXPECT_EQ(folder_.ReadBytes("Vemra_mnk.txt"), points);
    const std::string now = folder_.ReadBytes("Thlst_mnk.txt");
    EXPECT_EQ(now.substr(0, listing.size()), listing);
    const std::vector<std::string> tail = test::CrLfLines(now.substr(listing.size()));
    ASSERT_EQ(tail.size(), 3u);
    EXPECT_EQ(tail[1], "Уравнивание высот по МНК (Thprv.txt)");
    EXPECT_EQ(tail[2].rfind("Высоты не уравнены: ", 0), 0u) << tail[2];
    ASSERT_EQ(window_.Boxes().size(), 1u);
    EXPECT_EQ(window_.Boxes()[0].kind, test::Notice("").kind);
    EXPECT_EQ("Высоты не уравнены: " + window_.Boxes()[0].text, tail[2]);
}

// A method of another name is refused before anything is read or written.
TEST_F(AdjustHeightsTest, AnUnknownMethodIsRefused) {
    folder_.WriteBytes("Thprv.txt", SheetOf(0.0));
    window_.SetOption("heights-method", "barometric");
    window_.Click(ControlId::MenuItem4);
    EXPECT_FALSE(folder_.Contains("Thlst_mnk.txt"));
    ASSERT_EQ(window_.Boxes().size(), 1u);
    EXPECT_EQ(window_.Boxes()[0].kind, test::Refusal("").kind);
}

}  // namespace
}  // namespace vemra
