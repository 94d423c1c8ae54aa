#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "commands/RegisterCommands.h"
#include "compute/CoordinateFile.h"
#include "support/FaultyFileSystem.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "system/JunctionMethod.h"
#include "system/SystemBuilder.h"
#include "system/SystemCommand.h"
#include "system/SystemReading.h"
#include "text/Text.h"
#include "textio/FileLines.h"
#include "textio/TextFile.h"
#include "window/RecordingWindow.h"

namespace vemra {
namespace {

using test::SystemLayout;
using test::TestExampleFixture;

constexpr std::string_view kUtf8 = "UTF-8";

std::string Sheet(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += std::string(line) + "\r\n";
    }
    return text;
}

class SystemTest : public test::WorkingFolderTest {
  protected:
    void SetUp() override { RegisterCommands(window_.Commands(), window_, files_); }

    void RunSystem() { MenuItem6Click(window_, files_, kUtf8); }

    tsys::TraverseSystem Read() {
        auto read = tsys::ParseTraverseSystem(files_, kUtf8);
        if (auto* refusal = std::get_if<tsys::SystemRefusal>(&read)) {
            ADD_FAILURE() << refusal->message;
            return {};
        }
        return std::get<tsys::TraverseSystem>(read);
    }

    // The system of the folder solved by the junction-point method.
    std::optional<tsys::JunctionSolution> Solve() {
        auto solved = tsys::SolveByJunctions(Read());
        if (auto* refusal = std::get_if<tsys::SystemRefusal>(&solved)) {
            ADD_FAILURE() << refusal->message;
            return std::nullopt;
        }
        return std::get<tsys::JunctionSolution>(std::move(solved));
    }

    // The new points of "Vemra_sys.txt" by trimmed name.
    std::map<std::string, GridPoint> WrittenPoints() {
        std::map<std::string, GridPoint> points;
        TextFile file(files_, "Vemra_sys.txt");
        file.OpenForReading();
        const int count = static_cast<int>(file.ReadNumber());
        file.NextLine();
        for (int i = 0; i < count; ++i) {
            const std::string name = Trim(file.ReadName());
            const double x = file.ReadNumber();
            const double y = file.ReadNumber();
            file.NextLine();
            points[name] = {x, y};
        }
        return points;
    }

    void ExpectExactPointsBack(const SystemLayout& layout) {
        WriteLayout(folder_, layout);
        RunSystem();
        ASSERT_TRUE(window_.Informations().empty()) << window_.Informations().front();
        const std::map<std::string, GridPoint> written = WrittenPoints();
        const tsys::TraverseSystem system = Read();
        ASSERT_EQ(written.size(), system.newPoints.size());
        for (const std::string& name : system.newPoints) {
            const GridPoint truth = layout.points.at(name);
            EXPECT_NEAR(written.at(name).x, truth.x, 1e-6) << name;
            EXPECT_NEAR(written.at(name).y, truth.y, 1e-6) << name;
        }
        // The function for the rigorous adjustment gives the same points.
        const auto approximate = tsys::ApproximateSystemCoordinates(system);
        ASSERT_TRUE(std::holds_alternative<std::vector<GridPoint>>(approximate));
        const std::vector<GridPoint>& points = std::get<std::vector<GridPoint>>(approximate);
        for (std::size_t i = 0; i < system.newPoints.size(); ++i) {
            EXPECT_NEAR(points[i].x, layout.points.at(system.newPoints[i]).x, 1e-9);
            EXPECT_NEAR(points[i].y, layout.points.at(system.newPoints[i]).y, 1e-9);
        }
    }

