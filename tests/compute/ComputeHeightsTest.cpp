#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "commands/RegisterCommands.h"
#include "geometry/Traverse.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "textio/FileLines.h"
#include "window/RecordingWindow.h"

namespace vemra {
namespace {

using test::CrLfLines;
using test::TestExampleFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string Fixed(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// A traverse laid out from true positions and heights: the sheet's angles in
// whole seconds and lengths in millimetres carry the positions forward from
// control point 2, control point 3 stands where they end, and the height
// differences of "Thprv.txt" are those of the true heights (millimetres), or
// those with a measuring error added to each when `noise` is given.
struct GeneratedTraverse {
    std::string catalog;
    std::string sheet;
    std::string heightSheet;
    std::vector<std::string> stations;  // control point 2, the new points, control point 3
    std::vector<double> lengths;
    std::vector<double> heights;  // true H of the stations
    std::vector<double> forward;  // h of each leg as measured
    std::vector<double> back;     // h measured at the far end towards the near one
};

GeneratedTraverse Generate(int newPoints, std::mt19937* noise) {
    GeneratedTraverse t;
    std::normal_distribution<double> error(0.0, 0.003);
    const auto measured = [&](double h) {
        return noise == nullptr ? h : std::round((h + error(*noise)) * 1000.0) / 1000.0;
    };
    const double x2 = 510000.0, y2 = 2300000.0;
    double x = x2, y = y2, direction = 0.0;  // control point 1 due south of 2
    t.sheet = "A1\r\n";
    t.stations.push_back("A2");
    t.heights.push_back(150.250);
    for (int leg = 0; leg <= newPoints; ++leg) {
        const DmsAngle angle{160.0 + (leg * 37) % 45, static_cast<double>((leg * 13) % 60),
                             static_cast<double>((leg * 29) % 60)};
        const double length = 40.0 + std::fmod(leg * 17.317, 90.0);
        const double rounded = std::round(length * 1000.0) / 1000.0;
        char line[80];
        std::snprintf(line, sizeof line, "%s %.0f %.0f %.0f\r\n%.3f\r\n", t.stations.back().c_str(),
                      angle.degrees, angle.minutes, angle.seconds, rounded);
        t.sheet += line;
        const ForwardResult r = ForwardProblem(x, y, direction + 180.0, angle, rounded);
        x = r.next.x;
        y = r.next.y;
        direction = r.direction;
        t.lengths.push_back(rounded);
        t.stations.push_back(leg < newPoints ? "P" + std::to_string(leg + 1) : "A3");
        // Up and down hill, to the millimetre.
        t.heights.push_back(std::round((150.250 + 12.0 * std::sin(0.7 * (leg + 1))) * 1000.0) /
                            1000.0);
    }
    // Control point 3 with its closing angle; control point 4 beyond it.
    const DmsAngle closingAngle{200.0, 0.0, 0.0};
    t.sheet += "A3 200 0 0\r\nA4\r\n";
    // The closing direction, as the listing reads it off control points 3 and 4.
    const ForwardResult closing = ForwardProblem(x, y, direction + 180.0, closingAngle, 120.0);
    t.catalog = "4\r\n";
    t.catalog += "A1 " + Fixed(x2 - 200.0) + " " + Fixed(y2) + " 140.000\r\n";
    t.catalog += "A2 " + Fixed(x2) + " " + Fixed(y2) + " " + Fixed(t.heights.front()) + "\r\n";
    t.catalog += "A3 " + Fixed(x) + " " + Fixed(y) + " " + Fixed(t.heights.back()) + "\r\n";
    t.catalog += "A4 " + Fixed(closing.next.x) + " " + Fixed(closing.next.y) + " 160.000\r\n";
    for (std::size_t leg = 0; leg + 1 < t.stations.size(); ++leg) {
        const double h = t.heights[leg + 1] - t.heights[leg];
        t.forward.push_back(measured(h));
        t.back.push_back(measured(-h));
        t.heightSheet += t.stations[leg] + " " + t.stations[leg + 1] + " " +
                         Fixed(t.forward.back()) + " " + Fixed(t.back.back()) + "\r\n";
    }
    return t;
}

// The heights of the new points worked out the other way round from the
// line's: each station's H from the start's, the means of the legs summed up
// to it, less the misclosure's share of the length travelled so far.
std::vector<double> IndependentHeights(const GeneratedTraverse& t) {
    double total = 0.0, sum = 0.0;
    for (std::size_t leg = 0; leg < t.lengths.size(); ++leg) {
        total += t.lengths[leg];
        sum += (t.forward[leg] - t.back[leg]) / 2.0;
    }
    const double misclosure = sum - (t.heights.back() - t.heights.front());
    std::vector<double> heights;
    double travelled = 0.0, risen = 0.0;
    for (std::size_t leg = 0; leg + 1 < t.lengths.size(); ++leg) {
        travelled += t.lengths[leg];
        risen += (t.forward[leg] - t.back[leg]) / 2.0;
        heights.push_back(t.heights.front() + risen - misclosure * travelled / total);
    }
    return heights;
}

bool Exists(const test::TemporaryFolder& folder, const char* name) {
    return std::filesystem::exists(folder.Path() / name);
}

// The H column (the last 10 bytes) of each record of a coordinate file.
std::vector<double> HeightsOf(const std::string& coordinateFile) {
    const std::vector<std::string> lines = CrLfLines(coordinateFile);
    std::vector<double> heights;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        heights.push_back(std::stod(lines[i].substr(lines[i].size() - 10)));
    }
    return heights;
}

class ComputeHeightsTest : public test::WorkingFolderTest {
  protected:
    void SetUp() override { RegisterCommands(window_.Commands(), window_, files_, "CP1251"); }

