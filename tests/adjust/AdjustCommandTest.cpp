#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adjust/AdjustCommand.h"
#include "commands/RegisterCommands.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "window/FormDefinition.h"
#include "window/RecordingWindow.h"

namespace vemra {
namespace {

// "Строгое уравнивание (МНК)" of the listing pane's menu, against the files
// a computation leaves.
class AdjustCommandTest : public test::WorkingFolderTest {
  protected:
    void SetUp() override { RegisterCommands(window_.Commands(), window_, files_); }

    void Compute(std::string sheet = test::TestExampleFixture("Thdat.input.txt")) {
        folder_.WriteBytes("Obcat.txt", test::TestExampleFixture("Obcat.input.txt"));
        folder_.WriteBytes("Thdat.txt", sheet);
        window_.Click(ControlId::Button3);
        window_.ClearLog();
    }

    RecordingWindow window_;
};

TEST_F(AdjustCommandTest, MenuEntryIsUsableOnceAComputationHasCompleted) {
    EXPECT_EQ(FormControlOf(ControlId::MenuItem4).text, "Строгое уравнивание (МНК)");
    EXPECT_FALSE(window_.IsEnabled(ControlId::MenuItem4));
    window_.Press(ControlId::MenuItem4);  // pressed in code: nothing computed
    EXPECT_EQ(window_.Boxes().size(), 1u);
    EXPECT_EQ(window_.Boxes()[0].kind, test::Refusal("").kind);
    EXPECT_FALSE(folder_.Contains("Thlst_mnk.txt"));
    Compute();
    EXPECT_TRUE(window_.IsEnabled(ControlId::MenuItem4));
}

TEST_F(AdjustCommandTest, TestExampleWritesTheThreeFilesAndLeavesTheApproximateOnes) {
    Compute();
    const std::vector<std::string> untouched = {"Thlst.txt", "Vemra.txt", "Vemra.svg", "Obcat.txt",
                                                "Thdat.txt"};
    std::vector<std::string> before;
    for (const std::string& name : untouched)
        before.push_back(folder_.ReadBytes(name));

    window_.Click(ControlId::MenuItem4);

    EXPECT_TRUE(window_.Boxes().empty());  // within the tests: no verdict
    for (std::size_t i = 0; i < untouched.size(); ++i) {
        EXPECT_EQ(folder_.ReadBytes(untouched[i]), before[i]) << untouched[i];
    }
    // The coordinate file in the layout of Vemra.txt: the adjusted points
    // differ from the approximate ones by a few millimetres.
    const std::vector<std::string> points = test::CrLfLines(folder_.ReadBytes("Vemra_mnk.txt"));
    const std::vector<std::string> approximate = test::CrLfLines(folder_.ReadBytes("Vemra.txt"));
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(points[0], "         7");
    for (std::size_t i = 1; i < points.size(); ++i) {
        ASSERT_EQ(points[i].size(), approximate[i].size());
        EXPECT_EQ(points[i].substr(0, 8), approximate[i].substr(0, 8));
        EXPECT_NEAR(std::stod(points[i].substr(8, 14)), std::stod(approximate[i].substr(8, 14)),
                    0.006);
        EXPECT_NEAR(std::stod(points[i].substr(22, 14)), std::stod(approximate[i].substr(22, 14)),
                    0.006);
        EXPECT_EQ(points[i].substr(36), "     0.000");
    }
    // The listing: UTF-8 with CR LF, shown in the listing pane.
    const std::string listing = folder_.ReadBytes("Thlst_mnk.txt");
    EXPECT_EQ(listing.find("\n"), listing.find("\r\n") + 1);
    const std::vector<std::string> lines = test::CrLfLines(listing);
    EXPECT_EQ(window_.Lines(ControlId::Memo3), lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("Строгое уравнивание"), std::string::npos);
    const auto has = [&](std::string_view text) {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(has("Априорные СКО: угла m(b) = 10.0 сек.;  линии m(S) = 5.0 мм + 100.0 мм/км"));
    EXPECT_TRUE(has("число степеней свободы f = 3"));
    EXPECT_TRUE(has("Тест хи-квадрат (95 %): 0.216 <= [pvv] = "));
    EXPECT_TRUE(has("Слабейшая точка: T4"));
    EXPECT_TRUE(has("критическое значение 3.29): не обнаружено"));
    EXPECT_TRUE(folder_.Contains("Vemra_mnk.svg"));
}

TEST_F(AdjustCommandTest, AngleToleranceOfTheWindowGivesTheAngleAccuracy) {
    Compute();
    window_.SetText(ControlId::Edit24, "30");
    window_.Click(ControlId::MenuItem4);
    const std::string listing = folder_.ReadBytes("Thlst_mnk.txt");
    EXPECT_NE(listing.find("угла m(b) = 15.0 сек."), std::string::npos);
}

// The test example checks an angle weakly (three degrees of freedom among
// seventeen measurements): a blunder of 3' stands out of its noise.
TEST_F(AdjustCommandTest, BlunderInAnAngleIsAVerdictNamingTheAngle) {
    std::string sheet = test::TestExampleFixture("Thdat.input.txt");
    sheet.replace(sheet.find("195 12 0"), 8, "195 15 0");
    Compute(sheet);
    window_.Click(ControlId::MenuItem4);
    const std::vector<BoxRecord> expected = {
        test::Verdict("Тест хи-квадрат не пройден !!!"),
        test::Verdict("Вероятна грубая ошибка измерения !!! Подозревается угол в точке T3")};
    EXPECT_EQ(window_.Boxes(), expected);
    const std::string listing = folder_.ReadBytes("Thlst_mnk.txt");
    EXPECT_NE(listing.find("вероятно ошибочно измерен угол в точке T3"), std::string::npos);
    EXPECT_NE(listing.find("mu больше 1: измерения хуже априорных СКО"), std::string::npos);
}

TEST_F(AdjustCommandTest, TraverseWithoutNewPointsHasNothingToAdjust) {
    folder_.WriteBytes("Obcat.txt", test::TestExampleFixture("Obcat.input.txt"));
    Compute(test::CrLfFile({"pp2222", "pp1111 56 25 48", "450.0", "pp5555 219 53 24", "pp4444"}));
    window_.Click(ControlId::MenuItem4);
    EXPECT_EQ(window_.Boxes(),
              std::vector{test::Notice(
                  "В ходе нет новых точек: уравнивать нечего (все пункты хода исходные)")});
    EXPECT_FALSE(folder_.Contains("Thlst_mnk.txt"));
}

TEST_F(AdjustCommandTest, ZeroLengthLegIsRefusedAndNothingIsWritten) {
    std::string sheet = test::TestExampleFixture("Thdat.input.txt");
    sheet.replace(sheet.find("58.251"), 6, "0.0000");
    Compute(sheet);
    window_.Click(ControlId::MenuItem4);
    EXPECT_EQ(window_.Boxes(),
              std::vector{test::Refusal(
                  "Строгое уравнивание невозможно: длина линии 5 хода не больше нуля")});
    EXPECT_FALSE(folder_.Contains("Thlst_mnk.txt"));
    EXPECT_FALSE(folder_.Contains("Vemra_mnk.txt"));
    EXPECT_FALSE(folder_.Contains("Vemra_mnk.svg"));
}

}  // namespace
}  // namespace vemra