    RecordingWindow window_;
};

TEST_F(SystemTest, OneJunctionFromKnownCoordinatesGivesTheExactPointsBack) {
    ExpectExactPointsBack(test::OneJunctionOnGridAxes());
    const tsys::TraverseSystem system = Read();
    EXPECT_EQ(system.junctions, std::vector<std::string>{"J"});
    const std::vector<std::string> newPoints = {"P11", "P12", "J", "P21", "P31"};
    EXPECT_EQ(system.newPoints, newPoints);
    // Every traverse is an estimate of the junction: three rows of the table.
    const std::vector<std::string> lines = LoadLines(files_, "Thlst_sys.txt");
    EXPECT_EQ(lines[8], "Узловая точка \"J\", направление узла на \"P21\"");
    EXPECT_EQ(window_.Lines(ControlId::Memo3), lines);
    // The junction stands in the listing as a fixed point without a height:
    // its line ends with Y (column 97), where a catalog point's H follows.
    int junctionLines = 0;
    for (const std::string& line : lines) {
        if (line.starts_with("       J") && line.find_first_not_of(' ', 8) >= 60) {
            EXPECT_EQ(line.size(), 97u) << line;
            ++junctionLines;
        }
    }
    EXPECT_GT(junctionLines, 0);
}

TEST_F(SystemTest, TwoJunctionsFromKnownCoordinatesGiveTheExactPointsBack) {
    ExpectExactPointsBack(test::TwoJunctionsOnGridAxes());
    const tsys::TraverseSystem system = Read();
    const std::vector<std::string> junctions = {"J1", "J2"};
    EXPECT_EQ(system.junctions, junctions);
}

// A row of a table of cases named by what it shows.
template <typename Case>
std::string RowName(const ::testing::TestParamInfo<Case>& row) {
    std::string name;
    for (const char c : std::string(row.param.what)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

// Junctions as they are met in the field, each laid out on the grid axes so
// that the data hold no rounding and the method must give every point back
// exactly. At a junction each traverse's last leg is a direction there once
// its bearing is carried from its other end, and the angles measured there
// in every sheet tie the directions to one another; the orientation of each
// traverse at the junction is reached through those ties.
struct JunctionCase {
    const char* what;
    SystemLayout (*layout)();
};

class JunctionConfigurationTest : public SystemTest,
                                  public ::testing::WithParamInterface<JunctionCase> {};

TEST_P(JunctionConfigurationTest, GivesTheExactPointsBack) {
    ExpectExactPointsBack(GetParam().layout());
}

SystemLayout WithSheets(SystemLayout layout,
                        std::vector<std::pair<std::string, std::vector<std::string>>> sheets) {
    layout.sheets = std::move(sheets);
    return layout;
}

const JunctionCase kJunctionCases[] = {
    {"one junction, each traverse on the station of another", test::OneJunctionOnGridAxes},
    {"two junctions joined by a traverse", test::TwoJunctionsOnGridAxes},
    // t1 aims at t2's last station before J, t2 at a control point.
    {"one on another sheet's station, one on a control point",
     test::OneJunctionOnAStationAndAControlPoint},
    {"a corner of two traverses, the second on a control point",
     [] {
         return WithSheets(test::OneJunctionOnGridAxes(),
                           {{"t1.txt", {"A0", "A1", "P11", "P12", "J", "P31"}},
                            {"t3.txt", {"B1", "J", "P31", "C1", "C0"}}});
     }},
    {"a corner of two traverses, the second on the first's station before last",
     [] {
         return WithSheets(test::OneJunctionOnGridAxes(),
                           {{"t1.txt", {"A0", "A1", "P11", "P12", "J", "P31"}},
                            {"t3.txt", {"P11", "J", "P31", "C1", "C0"}}});
     }},
    {"every traverse on one control point",
     [] {
         SystemLayout l = test::OneJunctionOnGridAxes();
         l.points["K"] = {450, 600};
         l.control.push_back("K");
         return WithSheets(l, {{"t1.txt", {"A0", "A1", "P11", "P12", "J", "K"}},
                               {"t2.txt", {"B0", "B1", "P21", "J", "K"}},
                               {"t3.txt", {"K", "J", "P31", "C1", "C0"}}});
     }},
    // t2 is tied through its own leg J->P21, t4 through t2's angle at J
    // from P21 to P31 and its own leg J->P31.
    {"a chain of ties through the legs and angles of several sheets",
     [] {
         return WithSheets(test::OneJunctionOnGridAxes(),
                           {{"t1.txt", {"A0", "A1", "P11", "P12", "J", "P21"}},
                            {"t2.txt", {"B0", "B1", "P21", "J", "P31"}},
                            {"t4.txt", {"C0", "C1", "P31", "J", "B1"}}});
     }},
    {"two junctions, at the first a traverse on a control point",
     [] {
         SystemLayout l = test::TwoJunctionsOnGridAxes();
         l.sheets[1].second.back() = "C0";
         return l;
     }},
    // The directions from a junction onto control points are tied to one
    // another by the junction's position: their difference is that of the
    // two bearings from it.
    {"a corner of two traverses, each on a control point of its own",
     [] {
         return WithSheets(test::OneJunctionOnGridAxes(),
                           {{"t1.txt", {"A0", "A1", "P11", "P12", "J", "C0"}},
                            {"t3.txt", {"B1", "J", "P31", "C1", "C0"}}});
     }},
    {"two traverses ending at the junction, each on a control point of its own",
     [] {
         SystemLayout l = test::OneJunctionOnThreeControlPoints();
         l.sheets.pop_back();
         return l;
     }},
    {"three traverses, each on a control point of its own", test::OneJunctionOnThreeControlPoints},
    // t3 aims at P21, which t2's angle at J ties to t2's control point K.
    {"a station tied by an angle to the control points",
     [] {
         SystemLayout l = test::OneJunctionOnThreeControlPoints();
         l.sheets[2].second.front() = "P21";
         return l;
     }},
    // The junction direction J->P21 is t2's own last leg; t2's angle at J
    // ties it to K, and so to t3's B0.
    {"the junction direction on a station tied by an angle to the control points",
     [] {
         SystemLayout l = test::OneJunctionOnThreeControlPoints();
         l.sheets[0].second.back() = "P21";
         return l;
     }},
    // t2's last leg runs from J onto the control point B1: its direction is
    // known from J's position, and t2's angle at J orients it on P11.
    {"a traverse whose last leg runs onto a control point, on a point beyond",
     [] {
         return WithSheets(test::OneJunctionOnGridAxes(),
                           {{"t1.txt", {"A0", "A1", "P11", "P12", "J", "C0"}},
                            {"t2.txt", {"B0", "B1", "J", "P11"}}});
     }},
    {"two junctions, their traverses on control points of their own",
     [] {
         SystemLayout l = test::TwoJunctionsOnGridAxes();
         l.sheets[0].second.back() = "B0";
         l.sheets[1].second.back() = "A0";
         l.sheets[2].second.back() = "C0";
         l.sheets[3].second.back() = "D0";
         l.sheets[4].second.back() = "C1";
         return l;
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, JunctionConfigurationTest, ::testing::ValuesIn(kJunctionCases),
                         RowName<JunctionCase>);

// The junction of a traverse oriented on another sheet's station beside one
// oriented on a control point: the junction direction is J->P21, which t2's
// own last leg gives, so t2 is carried onto it without its angle at J (two
// angles, not three) and its closure at J is that of its leg.
TEST_F(SystemTest, ATraverseOrientedThroughItsOwnLegCountsTheAnglesBeforeTheJunction) {
    WriteLayout(folder_, test::OneJunctionOnAStationAndAControlPoint());
    const std::optional<tsys::JunctionSolution> solved = Solve();
    ASSERT_TRUE(solved.has_value());
    const tsys::JunctionSolution& solution = *solved;
    ASSERT_EQ(solution.junctions.size(), 1u);
    const tsys::JunctionValue& j = solution.junctions[0];
    EXPECT_EQ(j.reference, "P21");
    // J->P21 runs along +X: a bearing of 0.
    EXPECT_NEAR(std::remainder(j.bearing, 360.0), 0.0, 1e-9);
    ASSERT_EQ(j.estimates.size(), 3u);
    const int counts[] = {4, 2, 3};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(j.estimates[i].traverse, i);
        EXPECT_EQ(j.estimates[i].angleCount, counts[i]) << i;
        EXPECT_NEAR(std::remainder(j.estimates[i].bearing, 360.0), 0.0, 1e-9) << i;
    }
    // t2 closes at J on C0, along +Y from J.
    EXPECT_NEAR(solution.traverses[1].ends.closingDirection, 90.0, 1e-9);
    EXPECT_NEAR(solution.traverses[1].angularMisclosure, 0.0, 1e-9);
}

// The catalog as the compute reads it after normalising it: a catalog typed
// in the free layout (names from column 1, tabs, a blank line, a count for a
// header, a name longer than 8 bytes) gives the very points of the
// normalised one, and a name standing twice takes its first record.
TEST_F(SystemTest, CatalogInTheFreeLayoutIsReadAsTheNormalisationWritesIt) {
    const SystemLayout layout = test::OneJunctionOnGridAxes();
    WriteLayout(folder_, layout);
    std::string catalog = "6\r\n\r\n";
    for (const std::string& name : layout.control) {
        const GridPoint p = layout.points.at(name);
        char line[80];
        std::snprintf(line, sizeof line, "%s\t%.4f  %.2f 100\r\n",
                      (name == "C0" ? std::string("C0") + "_far_off" : name).c_str(), p.x, p.y);
        catalog += line;
    }
    catalog += "A1 1 2 3\r\n";  // a second A1: the first is taken
    folder_.WriteBytes("Obcat.txt", catalog);
    folder_.WriteBytes("t3.txt", test::SheetOf(layout, {"P12", "J", "P31", "C1", "C0"}));
    {
        // The cut name: the sheet names the point as the normalisation cuts it.
        std::string sheet = folder_.ReadBytes("t3.txt");
        sheet.replace(sheet.rfind("C0"), 2, "C0_far_o");
        folder_.WriteBytes("t3.txt", sheet);
    }
    const tsys::TraverseSystem system = Read();
    ASSERT_EQ(system.control.size(), 6u);
    EXPECT_EQ(system.control[0].name, "A0");
    EXPECT_EQ(system.control[1].name, "A1");
    EXPECT_EQ(system.control[1].x, 0.0);
    EXPECT_EQ(system.control[1].y, 0.0);
    EXPECT_EQ(system.control[1].h, 100.0);
    RunSystem();
    ASSERT_TRUE(window_.Boxes().empty()) << window_.Boxes().front().text;
    const std::map<std::string, GridPoint> written = WrittenPoints();
    for (const std::string& name : system.newPoints) {
        EXPECT_NEAR(written.at(name).x, layout.points.at(name).x, 1e-6) << name;
        EXPECT_NEAR(written.at(name).y, layout.points.at(name).y, 1e-6) << name;
    }
    // The catalog is read, not rewritten.
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), catalog);
}

// The reading opens each of its files once: the list, every sheet, the
// catalog (however many names it searches there).
TEST_F(SystemTest, EachFileIsOpenedOnce) {
    WriteLayout(folder_, test::TwoJunctionsOnGridAxes());
    test::FaultyFileSystem counted(files_);
    ASSERT_TRUE(
        std::holds_alternative<tsys::TraverseSystem>(tsys::ParseTraverseSystem(counted, kUtf8)));
    std::map<std::string, int> opens;
    for (const test::FaultyFileSystem::Call& call : counted.Log()) {
        if (call.kind == test::FileCall::Open) {
            ++opens[call.name];
        }
    }
    const std::map<std::string, int> once = {{"Obcat.txt", 1}, {"Thsys.txt", 1}, {"t1.txt", 1},
                                             {"t2.txt", 1},    {"t3.txt", 1},    {"t4.txt", 1},
                                             {"t5.txt", 1}};
    EXPECT_EQ(opens, once);
}

// t2 oriented at J on a control point K only 14 m away, in measured data:
// the layout of OneJunctionOnThreeControlPoints with K at (160, 310) and
// angles off by up to 15", lengths by up to 12 mm. A centimetre of J turns
// J->K by two minutes, so the position the junction's directions are taken
// from must be the one the means give back, not a repetition running away
// from it. GNU Gama's gama-local adjusts these data rigorously to J 149.9994
// 300.0001, P12 150.0060 150.0055, P31 149.9990 450.0035; the junction-point
// method stays within 2 cm of every point.
TEST_F(SystemTest, AJunctionOnANearControlPointSettlesWhereTheMeansGiveItBack) {
    SystemLayout layout = test::OneJunctionOnThreeControlPoints();
    layout.points["K"] = {160, 310};
    folder_.WriteBytes("Obcat.txt", test::CatalogOf(layout));
    folder_.WriteBytes("t1.txt", Sheet({"A0", "A1 269 59 52", "150.001", "P11 89 59 56", "150.002",
                                        "P12 270 0 4", "149.990", "J 179 59 45", "C0"}));
    folder_.WriteBytes("t2.txt", Sheet({"B0", "B1 180 0 10", "79.994", "P21 179 59 52", "70.012",
                                        "J 44 59 59", "K"}));
    folder_.WriteBytes("t3.txt", Sheet({"B0", "J 90 0 10", "149.999", "P31 180 0 4", "149.992",
                                        "C1 180 0 4", "C0"}));
    folder_.WriteBytes("Thsys.txt", "t1.txt\r\nt2.txt\r\nt3.txt\r\n");
    const tsys::TraverseSystem system = Read();
    const std::optional<tsys::JunctionSolution> solved = Solve();
    ASSERT_TRUE(solved.has_value());
    EXPECT_LE(solved->sweeps, 3);
    ASSERT_EQ(solved->newPoints.size(), system.newPoints.size());
    for (std::size_t i = 0; i < system.newPoints.size(); ++i) {
        const GridPoint truth = layout.points.at(system.newPoints[i]);
        EXPECT_NEAR(solved->newPoints[i].x, truth.x, 0.02) << system.newPoints[i];
        EXPECT_NEAR(solved->newPoints[i].y, truth.y, 0.02) << system.newPoints[i];
    }
}

// A system of one sheet is the single traverse: the same coordinates, and
// its listing is the compute's listing of the same sheet byte for byte.
TEST_F(SystemTest, OneSheetSystemIsTheTraverseOfTheCompute) {
    folder_.WriteBytes("Obcat.txt", TestExampleFixture("Obcat.normalised.txt"));
    folder_.WriteBytes("hod.txt", TestExampleFixture("Thdat.input.txt"));
    folder_.WriteBytes("Thsys.txt", "hod.txt\r\n");
    RunSystem();
    EXPECT_TRUE(window_.Boxes().empty());
    EXPECT_EQ(folder_.ReadBytes("Vemra_sys.txt"), TestExampleFixture("Vemra.txt"));
    const std::string listing = folder_.ReadBytes("Thlst_sys.txt");
    const std::string single = TestExampleFixture("Thlst.txt");
    ASSERT_GE(listing.size(), single.size());
    EXPECT_EQ(listing.substr(listing.size() - single.size()), single);
    // The sheet is read, never rewritten.
    EXPECT_EQ(folder_.ReadBytes("hod.txt"), TestExampleFixture("Thdat.input.txt"));
    EXPECT_FALSE(folder_.Contains("hod.bak"));
}

TEST_F(SystemTest, ToleranceFailuresAreVerdictsAsInTheCompute) {
    folder_.WriteBytes("Obcat.txt", TestExampleFixture("Obcat.normalised.txt"));
    folder_.WriteBytes("hod.txt", TestExampleFixture("Thdat.input.txt"));
    folder_.WriteBytes("Thsys.txt", "hod.txt\r\n");
    window_.SetText(ControlId::Edit26, "0.02");
    RunSystem();
    const std::vector<std::string> messages = {"Линии не в допуске !!!", "Линии не в допуске !!!"};
    EXPECT_EQ(window_.Informations(), messages);
    const std::string listing = folder_.ReadBytes("Thlst_sys.txt");
    const std::string single = TestExampleFixture("Thlst.tight.txt");
    EXPECT_EQ(listing.substr(listing.size() - single.size()), single);
    // The table of the traverses says it before the listing: the values of
    // the correction section (fb -24.2", 20" x 3, f(abs) 0.030 m, 1 : 21809).
    const std::vector<std::string> lines = LoadLines(files_, "Thlst_sys.txt");
    ASSERT_GT(lines.size(), 4u);
    EXPECT_EQ(lines[4],
              "   1 hod.txt                9    654.267     -24.2       60.0      0.030    21809  "
              "линии не в допуске");
}

// The list and the sheets in whatever the surveyor's editor saved: the list
// with a byte-order mark, one sheet in the system's code page (the junction
// "Уз" in Windows-1251), the others in UTF-8; the junction is one point.
TEST_F(SystemTest, ListAndSheetsInTheCodePageOrWithAMark) {
    SystemLayout layout = test::OneJunctionOnGridAxes();
    layout.points["Уз"] = layout.points.at("J");
    for (auto& [sheet, names] : layout.sheets) {
        std::ranges::replace(names, std::string("J"), std::string("Уз"));
    }
    WriteLayout(folder_, layout);
    folder_.WriteBytes("Thsys.txt", "\xEF\xBB\xBFt1.txt\r\n\r\nt2.txt\r\nt3.txt\r\n");
    std::string t1 = folder_.ReadBytes("t1.txt");
    t1.replace(t1.find("Уз"), std::string("Уз").size(), "\xD3\xE7");
    folder_.WriteBytes("t1.txt", t1);
    MenuItem6Click(window_, files_, "CP1251");
    ASSERT_TRUE(window_.Boxes().empty()) << window_.Informations().front();
    const std::map<std::string, GridPoint> written = WrittenPoints();
    ASSERT_TRUE(written.contains("Уз"));
    EXPECT_NEAR(written.at("Уз").x, 150.0, 1e-6);
    EXPECT_NEAR(written.at("Уз").y, 300.0, 1e-6);
    EXPECT_EQ(folder_.ReadBytes("t1.txt"), t1) << "the sheet is read, never rewritten";
}

// One traverse's row of a junction table as worked by hand: the junction
// bearing to a tenth of a second, n, J to the millimetre, [S].
struct EstimateRow {
    double bearing;
    int n;
    double x, y, length;
};

void ExpectEstimates(const tsys::JunctionValue& junction, std::span<const EstimateRow> rows) {
    ASSERT_EQ(junction.estimates.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const tsys::JunctionEstimate& e = junction.estimates[i];
        EXPECT_EQ(e.traverse, i);
        EXPECT_NEAR(std::remainder(e.bearing - rows[i].bearing, 360.0), 0.0, 0.05 / 3600.0) << i;
        EXPECT_EQ(e.angleCount, rows[i].n) << i;
        EXPECT_NEAR(e.position.x, rows[i].x, 0.0005) << i;
        EXPECT_NEAR(e.position.y, rows[i].y, 0.0005) << i;
        EXPECT_NEAR(e.length, rows[i].length, 1e-9) << i;
    }
}

// A worked example of one junction J met by three traverses from the
// control points A, B and C, each closing at J on the junction direction
// J->K, in the form of the survey courses' exercise (the junction table of
// "уравнивание системы ходов с одной узловой точкой"). No published example
// with its full data was at hand, so the example was built and worked by
// hand: the measured angles are those of the points below off by a few
// seconds, the lengths off by a few millimetres; the values were worked by
// the method's formulas in tests/system/worked_example.py, independently of
// the program.
//   traverse  junction bearing  n   X of J     Y of J     [S]
//   t1.txt    73 45 42.0        4   5980.592   3760.267   795.336
//   t2.txt    73 45 26.8        3   5980.601   3760.256   652.249
//   t3.txt    73 45 42.8        4   5980.602   3760.238   719.804
//   mean      73 45 36.2            5980.599   3760.253
// and after the link adjustment of each traverse: 1 5890.113 3210.455,
// 2 5920.327 3480.763, 3 5720.400 3980.324, 4 6420.243 3930.108,
// 5 6180.445 3850.662; angular misclosures 5.8", -9.3", 6.6".
TEST_F(SystemTest, WorkedExampleOfOneJunction) {
    folder_.WriteBytes("Obcat.txt",
                       "     7\r\n"
                       "      A0 6210.400 3150.200 100.000\r\n"
                       "       A 6000.000 3000.000 100.000\r\n"
                       "      B0 5200.000 4700.100 100.000\r\n"
                       "       B 5500.300 4200.700 100.000\r\n"
                       "      C0 6900.000 4600.000 100.000\r\n"
                       "       C 6600.500 4100.200 100.000\r\n"
                       "       K 6400.000 5200.000 100.000\r\n");
    folder_.WriteBytes("t1.txt", Sheet({"A0", "A 82 2 56", "237.421", "1 146 3 9", "271.995",
                                        "2 174 12 32", "285.920", "J 175 55 45", "K"}));
    folder_.WriteBytes("t2.txt", Sheet({"B0", "B 193 56 39", "311.464", "3 184 48 40", "340.785",
                                        "J 293 58 58", "K"}));
    folder_.WriteBytes("t3.txt", Sheet({"C0", "C 164 16 17", "247.841", "4 154 59 34", "252.617",
                                        "5 186 0 42", "219.346", "J 49 25 4", "K"}));
    folder_.WriteBytes("Thsys.txt", "t1.txt\r\nt2.txt\r\nt3.txt\r\n");

    const tsys::TraverseSystem system = Read();
    auto solved = tsys::SolveByJunctions(system);
    ASSERT_TRUE(std::holds_alternative<tsys::JunctionSolution>(solved));
    const tsys::JunctionSolution& solution = std::get<tsys::JunctionSolution>(solved);
    ASSERT_EQ(solution.junctions.size(), 1u);
    const tsys::JunctionValue& j = solution.junctions[0];
    EXPECT_EQ(j.reference, "K");
    const auto seconds = [](int d, int m, double s) { return d + m / 60.0 + s / 3600.0; };
    constexpr double kTenth = 0.05 / 3600.0;
    constexpr double kMillimetre = 0.0005;
    EXPECT_NEAR(j.bearing, seconds(73, 45, 36.2), kTenth);
    EXPECT_NEAR(j.position.x, 5980.599, kMillimetre);
    EXPECT_NEAR(j.position.y, 3760.253, kMillimetre);
    const EstimateRow rows[] = {{seconds(73, 45, 42.0), 4, 5980.592, 3760.267, 795.336},
                                {seconds(73, 45, 26.8), 3, 5980.601, 3760.256, 652.249},
                                {seconds(73, 45, 42.8), 4, 5980.602, 3760.238, 719.804}};
    ExpectEstimates(j, rows);
    const double misclosures[] = {5.8, -9.3, 6.6};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(solution.traverses[i].angularMisclosure * 3600.0, misclosures[i], 0.05);
    }

    RunSystem();
    EXPECT_TRUE(window_.Boxes().empty());
    EXPECT_EQ(folder_.ReadBytes("Vemra_sys.txt"),
              "         6\r\n"
              "       1      5890.113      3210.455     0.000\r\n"
              "       2      5920.327      3480.763     0.000\r\n"
              "       J      5980.599      3760.253     0.000\r\n"
              "       3      5720.400      3980.324     0.000\r\n"
              "       4      6420.243      3930.108     0.000\r\n"
              "       5      6180.445      3850.662     0.000\r\n");
    const std::vector<std::string> lines = LoadLines(files_, "Thlst_sys.txt");
    const std::vector<std::string> table(lines.begin(), lines.begin() + 14);
    // The table of the traverses first (worked_example.py, "table"): n,
    // [S], fb against 20" x Sqrt(n), f(abs) of the correction section cut
    // to millimetres, 1 : N, the verdict.
    const std::vector<std::string> expected = {
        "Система ходов Thsys.txt: уравнивание по способу узловых точек",
        "Ходов: 3, узловых точек: 1, приближений: 1",
        "",
        " Ход Лист                   n     [S], м   fb, сек  доп., сек  f(abs), м    1 : N  Вывод",
        "   1 t1.txt                 4    795.336       5.8       40.0      0.015    53022  в "
        "допуске",
        "   2 t2.txt                 3    652.249      -9.3       34.6      0.003   217416  в "
        "допуске",
        "   3 t3.txt                 4    719.804       6.6       40.0      0.015    47987  в "
        "допуске",
        "",
        "Узловая точка \"J\", направление узла на \"K\"",
        " Лист                ДирУ(ГГММСС)   n   вес 1/n        X, м          Y, м     [S], м  "
        "1000/[S]",
        " t1.txt                73 45 42.0   4  0.250000      5980.592      3760.267    795.336  "
        "1.257330",
        " t2.txt                73 45 26.8   3  0.333333      5980.601      3760.256    652.249  "
        "1.533157",
        " t3.txt                73 45 42.8   4  0.250000      5980.602      3760.238    719.804  "
        "1.389267",
        " Среднее               73 45 36.2                    5980.599      3760.253",
    };
    EXPECT_EQ(table, expected);
}

// The second worked example: two junctions J1 and J2 joined by the traverse
// t3 (J1-M1-J2), each met by two more traverses from control points; at each
// junction every traverse aims at the neighbouring station of another, so
// the junction directions come through the other sheets' angles, and t3 is
// walked backwards from J2 for J1's estimate. The angles are those of the
// grid layout off by a few seconds, the lengths off by a few millimetres;
// the values were worked in tests/system/worked_example.py (its second part,
// the same successive approximation by hand): 3 sweeps; J1 180 00 02.6,
// X 0.0024, Y -0.0017; J2 90 00 09.9, X 0.0026, Y 299.9971.
TEST_F(SystemTest, WorkedExampleOfTwoJunctions) {
    folder_.WriteBytes("Obcat.txt", test::CatalogOf(test::TwoJunctionsOnGridAxes()));
    folder_.WriteBytes("t1.txt", Sheet({"A0", "A1 180 0 7", "150.004", "P 179 59 56", "149.993",
                                        "J1 270 0 3", "Q"}));
    folder_.WriteBytes("t2.txt", Sheet({"B0", "B1 179 59 54", "149.996", "Q 180 0 5", "150.008",
                                        "J1 269 59 58", "M1"}));
    folder_.WriteBytes("t3.txt", Sheet({"P", "J1 180 0 4", "150.005", "M1 179 59 57", "149.994",
                                        "J2 180 0 6", "R1"}));
    folder_.WriteBytes("t4.txt", Sheet({"C0", "C1 180 0 5", "150.007", "R1 180 0 2", "150.002",
                                        "J2 269 59 53", "S1"}));
    folder_.WriteBytes("t5.txt", Sheet({"D0", "D1 179 59 57", "149.991", "S1 180 0 4", "150.006",
                                        "J2 270 0 5", "M1"}));
    folder_.WriteBytes("Thsys.txt", "t1.txt\r\nt2.txt\r\nt3.txt\r\nt4.txt\r\nt5.txt\r\n");

    const tsys::TraverseSystem system = Read();
    auto solved = tsys::SolveByJunctions(system);
    ASSERT_TRUE(std::holds_alternative<tsys::JunctionSolution>(solved));
    const tsys::JunctionSolution& solution = std::get<tsys::JunctionSolution>(solved);
    EXPECT_EQ(solution.sweeps, 3);
    ASSERT_EQ(solution.junctions.size(), 2u);
    EXPECT_EQ(solution.junctions[0].reference, "Q");
    EXPECT_EQ(solution.junctions[1].reference, "R1");
    constexpr double kTenth = 0.05 / 3600.0;
    EXPECT_NEAR(solution.junctions[0].bearing, 180.0 + 2.6 / 3600.0, kTenth);
    EXPECT_NEAR(solution.junctions[0].position.x, 0.0024, 0.00006);
    EXPECT_NEAR(solution.junctions[0].position.y, -0.0017, 0.00006);
    EXPECT_NEAR(solution.junctions[1].bearing, 90.0 + 9.9 / 3600.0, kTenth);
    EXPECT_NEAR(solution.junctions[1].position.x, 0.0026, 0.00006);
    EXPECT_NEAR(solution.junctions[1].position.y, 299.9971, 0.00006);
    const double misclosures[] = {3.4, -6.6, -3.3, 1.1, 2.1};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(solution.traverses[i].angularMisclosure * 3600.0, misclosures[i], 0.05) << i;
    }