    void WriteTestExample() {
        folder_.WriteBytes("Obcat.txt", TestExampleFixture("Obcat.input.txt"));
        folder_.WriteBytes("Thdat.txt", TestExampleFixture("Thdat.input.txt"));
    }

    void Write(const GeneratedTraverse& t) {
        folder_.WriteBytes("Obcat.txt", t.catalog);
        folder_.WriteBytes("Thdat.txt", t.sheet);
        folder_.WriteBytes("Thprv.txt", t.heightSheet);
    }

    void Compute() { window_.Click(ControlId::Button3); }

    // The test example with this sheet of heights computed in a window of its
    // own, for a table of cases.
    void ComputeTestExampleIn(RecordingWindow& window, const std::string& heightSheet) {
        RegisterCommands(window.Commands(), window, files_, "CP1251");
        WriteTestExample();
        folder_.WriteBytes("Thprv.txt", heightSheet);
        window.Click(ControlId::Button3);
    }

    // Memo3 as the listing leaves it, and the lines below it.
    std::vector<std::string> LinesBelowTheListing() {
        const std::vector<std::string> listing = LoadLines(files_, "Thlst.txt");
        const std::vector<std::string>& pane = window_.Lines(ControlId::Memo3);
        EXPECT_GE(pane.size(), listing.size());
        EXPECT_TRUE(std::equal(listing.begin(), listing.end(), pane.begin()));
        return {pane.begin() + static_cast<std::ptrdiff_t>(listing.size()), pane.end()};
    }

