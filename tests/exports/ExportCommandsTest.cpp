#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "commands/RegisterCommands.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "window/FormDefinition.h"
#include "window/RecordingWindow.h"

namespace vemra {
namespace {

constexpr ControlId kMenu[] = {ControlId::MenuItem1, ControlId::MenuItem2, ControlId::MenuItem3};

// The listing pane's menu after a computation: the sketch, the CSV and the
// DXF of the computed points.
class ExportCommandsTest : public test::WorkingFolderTest {
  protected:
    void SetUp() override { RegisterCommands(window_.Commands(), window_, files_); }

    void WriteTestExample(std::string sheet = test::TestExampleFixture("Thdat.input.txt")) {
        folder_.WriteBytes("Obcat.txt", test::TestExampleFixture("Obcat.input.txt"));
        folder_.WriteBytes("Thdat.txt", sheet);
    }

    void ComputeTestExample() {
        WriteTestExample();
        window_.Click(ControlId::Button3);
        window_.ClearLog();
    }

    std::string PathOf(const std::string& name) const {
        return (folder_.Path() / name).lexically_normal().string();
    }

    RecordingWindow window_;
};

TEST_F(ExportCommandsTest, MenuIsUsableOnlyAfterAComputationHasCompleted) {
    for (ControlId item : kMenu) {
        EXPECT_FALSE(FormControlOf(item).enabledAtStart) << ControlName(item);
        EXPECT_FALSE(window_.IsEnabled(item)) << ControlName(item);
    }
    // A computation that stops at a control point missing from the catalog.
    std::string sheet = test::TestExampleFixture("Thdat.input.txt");
    sheet.replace(sheet.find("pp4444"), 6, "pp9999");
    WriteTestExample(sheet);
    window_.Click(ControlId::Button3);
    for (ControlId item : kMenu) {
        EXPECT_FALSE(window_.IsEnabled(item)) << ControlName(item);
    }
    EXPECT_FALSE(folder_.Contains("Vemra.svg"));

    ComputeTestExample();
    for (ControlId item : kMenu) {
        EXPECT_TRUE(window_.IsEnabled(item)) << ControlName(item);
    }
    EXPECT_TRUE(folder_.Contains("Vemra.svg"));
}

TEST_F(ExportCommandsTest, CsvOfTheTestExampleHasTheRegionalDecimalSeparator) {
    ComputeTestExample();
    window_.SetSeparators({",", "\xC2\xA0"});
    window_.Click(ControlId::MenuItem2);

    EXPECT_EQ(window_.Boxes(),
              std::vector{test::Notice("Точки записаны в файл " + PathOf("Vemra.csv"))});
    // Control points from the catalog, new points from the coordinate file,
    // in traverse order; no height is computed for a new point.
    const std::string expected =
        "\xEF\xBB\xBF"
        "Имя;X;Y;H;Тип\r\n"
        "pp2222;593951,780;2325309,070;205,321;исходный\r\n"
        "pp1111;593718,950;2324953,470;225,123;исходный\r\n"
        "T1;593669,632;2325068,457;;новый\r\n"
        "T2;593602,971;2325085,390;;новый\r\n"
        "T3;593532,064;2325076,923;;новый\r\n"
        "T4;593432,571;2325036,705;;новый\r\n"
        "T5;593374,361;2325038,829;;новый\r\n"
        "T6;593336,256;2325066,352;;новый\r\n"
        "T7;593288,636;2325148,902;;новый\r\n"
        "pp5555;593350,650;2325201,120;235,222;исходный\r\n"
        "pp4444;593420,500;2325596,930;255,000;исходный\r\n";
    EXPECT_EQ(folder_.ReadBytes("Vemra.csv"), expected);
}

// The test example's drawing is the pinned one (tests/fixtures/test_example,
// read there by ezdxf and GDAL) byte for byte.
TEST_F(ExportCommandsTest, DxfOfTheTestExampleIsThePinnedOne) {
    ComputeTestExample();
    window_.Click(ControlId::MenuItem3);
    EXPECT_EQ(window_.Boxes(),
              std::vector{test::Notice("Точки и ход записаны в файл " + PathOf("Vemra.dxf"))});
    EXPECT_EQ(folder_.ReadBytes("Vemra.dxf"), test::TestExampleFixture("Vemra.dxf"));
}

TEST_F(ExportCommandsTest, OpenSketchAsksForTheViewerAndSaysWhereTheFileIs) {
    ComputeTestExample();
    window_.Click(ControlId::MenuItem1);
    EXPECT_EQ(window_.Opened(), std::vector{PathOf("Vemra.svg")});
    EXPECT_EQ(window_.Boxes(),
              std::vector{test::Notice("Схема хода открыта из файла " + PathOf("Vemra.svg"))});

    window_.ClearLog();
    window_.SetViewerOpens(false);
    window_.Click(ControlId::MenuItem1);
    EXPECT_EQ(window_.Boxes(),
              std::vector{test::Notice("Схема хода записана в файл " + PathOf("Vemra.svg"))});
}

// A closed traverse names one catalog point as control points 1 and 4: the
// exports hold it once.
TEST_F(ExportCommandsTest, ClosedTraverseListsItsSharedControlPointOnce) {
    std::string sheet = test::TestExampleFixture("Thdat.input.txt");
    sheet.replace(sheet.find("pp4444"), 6, "pp2222");
    WriteTestExample(sheet);
    window_.Click(ControlId::Button3);
    window_.ClearLog();
    window_.Click(ControlId::MenuItem2);
    const std::vector<std::string> lines = test::CrLfLines(folder_.ReadBytes("Vemra.csv"));
    ASSERT_EQ(lines.size(), 11u);  // header, 3 control points, 7 new points
    EXPECT_EQ(lines[1], "pp2222;593951.780;2325309.070;205.321;исходный");
    EXPECT_EQ(lines[10], "pp5555;593350.650;2325201.120;235.222;исходный");
}

TEST_F(ExportCommandsTest, OpenSketchRefusesWithoutASketch) {
    window_.Commands().Run(ControlId::MenuItem1);
    EXPECT_EQ(window_.Boxes(),
              std::vector{test::Refusal("В каталоге нет файла Vemra.svg: схему хода пишет "
                                        "вычисление (ВЫЧИСЛИТЬ в файл Vemra.txt)")});
    EXPECT_TRUE(window_.Opened().empty());
}

// "Vemra_pik.txt" written after the computation, `after` past "Vemra.txt"'s
// time (negative: before it).
void PutDetailFile(test::TemporaryFolder& folder, FileSystem& files, std::string_view bytes,
                   std::chrono::nanoseconds after) {
    folder.WriteBytes("Vemra_pik.txt", bytes);
    FileStatus coordinates;
    ASSERT_EQ(files.Stat("Vemra.txt", coordinates), 0);
    ASSERT_EQ(files.SetModificationTime("Vemra_pik.txt", coordinates.modified + after), 0);
}

// The detail points surveyed after the computation are drawn on its
// sketch when it is opened; the rest of the drawing is the computation's.
TEST_F(ExportCommandsTest, OpenSketchDrawsTheDetailPointsOfThisComputation) {
    ComputeTestExample();
    const std::string computed = folder_.ReadBytes("Vemra.svg");

    // No points: the sketch drawn again is the very sketch of the computation.
    PutDetailFile(folder_, files_, "         0\r\n", std::chrono::seconds(1));
    window_.Click(ControlId::MenuItem1);
    EXPECT_EQ(folder_.ReadBytes("Vemra.svg"), computed);
    EXPECT_EQ(window_.Boxes(),
              std::vector{test::Notice("Схема хода открыта из файла " + PathOf("Vemra.svg"))});

    window_.ClearLog();
    PutDetailFile(folder_, files_,
                  "         2\r\n"
                  "pk1       593700.000   2325000.000   210.000 дорога\r\n"
                  "pk2       593500.000   2325100.000     0.000\r\n",
                  std::chrono::seconds(1));
    window_.Click(ControlId::MenuItem1);
    const std::string svg = folder_.ReadBytes("Vemra.svg");
    EXPECT_NE(svg, computed);
    EXPECT_EQ(test::CountOf(svg, "<g class=\"detail\""), 1u);
    EXPECT_NE(svg.find(">pk1</text>"), std::string::npos);
    EXPECT_NE(svg.find(">pk2</text>"), std::string::npos);
    EXPECT_NE(svg.find(">съёмочные точки (пикеты): 2</text>"), std::string::npos);
    EXPECT_EQ(window_.Opened().back(), PathOf("Vemra.svg"));
    EXPECT_EQ(window_.Boxes(),
              std::vector{test::Notice("Схема хода открыта из файла " + PathOf("Vemra.svg"))});
}

// A detail file older than the computation, one that cannot be read, or
// a computation whose sheet has changed since leaves the sketch exactly as
// the computation drew it.
TEST_F(ExportCommandsTest, OpenSketchLeavesItAloneForAnOlderOrUnreadableDetailFile) {
    ComputeTestExample();
    const std::string computed = folder_.ReadBytes("Vemra.svg");
    const std::string points = "         1\r\npk1       593700.000   2325000.000   210.000\r\n";
    PutDetailFile(folder_, files_, points, -std::chrono::seconds(1));
    window_.Click(ControlId::MenuItem1);
    EXPECT_EQ(folder_.ReadBytes("Vemra.svg"), computed);
    EXPECT_EQ(window_.Boxes(),
              std::vector{test::Notice("Схема хода открыта из файла " + PathOf("Vemra.svg"))});

    window_.ClearLog();
    PutDetailFile(folder_, files_, "         2\r\npk1       593700.000   2325000.0x0\r\n",
                  std::chrono::seconds(1));
    window_.Click(ControlId::MenuItem1);
    EXPECT_EQ(folder_.ReadBytes("Vemra.svg"), computed);
    EXPECT_EQ(window_.Boxes(),
              (std::vector{test::Notice("Файл Vemra_pik.txt не читается: съёмочные точки на "
                                        "схеме не показаны"),
                           test::Notice("Схема хода открыта из файла " + PathOf("Vemra.svg"))}));

    // A sheet changed since the computation: its stations are not those of
    // the sketch; the refusal says so and the sketch opens as it was.
    window_.ClearLog();
    std::string sheet = test::TestExampleFixture("Thdat.input.txt");
    sheet.replace(sheet.find("T3"), 2, "T9");
    folder_.WriteBytes("Thdat.txt", sheet);
    PutDetailFile(folder_, files_, points, std::chrono::seconds(1));
    window_.Click(ControlId::MenuItem1);
    EXPECT_EQ(folder_.ReadBytes("Vemra.svg"), computed);
    EXPECT_EQ(window_.Boxes(),
              (std::vector{test::Refusal("Ведомость Thdat.txt изменилась после вычисления (точки "
                                         "не совпадают с файлом Vemra.txt): вычислите ход заново"),
                           test::Notice("Схема хода открыта из файла " + PathOf("Vemra.svg"))}));
}

}  // namespace
}  // namespace vemra