    // Bounded below the three sweeps it needs, the approximation is refused
    // with the pointer to the rigorous adjustment.
    auto bounded = tsys::SolveByJunctions(system, 2);
    ASSERT_TRUE(std::holds_alternative<tsys::SystemRefusal>(bounded));
    EXPECT_EQ(
        std::get<tsys::SystemRefusal>(bounded).message,
        "Система ходов: последовательные приближения по способу узловых точек не сошлись, шагов: "
        "2; уравняйте систему строго: «Система ходов: строгое уравнивание (МНК)»");

    RunSystem();
    EXPECT_TRUE(window_.Boxes().empty());
    EXPECT_EQ(folder_.ReadBytes("Vemra_sys.txt"),
              "         7\r\n"
              "       P        -0.001      -149.995     0.000\r\n"
              "      J1         0.002        -0.002     0.000\r\n"
              "       Q      -150.005        -0.003     0.000\r\n"
              "      M1         0.002       150.003     0.000\r\n"
              "      J2         0.003       299.997     0.000\r\n"
              "      R1         0.001       449.996     0.000\r\n"
              "      S1       150.009       300.000     0.000\r\n");
}

// The third worked example (tests/system/worked_example.py, its third
// part): the junction of OneJunctionMeasured with t2 oriented at J on the
// control point C0. The junction direction J->P21 is t1's orientation and
// t2's own last leg; t2 gives it through its two angles before J, t3
// through its three angles and t1's angle at J:
//   traverse  junction bearing  n   X of J    Y of J    [S]
//   t1.txt     0 00 19.0        4   149.999   299.996   450.000
//   t2.txt   359 59 45.0        2   149.992   299.996   150.008
//   t3.txt     0 00 14.0        3   149.998   299.988   300.012
//   mean       0 00 01.8            149.9951  299.9939
// and after the link adjustment of each traverse: P11 -0.009 150.009,
// P12 149.989 150.005, P21 219.994 299.995, P31 149.995 449.991; angular
// misclosures 17.2", -16.8", -12.2".
TEST_F(SystemTest, WorkedExampleOfAJunctionOnAStationAndAControlPoint) {
    for (auto [name, bytes] : test::OneJunctionMeasured()) {
        if (name == "t2.txt") {
            bytes.replace(bytes.rfind("P31"), 3, "C0");
        }
        folder_.WriteBytes(name, bytes);
    }
    const std::optional<tsys::JunctionSolution> solved = Solve();
    ASSERT_TRUE(solved.has_value());
    const tsys::JunctionSolution& solution = *solved;
    ASSERT_EQ(solution.junctions.size(), 1u);
    const tsys::JunctionValue& j = solution.junctions[0];
    EXPECT_EQ(j.reference, "P21");
    const auto seconds = [](double s) { return std::remainder(s / 3600.0, 360.0); };
    constexpr double kTenth = 0.05 / 3600.0;
    EXPECT_NEAR(std::remainder(j.bearing, 360.0), seconds(1.8), kTenth);
    EXPECT_NEAR(j.position.x, 149.9951, 0.00006);
    EXPECT_NEAR(j.position.y, 299.9939, 0.00006);
    const EstimateRow rows[] = {{seconds(19.0), 4, 149.999, 299.996, 450.000},
                                {seconds(-15.0), 2, 149.992, 299.996, 150.008},
                                {seconds(14.0), 3, 149.998, 299.988, 300.012}};
    ExpectEstimates(j, rows);
    const double misclosures[] = {17.2, -16.8, -12.2};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(solution.traverses[i].angularMisclosure * 3600.0, misclosures[i], 0.05) << i;
    }

    RunSystem();
    EXPECT_TRUE(window_.Boxes().empty());
    EXPECT_EQ(folder_.ReadBytes("Vemra_sys.txt"),
              "         5\r\n"
              "     P11        -0.009       150.009     0.000\r\n"
              "     P12       149.989       150.005     0.000\r\n"
              "       J       149.995       299.994     0.000\r\n"
              "     P21       219.994       299.995     0.000\r\n"
              "     P31       149.995       449.991     0.000\r\n");
    const std::vector<std::string> lines = LoadLines(files_, "Thlst_sys.txt");
    // After the head, the table of the three traverses and a blank line.
    ASSERT_GT(lines.size(), 9u);
    EXPECT_EQ(lines[8], "Узловая точка \"J\", направление узла на \"P21\"");
}