    RecordingWindow window_;
};

TEST_F(ComputeHeightsTest, TestExampleWritesTheHeightsIntoTheCoordinateFile) {
    WriteTestExample();
    folder_.WriteBytes("Thprv.txt", TestExampleFixture("Thprv.txt"));
    Compute();

    EXPECT_EQ(folder_.ReadBytes("Vemra.txt"), TestExampleFixture("Vemra.heights.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), TestExampleFixture("Thlst.txt"));
    EXPECT_TRUE(Exists(folder_, "Thlst_vys.txt"));
    EXPECT_THAT(window_.Boxes(), IsEmpty());
    EXPECT_THAT(LinesBelowTheListing(),
                ElementsAre("Высоты точек хода в Thlst_vys.txt: невязка fh = -0.004 м, "
                            "fh доп = 0.093 м, невязка допустима"));
    EXPECT_TRUE(window_.IsEnabled(ControlId::Button18));
}

TEST_F(ComputeHeightsTest, TheImportCarriesTheHeightsIntoTheCatalog) {
    WriteTestExample();
    folder_.WriteBytes("Thprv.txt", TestExampleFixture("Thprv.txt"));
    Compute();
    window_.Click(ControlId::Button18);

    const std::vector<std::string> catalog = CrLfLines(folder_.ReadBytes("Obcat.txt"));
    ASSERT_EQ(catalog.size(), 15u);
    EXPECT_EQ(catalog[8], "      T1 593669.632 2325068.457   227.634");
    EXPECT_EQ(catalog[14], "      T7 593288.636 2325148.902   234.223");
}

TEST_F(ComputeHeightsTest, WithoutTheSheetOfHeightsNothingMoreIsWrittenOrShown) {
    WriteTestExample();
    Compute();

    EXPECT_EQ(folder_.ReadBytes("Vemra.txt"), TestExampleFixture("Vemra.txt"));
    EXPECT_FALSE(Exists(folder_, "Thlst_vys.txt"));
    EXPECT_THAT(LinesBelowTheListing(), IsEmpty());
    EXPECT_THAT(window_.Boxes(), IsEmpty());
}

// Height differences without error give back the true heights, to the
// millimetre, by either method.
TEST_F(ComputeHeightsTest, ExactHeightDifferencesGiveBackTheTrueHeights) {
    for (const char* method : {"trigonometric", "levelling"}) {
        for (int newPoints : {0, 1, 12}) {
            SCOPED_TRACE(std::string(method) + ", " + std::to_string(newPoints) + " new points");
            const GeneratedTraverse t = Generate(newPoints, nullptr);
            Write(t);
            window_.SetOption("heights-method", method);
            Compute();
            const std::vector<double> heights = HeightsOf(folder_.ReadBytes("Vemra.txt"));
            ASSERT_EQ(heights.size(), static_cast<std::size_t>(newPoints));
            for (int i = 0; i < newPoints; ++i) {
                EXPECT_EQ(Fixed(heights[static_cast<std::size_t>(i)]),
                          Fixed(t.heights[static_cast<std::size_t>(i) + 1]));
            }
            EXPECT_THAT(LinesBelowTheListing(),
                        ElementsAre(::testing::HasSubstr("невязка fh = 0.000 м")));
        }
    }
    EXPECT_THAT(window_.Boxes(), IsEmpty());
}

TEST_F(ComputeHeightsTest, MeasuredHeightDifferencesAreSharedOutAlongTheLegs) {
    std::mt19937 noise(20270103);
    for (int run = 0; run < 5; ++run) {
        const GeneratedTraverse t = Generate(8 + run, &noise);
        Write(t);
        Compute();
        const std::vector<double> expected = IndependentHeights(t);
        const std::vector<double> heights = HeightsOf(folder_.ReadBytes("Vemra.txt"));
        ASSERT_EQ(heights.size(), expected.size());
        for (std::size_t i = 0; i < heights.size(); ++i) {
            EXPECT_NEAR(heights[i], expected[i], 0.0005 + 1e-9) << "run " << run << ", point " << i;
        }
    }
}

// A sheet that cannot give the heights: the plan computation completes, the
// coordinate file is the one without heights, the old listing of heights
// stays, and a notice says why.
TEST_F(ComputeHeightsTest, ASheetThatGivesNoHeightsLeavesThemZeroAndSaysWhy) {
    struct Case {
        const char* what;
        std::string sheet;
        std::string message;
    };
    const std::string legs = test::TestExampleFixture("Thprv.txt");
    const std::vector<Case> cases = {
        {"a word where a number belongs", "pp1111 T1 2.512 -2.508\r\nT1 T2 x\r\n",
         "Высоты хода не вычислены: Thprv.txt, строка 2: "},
        {"a point of no traverse", legs + "T7 Z9 1.000\r\n",
         "Высоты хода не вычислены: Thprv.txt, строка 9: пункт \"Z9\" не станция ни одного "
         "вычисляемого хода; H новых точек в Vemra.txt = 0.000"},
        {"a leg missing", legs.substr(0, legs.find("T4 T5")),
         "Высоты хода не вычислены: в файле Thprv.txt нет превышения по стороне \"T4\" - \"T5\"; "
         "H новых точек в Vemra.txt = 0.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingWindow window;
        folder_.WriteBytes("Thlst_vys.txt", "old\r\n");
        ComputeTestExampleIn(window, c.sheet);

        EXPECT_EQ(folder_.ReadBytes("Vemra.txt"), TestExampleFixture("Vemra.txt"));
        EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), TestExampleFixture("Thlst.txt"));
        EXPECT_EQ(folder_.ReadBytes("Thlst_vys.txt"), "old\r\n");
        ASSERT_EQ(window.Boxes().size(), 1u);
        EXPECT_EQ(window.Boxes()[0].kind, BoxKind::Notice);
        EXPECT_THAT(window.Boxes()[0].text, ::testing::StartsWith(c.message));
        const std::vector<std::string>& pane = window.Lines(ControlId::Memo3);
        EXPECT_EQ(pane.back(), window.Boxes()[0].text);
        EXPECT_TRUE(window.IsEnabled(ControlId::Button18));
    }
}

// A listing of heights that cannot be replaced (a folder of its name) costs
// the heights alone: the plan computation, two sections of whose listing are
// already written, completes.
TEST_F(ComputeHeightsTest, AListingOfHeightsThatCannotBeWrittenCostsTheHeightsAlone) {
    std::filesystem::create_directory(folder_.Path() / "Thlst_vys.txt");
    RecordingWindow window;
    ComputeTestExampleIn(window, TestExampleFixture("Thprv.txt"));

    EXPECT_EQ(folder_.ReadBytes("Vemra.txt"), TestExampleFixture("Vemra.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), TestExampleFixture("Thlst.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(folder_.Path() / "Thlst_vys.txt"));
    ASSERT_EQ(window.Boxes().size(), 1u);
    EXPECT_EQ(window.Boxes()[0].kind, BoxKind::Notice);
    EXPECT_THAT(window.Boxes()[0].text, ::testing::StartsWith("Высоты хода не вычислены: "));
    EXPECT_THAT(window.Boxes()[0].text, ::testing::HasSubstr("Thlst_vys.txt"));
    EXPECT_TRUE(window.IsEnabled(ControlId::Button18));
}

// Over its tolerance the misclosure is a verdict, as the plan's are; the
// heights are still written.
TEST_F(ComputeHeightsTest, AMisclosureOverItsToleranceIsAVerdict) {
    struct Case {
        const char* option;
        const char* value;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"tolerance-fh", "0.001",
         "Высоты точек хода в Thlst_vys.txt: невязка fh = -0.004 м, fh доп = 0.002 м, невязка "
         "превышает допустимую"},
        {"tolerance-dh", "0.001",
         "Высоты точек хода в Thlst_vys.txt: невязка fh = -0.004 м, fh доп = 0.093 м, невязка "
         "допустима; разность прямого и обратного превышений больше допуска"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        RecordingWindow window;
        window.SetOption(c.option, c.value);
        ComputeTestExampleIn(window, TestExampleFixture("Thprv.txt"));

        EXPECT_EQ(folder_.ReadBytes("Vemra.txt"), TestExampleFixture("Vemra.heights.txt"));
        EXPECT_THAT(window.Boxes(), ElementsAre(test::Verdict("Высоты не в допуске !!!")));
        EXPECT_EQ(window.Lines(ControlId::Memo3).back(), c.line);
    }
}

// A method or tolerance that cannot be taken refuses the computation before
// any file is touched, with or without "Thprv.txt".
TEST_F(ComputeHeightsTest, ARefusedSettingWritesNothing) {
    for (bool withSheet : {false, true}) {
        SCOPED_TRACE(withSheet ? "with Thprv.txt" : "without Thprv.txt");
        test::TemporaryFolder folder;
        LocalFileSystem files{folder.Path()};
        RecordingWindow window;
        RegisterCommands(window.Commands(), window, files, "CP1251");
        window.SetOption("heights-method", "barometric");
        folder.WriteBytes("Obcat.txt", TestExampleFixture("Obcat.input.txt"));
        folder.WriteBytes("Thdat.txt", TestExampleFixture("Thdat.input.txt"));
        if (withSheet) {
            folder.WriteBytes("Thprv.txt", TestExampleFixture("Thprv.txt"));
        }
        window.Click(ControlId::Button3);

        ASSERT_EQ(window.Boxes().size(), 1u);
        EXPECT_EQ(window.Boxes()[0].kind, BoxKind::Refusal);
        EXPECT_THAT(window.Boxes()[0].text, ::testing::HasSubstr("barometric"));
        EXPECT_EQ(folder.ReadBytes("Obcat.txt"), TestExampleFixture("Obcat.input.txt"));
        EXPECT_EQ(folder.ReadBytes("Thdat.txt"), TestExampleFixture("Thdat.input.txt"));
        for (const char* written :
             {"Thlst.txt", "Vemra.txt", "Thlst_vys.txt", "Vemra.svg", "Obcat.bak", "Thdat.bak"}) {
            EXPECT_FALSE(Exists(folder, written)) << written;
        }
        EXPECT_FALSE(window.IsEnabled(ControlId::Button18));
    }
}

}  // namespace
}  // namespace vemra