// The refusals: each with its message, and nothing written.
struct RefusalCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // beside a grid-axes catalog
    std::string message;
};

class SystemRefusalTest : public SystemTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SystemRefusalTest, RefusesAndWritesNothing) {
    const SystemLayout layout = test::OneJunctionOnGridAxes();
    folder_.WriteBytes("Obcat.txt", test::CatalogOf(layout));
    for (const auto& [name, bytes] : GetParam().files) {
        folder_.WriteBytes(name, bytes);
    }
    const std::vector<std::string> before = folder_.Names();
    RunSystem();
    ASSERT_EQ(window_.Boxes().size(), 1u);
    EXPECT_EQ(window_.Boxes()[0].text, GetParam().message);
    EXPECT_EQ(folder_.Names(), before);
    for (const auto& [name, bytes] : GetParam().files) {
        EXPECT_EQ(folder_.ReadBytes(name), bytes) << name;
    }
}

const std::string kT1 =
    test::SheetOf(test::OneJunctionOnGridAxes(), {"A0", "A1", "P11", "P12", "J", "P21"});
const std::string kT2 =
    test::SheetOf(test::OneJunctionOnGridAxes(), {"B0", "B1", "P21", "J", "P31"});
const std::string kT3 =
    test::SheetOf(test::OneJunctionOnGridAxes(), {"P12", "J", "P31", "C1", "C0"});

const RefusalCase kRefusals[] = {
    {"no list", {}, "В каталоге нет файла Thsys.txt"},
    {"an empty list",
     {{"Thsys.txt", "\r\n  \r\n"}},
     "Система ходов: в файле Thsys.txt не назван ни один лист"},
    {"a parent folder",
     {{"Thsys.txt", "../t1.txt\r\n"}},
     "Система ходов: Thsys.txt, строка 1: \"../t1.txt\" - не имя файла рабочей папки"},
    {"an absolute path",
     {{"Thsys.txt", "\r\n/etc/passwd\r\n"}},
     "Система ходов: Thsys.txt, строка 2: \"/etc/passwd\" - не имя файла рабочей папки"},
    {"a drive",
     {{"Thsys.txt", "C:t1.txt\r\n"}},
     "Система ходов: Thsys.txt, строка 1: \"C:t1.txt\" - не имя файла рабочей папки"},
    {"a backslash",
     {{"Thsys.txt", "sub\\t1.txt\r\n"}},
     "Система ходов: Thsys.txt, строка 1: \"sub\\t1.txt\" - не имя файла рабочей папки"},
    {"an output of the system",
     {{"Thsys.txt", "Vemra_sys.txt\r\n"}, {"Vemra_sys.txt", kT1}},
     "Система ходов: Thsys.txt, строка 1: \"Vemra_sys.txt\" - не лист хода, а файл системы ходов"},
    {"the system's heights listing",
     {{"Thsys.txt", "Thlst_sys_vys.txt\r\n"}, {"Thlst_sys_vys.txt", kT1}},
     "Система ходов: Thsys.txt, строка 1: \"Thlst_sys_vys.txt\" - не лист хода, а файл системы "
     "ходов"},
    {"a missing sheet",
     {{"Thsys.txt", "t1.txt\r\n"}},
     "Система ходов: Thsys.txt, строка 1: нет файла \"t1.txt\""},
    // A name is quoted at most 60 characters long, cut between letters.
    {"a line of 4 MB",
     {{"Thsys.txt", std::string(4 << 20, 'a') + "\r\n"}},
     "Система ходов: Thsys.txt, строка 1: нет файла \"" + std::string(60, 'a') + "…\""},
    {"a line of 4 MB in letters of two bytes",
     {{"Thsys.txt",
       [] {
           std::string line;
           for (int letter = 0; letter < (2 << 20); ++letter) {
               line += "п";
           }
           return "/" + line + "\r\n";
       }()}},
     [] {
         std::string shown = "Система ходов: Thsys.txt, строка 1: \"/";
         for (int letter = 0; letter < 59; ++letter) {
             shown += "п";
         }
         return shown + "…\" - не имя файла рабочей папки";
     }()},
    {"a sheet named twice",
     {{"Thsys.txt", "t1.txt\r\nt1.txt\r\n"}, {"t1.txt", kT1}},
     "Система ходов: Thsys.txt, строка 2: лист \"t1.txt\" уже назван в строке 1"},
    {"a malformed sheet",
     {{"Thsys.txt", "t.txt\r\n"}, {"t.txt", Sheet({"A0", "A1 0 0 0", "abc", "J 0 0 0", "P21"})}},
     "Система ходов: лист \"t.txt\", строка 3: Invalid input"},
    {"a sheet of one station",
     {{"Thsys.txt", "t.txt\r\n"}, {"t.txt", Sheet({"A0", "A1 0 0 0", "A0"})}},
     "Система ходов: лист \"t.txt\": в ходе меньше двух станций"},
    {"a junction met once",
     {{"Thsys.txt", "t1.txt\r\n"}, {"t1.txt", kT1}},
     "Система ходов: конец хода \"J\" (лист \"t1.txt\") не пункт каталога и не узловая точка: его "
     "не встречает другой ход"},
    {"a new point in two sheets",
     {{"Thsys.txt", "t1.txt\r\nt2.txt\r\nt3.txt\r\nt4.txt\r\n"},
      {"t1.txt", kT1},
      {"t2.txt", kT2},
      {"t3.txt", kT3},
      {"t4.txt", Sheet({"C0", "C1 90 0 0", "10", "P11 90 0 0", "10", "B1 0 0 0", "B0"})}},
     "Система ходов: имя \"P11\" дано двум разным точкам: в листе \"t1.txt\" и в листе \"t4.txt\""},
    {"a new point named as a control point",
     {{"Thsys.txt", "t.txt\r\n"},
      {"t.txt", Sheet({"A0", "A1 90 0 0", "10", "B1 90 0 0", "10", "C1 0 0 0", "C0"})}},
     "Система ходов: имя \"B1\" дано двум разным точкам: в листе \"t.txt\" и в каталоге Obcat.txt"},
    {"a leg in two sheets, the other way round",
     {{"Thsys.txt", "a.txt\r\nb.txt\r\n"},
      {"a.txt", Sheet({"A0", "A1 90 0 0", "10", "C1 0 0 0", "C0"})},
      {"b.txt", Sheet({"B0", "C1 10 0 0", "12", "A1 0 0 0", "B1"})}},
     "Система ходов: линия \"A1\" - \"C1\" дана в двух листах: \"a.txt\" и \"b.txt\""},
    {"an angle in two sheets",
     {{"Thsys.txt", "a.txt\r\nb.txt\r\n"},
      {"a.txt", Sheet({"A0", "A1 90 0 0", "10", "X 90 0 0", "10", "J 0 0 0", "Y"})},
      {"b.txt", Sheet({"B0", "B1 270 0 0", "10", "Y 90 0 0", "10", "J 0 0 0", "X"})}},
     "Система ходов: угол на станции \"J\" между \"X\" и \"Y\" дан в двух листах: \"a.txt\" и "
     "\"b.txt\""},
    {"an orientation point missing at a control end",
     {{"Thsys.txt", "a.txt\r\n"}, {"a.txt", Sheet({"Z0", "A1 90 0 0", "10", "C1 0 0 0", "C0"})}},
     "Система ходов: ориентирный пункт \"Z0\" у пункта \"A1\" (лист \"a.txt\") в каталоге не "
     "найден"},
    {"an orientation point that nothing determines",
     {{"Thsys.txt", "t1.txt\r\nt2.txt\r\n"},
      {"t1.txt", Sheet({"A0", "A1 90 0 0", "10", "J 0 0 0", "FAR"})},
      {"t2.txt", kT2}},
     "Система ходов: пункт \"FAR\" (лист \"t1.txt\") не определяется: его нет в каталоге, и ни в "
     "одном листе он не станция"},
    {"a part without control points",
     {{"Thsys.txt", "u.txt\r\nv.txt\r\n"},
      {"u.txt", Sheet({"K2", "K1 90 0 0", "10", "K2 0 0 0", "K1"})},
      {"v.txt", Sheet({"K1", "K2 90 0 0", "12", "U 90 0 0", "10", "K1 0 0 0", "U"})}},
     "Система ходов: ходы листов \"u.txt\", \"v.txt\" не примыкают ни к одному пункту каталога: "
     "их точки не определяются"},
    // A catalog record the normalisation cannot read: named by its line, as
    // a sheet's is (the grid-axes catalog holds a header and six records).
    {"a catalog number nan",
     {{"Thsys.txt", "t1.txt\r\nt2.txt\r\nt3.txt\r\n"},
      {"t1.txt", kT1},
      {"t2.txt", kT2},
      {"t3.txt", kT3},
      {"Obcat.txt", test::CatalogOf(test::OneJunctionOnGridAxes()) + "      X1 nan 0 0\r\n"}},
     "Система ходов: Файл Obcat.txt, строка 8: \"nan\" - не число (запись каталога: имя, X, Y, "
     "H)"},
    {"a catalog number beyond range",
     {{"Thsys.txt", "t1.txt\r\nt2.txt\r\nt3.txt\r\n"},
      {"t1.txt", kT1},
      {"t2.txt", kT2},
      {"t3.txt", kT3},
      {"Obcat.txt",
       "     7\r\n  X1 1 1e400 0\r\n" + test::CatalogOf(test::OneJunctionOnGridAxes()).substr(8)}},
     "Система ходов: Файл Obcat.txt, строка 2: \"1e400\" - не число (запись каталога: имя, X, Y, "
     "H)"},
    {"a catalog number with a letter",
     {{"Thsys.txt", "t1.txt\r\nt2.txt\r\nt3.txt\r\n"},
      {"t1.txt", kT1},
      {"t2.txt", kT2},
      {"t3.txt", kT3},
      {"Obcat.txt", test::CatalogOf(test::OneJunctionOnGridAxes()) +
                        "\r\n  X1 607558.553x 2254100.000 100.000\r\n"}},
     "Система ходов: Файл Obcat.txt, строка 9: \"607558.553x\" - не число (запись каталога: имя, "
     "X, Y, H)"},
    {"a catalog record without H",
     {{"Thsys.txt", "t1.txt\r\nt2.txt\r\nt3.txt\r\n"},
      {"t1.txt", kT1},
      {"t2.txt", kT2},
      {"t3.txt", kT3},
      {"Obcat.txt",
       test::CatalogOf(test::OneJunctionOnGridAxes()) + "  X1 607558.553 2254100.000\r\n"}},
     "Система ходов: Файл Obcat.txt, строка 8: \"X1\" - не число (запись каталога: имя, X, Y, H)"},
    {"a catalog record of two words",
     {{"Thsys.txt", "t1.txt\r\nt2.txt\r\nt3.txt\r\n"},
      {"t1.txt", kT1},
      {"t2.txt", kT2},
      {"t3.txt", kT3},
      {"Obcat.txt", test::CatalogOf(test::OneJunctionOnGridAxes()) + "X1 607558.553\r\n"}},
     "Система ходов: Файл Obcat.txt, строка 8: меньше трёх чисел (запись каталога: имя, X, Y, H)"},
    {"a junction orientation tied to no other angle",
     {{"Thsys.txt", "t1.txt\r\nt2.txt\r\n"},
      {"t1.txt",
       Sheet({"A0", "A1 90 0 0", "10", "W 90 0 0", "10", "X 90 0 0", "10", "J 0 0 0", "B0"})},
      {"t2.txt", Sheet({"B0", "B1 90 0 0", "10", "Y 90 0 0", "10", "J 0 0 0", "W"})}},
     "Система ходов: в узловой точке \"J\" направление на \"W\" (лист \"t2.txt\") не приводится к "
     "направлению узла на \"B0\": его не связывает с ним ни один угол других листов"},
    // t1 and t2 aim at control points, tied to one another through J's
    // position; t3 aims at P11, which no angle at J ties to them.
    {"a junction orientation on a new point beside orientations on control points",
     {{"Thsys.txt", "t1.txt\r\nt2.txt\r\nt3.txt\r\n"},
      {"t1.txt",
       test::SheetOf(test::OneJunctionOnGridAxes(), {"A0", "A1", "P11", "P12", "J", "C0"})},
      {"t2.txt", test::SheetOf(test::OneJunctionOnGridAxes(), {"B0", "B1", "P21", "J", "A0"})},
      {"t3.txt", test::SheetOf(test::OneJunctionOnGridAxes(), {"P11", "J", "P31", "C1", "C0"})}},
     "Система ходов: в узловой точке \"J\" направление на \"P11\" (лист \"t3.txt\") не приводится "
     "к направлению узла на \"C0\": его не связывает с ним ни один угол других листов"},
};

INSTANTIATE_TEST_SUITE_P(Table, SystemRefusalTest, ::testing::ValuesIn(kRefusals),
                         RowName<RefusalCase>);

// Where each refusal is, beside its text: the file at fault, the sheet and
// the line of the list or of the sheet.
struct RefusalPlace {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // beside a grid-axes catalog
    tsys::SystemRefusal::Kind kind;
    std::string sheet;
    std::size_t line;
};

class SystemRefusalPlaceTest : public SystemTest,
                               public ::testing::WithParamInterface<RefusalPlace> {};

TEST_P(SystemRefusalPlaceTest, NamesTheFileTheSheetAndTheLine) {
    folder_.WriteBytes("Obcat.txt", test::CatalogOf(test::OneJunctionOnGridAxes()));
    for (const auto& [name, bytes] : GetParam().files) {
        folder_.WriteBytes(name, bytes);
    }
    const auto read = tsys::ParseTraverseSystem(files_, kUtf8);
    ASSERT_TRUE(std::holds_alternative<tsys::SystemRefusal>(read));
    const tsys::SystemRefusal& refusal = std::get<tsys::SystemRefusal>(read);
    EXPECT_EQ(refusal.kind, GetParam().kind) << refusal.message;
    EXPECT_EQ(refusal.sheet, GetParam().sheet) << refusal.message;
    EXPECT_EQ(refusal.line, GetParam().line) << refusal.message;
}

using Kind = tsys::SystemRefusal::Kind;

const RefusalPlace kRefusalPlaces[] = {
    {"no list", {}, Kind::List, "", 0},
    {"a missing sheet", {{"Thsys.txt", "\r\nt1.txt\r\n"}}, Kind::List, "", 2},
    {"a sheet named twice",
     {{"Thsys.txt", "t1.txt\r\nt1.txt\r\n"}, {"t1.txt", kT1}},
     Kind::List,
     "",
     2},
    {"a malformed sheet",
     {{"Thsys.txt", "t.txt\r\n"}, {"t.txt", Sheet({"A0", "A1 0 0 0", "abc", "J 0 0 0", "P21"})}},
     Kind::Sheet,
     "t.txt",
     3},
    {"a sheet of one station",
     {{"Thsys.txt", "t.txt\r\n"}, {"t.txt", Sheet({"A0", "A1 0 0 0", "A0"})}},
     Kind::Sheet,
     "t.txt",
     0},
    {"a junction met once", {{"Thsys.txt", "t1.txt\r\n"}, {"t1.txt", kT1}}, Kind::System, "", 0},
};

INSTANTIATE_TEST_SUITE_P(Table, SystemRefusalPlaceTest, ::testing::ValuesIn(kRefusalPlaces),
                         RowName<RefusalPlace>);

}  // namespace
}  // namespace vemra
