#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "system/JunctionMethod.h"
#include "system/SystemAdjust.h"
#include "system/SystemAdjustSample.h"
#include "system/SystemNetwork.h"
#include "window/RecordingWindow.h"

namespace vemra {
namespace {

using tsys::SystemNetwork;
using tsys::SystemNetworkFailure;

constexpr adjust::AprioriAccuracy kTape{10.0, 5.0, 100.0};

// The true positions of the grid system's new points.
struct Truth {
    const char* name;
    double x, y;
};
constexpr Truth kTruth[] = {{"P1", 1100.0, 2000.0}, {"P2", 1200.0, 2000.0}, {"J", 1200.0, 2100.0},
                            {"P3", 1200.0, 2200.0}, {"P4", 1100.0, 2200.0}, {"P5", 1300.0, 2100.0}};

TEST(SystemNetworkTest, TheNetworkOfTheGridSystem) {
    const auto built = tsys::BuildSystemNetwork(test::GridSystem());
    ASSERT_TRUE(std::holds_alternative<SystemNetwork>(built));
    const SystemNetwork& s = std::get<SystemNetwork>(built);
    const adjust::Network& n = s.network;
    // Control points first, then the new points, in their orders.
    ASSERT_EQ(n.points.size(), 12u);
    const char* names[] = {"A", "B", "D", "C", "E", "F", "P1", "P2", "J", "P3", "P4", "P5"};
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(n.points[i].name, names[i]);
        EXPECT_EQ(n.points[i].fixed, i < 6);
    }
    // The approximate coordinates carried from the oriented ends are exact
    // for exact observations.
    for (std::size_t j = 0; j < 6; ++j) {
        EXPECT_NEAR(n.points[6 + j].position.x, kTruth[j].x, 1e-9) << kTruth[j].name;
        EXPECT_NEAR(n.points[6 + j].position.y, kTruth[j].y, 1e-9) << kTruth[j].name;
    }
    ASSERT_EQ(n.angles.size(), 11u);
    ASSERT_EQ(n.lengths.size(), 8u);
    // T2's first angle: at J (8) from P2 (7) to P3 (9); T3's last: at J from P5 to P3.
    EXPECT_EQ(s.traverses[1].firstAngle, 4u);
    EXPECT_EQ(n.angles[4].back, 7);
    EXPECT_EQ(n.angles[4].station, 8);
    EXPECT_EQ(n.angles[4].forward, 9);
    EXPECT_EQ(n.angles[10].back, 11);
    EXPECT_EQ(n.angles[10].station, 8);
    EXPECT_EQ(n.angles[10].forward, 9);
    EXPECT_NEAR(n.angles[10].radians, std::acos(0.0), 1e-15);
    EXPECT_EQ(s.traverses[2].firstLength, 6u);
    EXPECT_EQ(n.lengths[7].from, 11);
    EXPECT_EQ(n.lengths[7].to, 8);
}

// Carried backwards: a traverse whose start is oriented on a point no
// traverse reaches yet, run from its oriented end.
TEST(SystemNetworkTest, ATraverseIsCarriedFromWhicheverEndIsOriented) {
    tsys::TraverseSystem s = test::GridSystem();
    // T1 reversed: from P3 at J back to A at B, oriented at J on P3, which
    // only T2 reaches, after T3 gave J.
    MeasuredTraverse& t1 = s.traverses[0];
    t1.names = {"P3", "J", "P2", "P1", "B", "A"};
    t1.angles = {{180, 0, 0}, {90, 0, 0}, {180, 0, 0}, {270, 0, 0}};
    std::swap(s.traverses[0], s.traverses[2]);  // T3 first: it gives J
    s.newPoints = {"P5", "J", "P3", "P2", "P1", "P4"};
    const auto built = tsys::BuildSystemNetwork(s);
    ASSERT_TRUE(std::holds_alternative<SystemNetwork>(built));
    for (const adjust::NetworkPoint& p : std::get<SystemNetwork>(built).network.points) {
        for (const Truth& t : kTruth) {
            if (p.name == t.name) {
                EXPECT_NEAR(p.position.x, t.x, 1e-9) << t.name;
                EXPECT_NEAR(p.position.y, t.y, 1e-9) << t.name;
            }
        }
    }
}

TEST(SystemNetworkTest, SystemsWithoutANetworkAreRefused) {
    using Kind = SystemNetworkFailure::Kind;
    struct Case {
        const char* what;
        void (*change)(tsys::TraverseSystem&);
        Kind kind;
        const char* sheet;
        const char* point;
    };
    const Case cases[] = {
        {"a length short", [](tsys::TraverseSystem& s) { s.traverses[1].lengths.pop_back(); },
         Kind::Malformed, "T2.txt", ""},
        {"a name of no point", [](tsys::TraverseSystem& s) { s.traverses[2].names[2] = "Q"; },
         Kind::UnknownPoint, "T3.txt", "Q"},
        // T3 from a new point Y oriented on a new point X, into J oriented
        // on a new point Z: no end of it is known with its orientation.
        {"no end oriented",
         [](tsys::TraverseSystem& s) {
             s.traverses[2].names[0] = "X";
             s.traverses[2].names[1] = "Y";
             s.traverses[2].names.back() = "Z";
             s.control.resize(4);
             s.newPoints.insert(s.newPoints.end(), {"X", "Y", "Z"});
         },
         Kind::Undetermined, "", "P5"},
    };
    for (const Case& c : cases) {
        tsys::TraverseSystem s = test::GridSystem();
        c.change(s);
        const auto built = tsys::BuildSystemNetwork(s);
        ASSERT_TRUE(std::holds_alternative<SystemNetworkFailure>(built)) << c.what;
        const SystemNetworkFailure& f = std::get<SystemNetworkFailure>(built);
        EXPECT_EQ(f.kind, c.kind) << c.what;
        EXPECT_EQ(f.sheet, c.sheet) << c.what;
        EXPECT_EQ(f.point, c.point) << c.what;
    }
}

// A bent traverse of twelve new points with noisy angles and lengths, as the
// single traverse's adjustment reads it and as a system of one traverse.
struct OneTraverse {
    adjust::ControlledTraverse traverse;
    tsys::TraverseSystem system;
};

OneTraverse NoisyTraverse() {
    constexpr double kPi = std::numbers::pi;
    std::vector<GridPoint> path{{5200.0, 1700.0}, {5000.0, 2000.0}};
    double direction = 80.0 * kPi / 180.0;
    for (int k = 0; k < 13; ++k) {
        const double length = 70.0 + 20.0 * (k % 3);
        path.push_back({path.back().x + length * std::cos(direction),
                        path.back().y + length * std::sin(direction)});
        direction += (k % 4 == 0 ? 30.0 : -11.0) * kPi / 180.0;
    }
    path.push_back({path.back().x + 300.0, path.back().y + 250.0});
    std::mt19937 generator(29);
    std::normal_distribution<double> noise(0.0, 1.0);
    OneTraverse t;
    t.traverse.first = path[0];
    t.traverse.second = path[1];
    t.traverse.third = path[path.size() - 2];
    t.traverse.fourth = path.back();
    MeasuredTraverse sheet;
    sheet.sheet = "Thdat.txt";
    for (std::size_t i = 0; i < path.size(); ++i) {
        const bool control = i < 2 || i + 2 >= path.size();
        const std::string name = (control ? "K" : "N") + std::to_string(i);
        sheet.names.push_back(name);
        if (control) {
            t.system.control.push_back({name, path[i].x, path[i].y, 0.0});
        } else {
            t.system.newPoints.push_back(name);
        }
    }
    for (std::size_t k = 1; k + 1 < path.size(); ++k) {
        double angle = (std::atan2(path[k + 1].y - path[k].y, path[k + 1].x - path[k].x) -
                        std::atan2(path[k - 1].y - path[k].y, path[k - 1].x - path[k].x)) *
                       180.0 / kPi;
        while (angle < 0.0) {
            angle += 360.0;
        }
        // Whole degrees and minutes, seconds with a tenth, as a sheet has them.
        angle += 8.0 * noise(generator) / 3600.0;
        const double d = std::floor(angle), m = std::floor((angle - d) * 60.0);
        const DmsAngle measured{d, m, std::round(((angle - d) * 60.0 - m) * 600.0) / 10.0};
        t.traverse.measured.angles.push_back(measured);
        if (k + 2 < path.size()) {
            const double length = std::round(1000.0 * (std::hypot(path[k + 1].x - path[k].x,
                                                                  path[k + 1].y - path[k].y) +
                                                       0.01 * noise(generator))) /
                                  1000.0;
            t.traverse.measured.lengths.push_back(length);
        }
    }
    sheet.angles = t.traverse.measured.angles;
    sheet.lengths = t.traverse.measured.lengths;
    t.system.traverses.push_back(sheet);
    return t;
}

// One traverse through the system's path (its network, the coordinates
// carried from its start, the sparse normal equations) and through the
// traverse's (the approximate adjustment, the band): the same points to
// 0.01 mm, the same accuracies and residuals.
TEST(SystemNetworkTest, ASingleTraverseThroughTheSystemsPathIsTheTraverses) {
    const OneTraverse t = NoisyTraverse();
    const auto band = adjust::AdjustTraverse(
        t.traverse,
        adjust::TraverseNetwork(t.traverse, adjust::ApproximateCoordinates(t.traverse).points),
        kTape);
    const auto built = tsys::BuildSystemNetwork(t.system);
    ASSERT_TRUE(std::holds_alternative<SystemNetwork>(built));
    const auto sparse = adjust::AdjustNetwork(std::get<SystemNetwork>(built).network, kTape);
    ASSERT_TRUE(std::holds_alternative<adjust::AdjustmentResult>(band));
    ASSERT_TRUE(std::holds_alternative<adjust::AdjustmentResult>(sparse));
    const adjust::AdjustmentResult& b = std::get<adjust::AdjustmentResult>(band);
    const adjust::AdjustmentResult& s = std::get<adjust::AdjustmentResult>(sparse);
    ASSERT_EQ(s.points.size(), 12u);
    ASSERT_EQ(b.points.size(), 12u);
    for (std::size_t j = 0; j < b.points.size(); ++j) {
        EXPECT_NEAR(s.points[j].x, b.points[j].x, 1e-5) << j;
        EXPECT_NEAR(s.points[j].y, b.points[j].y, 1e-5) << j;
        EXPECT_NEAR(s.accuracy[j].position, b.accuracy[j].position, 1e-7) << j;
        EXPECT_NEAR(s.accuracy[j].semiMajor, b.accuracy[j].semiMajor, 1e-7) << j;
    }
    ASSERT_EQ(s.observations.size(), b.observations.size());
    for (std::size_t i = 0; i < b.observations.size(); ++i) {
        EXPECT_NEAR(s.observations[i].residual, b.observations[i].residual, 1e-3) << i;
        EXPECT_NEAR(s.observations[i].redundancy, b.observations[i].redundancy, 1e-6) << i;
    }
    EXPECT_NEAR(s.test.weightedSquares, b.test.weightedSquares, 1e-6);
    EXPECT_EQ(s.test.degreesOfFreedom, 3);
    EXPECT_EQ(s.weakestPoint, b.weakestPoint);
}

class SystemAdjustTest : public test::WorkingFolderTest {
  protected:
    bool Adjust(const tsys::TraverseSystem& system) {
        return tsys::WriteSystemAdjustment(window_, files_, system, kTape, 20.0);
    }
    RecordingWindow window_;
};

// A number field of a line: the words after the first `skip`.
double Field(const std::string& line, std::size_t word) {
    std::vector<std::string> words;
    std::string current;
    for (char c : line + ' ') {
        if (c == ' ') {
            if (!current.empty()) {
                words.push_back(current);
            }
            current.clear();
        } else {
            current += c;
        }
    }
    return std::strtod(words.at(word).c_str(), nullptr);
}

// The listing of the grid system checked against values worked by hand:
// the counts (11 angles, 8 lengths, 6 new points: f = 19 - 12 = 7), the
// lengths' sigmas (5 mm + 100 mm/km x 0.1 km = 15.0 mm), the adjusted points
// (the true ones, as the junction-point method gives them: dX, dY zero),
// zero residuals, and a chi-square test that fails low
// (v'Pv = 0 below the 2.5 % quantile of 7 degrees of freedom, 1.690).
TEST_F(SystemAdjustTest, TheGridSystemsListingByHand) {
    ASSERT_TRUE(Adjust(test::GridSystem()));
    const std::vector<std::string> lines =
        test::CrLfLines(folder_.ReadBytes(std::string(tsys::kSystemAdjustListingFile)));
    const std::string dashes(98, '-');
    ASSERT_GT(lines.size(), 60u);
    EXPECT_EQ(lines[0], tsys::kSystemAdjustListingTitle);
    EXPECT_EQ(lines[1], dashes);
    EXPECT_EQ(lines[2], "Ходов 3, узловых точек 1, новых точек 6; допуск угла mb = 20.0 сек.");
    EXPECT_EQ(lines[3], "Исходные пункты (неподвижны):");
    EXPECT_EQ(lines[4], "  исх" + std::string(9, ' ') + "A      1000.000      1900.000");
    EXPECT_EQ(lines[9], "  исх" + std::string(9, ' ') + "F      1400.000      2100.000");
    EXPECT_EQ(lines[10],
              "Априорные СКО: угла m(b) = 10.0 сек.;  линии m(S) = 5.0 мм + 100.0 мм/км (ppm)");
    EXPECT_EQ(lines[11],
              "Измерено углов 11, линий 8; неизвестных 12; число степеней свободы f = 7; "
              "итераций 1");
    EXPECT_EQ(lines[13], "");
    EXPECT_EQ(lines[14], "Ход 1 (T1.txt): поправки в измеренные углы");
    EXPECT_EQ(lines[16], "   Имя  |  ГГ ММ СС| v, сек.| m, сек.|   r  | v/m(v)|");
    // The angle at B: 90 degrees, v 0.0, m 10.0.
    EXPECT_EQ(lines[18].substr(0, 19), "       B   90  0  0");
    EXPECT_EQ(std::abs(Field(lines[18], 4)), 0.0);
    EXPECT_EQ(Field(lines[18], 5), 10.0);
    EXPECT_EQ(lines[22], dashes);
    EXPECT_EQ(lines[24], "Ход 1 (T1.txt): поправки в измеренные линии");
    // B - P1: 100.000 m, v 0.0, m 15.0 mm.
    EXPECT_EQ(lines[28].substr(0, 28), "       B       P1    100.000");
    EXPECT_EQ(std::abs(Field(lines[28], 3)), 0.0);
    EXPECT_EQ(Field(lines[28], 4), 15.0);
    EXPECT_EQ(lines[33], "Ход 2 (T2.txt): поправки в измеренные углы");
    // The last traverse's length into the junction, then the points.
    std::size_t points = 0;
    while (points < lines.size() && lines[points] != "Уравненные координаты и их точность") {
        ++points;
    }
    ASSERT_LT(points + 11, lines.size());
    EXPECT_EQ(lines[points - 3].substr(0, 28), "      P5        J    100.000");
    EXPECT_EQ(lines[points + 2],
              "   Имя  |     X, м     |     Y, м     | mX, мм| mY, мм|  M, мм|  a, мм|  b, мм|"
              "Аз(a),°| dX, мм| dY, мм|");
    for (std::size_t j = 0; j < 6; ++j) {
        const std::string& line = lines[points + 4 + j];
        std::string name = kTruth[j].name;
        name.resize(8, ' ');
        EXPECT_EQ(line.substr(0, 38), name + "       " + std::to_string(int(kTruth[j].x)) +
                                          ".000       " + std::to_string(int(kTruth[j].y)) + ".000")
            << line;
        // The junction-point method gives the true points too.
        EXPECT_EQ(std::abs(Field(line, 9)), 0.0) << line;
        EXPECT_EQ(std::abs(Field(line, 10)), 0.0) << line;
        EXPECT_EQ(line.ends_with("  узловая"), j == 2) << line;
    }
    EXPECT_EQ(lines[points + 12],
              "dX, dY - уравненные МНК минус уравненные по способу узловых "
              "точек (Thlst_sys.txt, Vemra_sys.txt)");
    const std::string* assessment = &lines[points + 14];
    EXPECT_EQ(assessment[0], "Оценка точности");
    EXPECT_EQ(assessment[2],
              "[pvv] = 0.000;  f = 7;  СКО единицы веса: априорная 1.000, апостериорная mu = "
              "0.000");
    EXPECT_EQ(assessment[3],
              "Тест хи-квадрат (95 %): 1.690 <= [pvv] = 0.000 <= 16.013 - НЕ ПРОЙДЕН");
    EXPECT_EQ(assessment[4], "  mu меньше 1: измерения лучше априорных СКО (СКО завышены)");
    EXPECT_TRUE(assessment[5].starts_with("Слабейшая точка: ")) << assessment[5];
    EXPECT_EQ(assessment[6],
              "Поиск грубых ошибок (v/m(v), критическое значение 3.29): не обнаружено");
    // The verdict of the global test, as a tolerance's.
    ASSERT_EQ(window_.Boxes().size(), 1u);
    EXPECT_EQ(window_.Boxes()[0].text, "Тест хи-квадрат не пройден !!!");
    EXPECT_EQ(window_.Lines(ControlId::Memo3).front(), lines[0]);
}

// "Vemra_sys_mnk.txt" by hand: the count in 10 columns, then every new point
// once in the layout of "Vemra.txt" (name 8, X 14:3, Y 14:3, H 10:3).
TEST_F(SystemAdjustTest, TheCoordinateFileHoldsEveryNewPointOnce) {
    ASSERT_TRUE(Adjust(test::GridSystem()));
    std::string expected = "         6\r\n";
    for (const Truth& t : kTruth) {
        std::string name = t.name;
        name.resize(8, ' ');
        expected += name + "      " + std::to_string(int(t.x)) + ".000      " +
                    std::to_string(int(t.y)) + ".000     0.000\r\n";
    }
    EXPECT_EQ(folder_.ReadBytes(std::string(tsys::kSystemAdjustCoordinateFile)), expected);
    EXPECT_TRUE(folder_.Contains(std::string(tsys::kSystemAdjustSketchFile)));
}

// A blunder of two minutes in the angle at P4 (one minute, 6 sigma, is
// not enough with its neighbours checking it: r = 0.26): data snooping names it, in
// the listing and in the verdict box.
TEST_F(SystemAdjustTest, DataSnoopingNamesTheBlunderedAngleAndItsTraverse) {
    ASSERT_TRUE(Adjust(test::GridSystem(120.0)));
    const std::string listing = folder_.ReadBytes(std::string(tsys::kSystemAdjustListingFile));
    EXPECT_NE(listing.find("вероятно ошибочно измерен угол в точке P4 (ход 2, T2.txt)"),
              std::string::npos);
    bool named = false;
    for (const auto& box : window_.Boxes()) {
        named = named || box.text ==
                             "Вероятна грубая ошибка измерения !!! Подозревается угол в "
                             "точке P4 (ход 2, T2.txt)";
    }
    EXPECT_TRUE(named);
}

// The worked example of one junction (tests/system/SystemTest.cpp): three
// traverses from A, B and C into J, each oriented at J on K.
tsys::TraverseSystem OneJunction() {
    tsys::TraverseSystem s;
    s.traverses = {
        {"t1.txt",
         {"A0", "A", "1", "2", "J", "K"},
         {{82, 2, 56}, {146, 3, 9}, {174, 12, 32}, {175, 55, 45}},
         {237.421, 271.995, 285.920}},
        {"t2.txt",
         {"B0", "B", "3", "J", "K"},
         {{193, 56, 39}, {184, 48, 40}, {293, 58, 58}},
         {311.464, 340.785}},
        {"t3.txt",
         {"C0", "C", "4", "5", "J", "K"},
         {{164, 16, 17}, {154, 59, 34}, {186, 0, 42}, {49, 25, 4}},
         {247.841, 252.617, 219.346}},
    };
    s.control = {{"A0", 6210.400, 3150.200, 0.0}, {"A", 6000.000, 3000.000, 0.0},
                 {"K", 6400.000, 5200.000, 0.0},  {"B0", 5200.000, 4700.100, 0.0},
                 {"B", 5500.300, 4200.700, 0.0},  {"C0", 6900.000, 4600.000, 0.0},
                 {"C", 6600.500, 4100.200, 0.0}};
    s.junctions = {"J"};
    s.newPoints = {"1", "2", "J", "3", "4", "5"};
    return s;
}

// The point lines of "Thlst_sys_mnk.txt", from the header on.
std::vector<std::string> PointLines(const std::vector<std::string>& lines) {
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != "Уравненные координаты и их точность") {
        ++at;
    }
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(at + 2, lines.size())),
            lines.begin() + static_cast<std::ptrdiff_t>(std::min(at + 14, lines.size()))};
}

// The differences rigorous minus junction-point method, in millimetres,
// against the worked example's third part (tests/system/worked_example.py:
// a least-squares adjustment of its own, by Gauss-Newton, beside the
// junction-point method's values), e.g. J 5980.6005 3760.2492 rigorous,
// 5980.5987 3760.2532 by the junction-point method: dX 1.8, dY -4.0 mm.
// When that method refuses the system (t2's end oriented on a new point that
// no angle of the other sheets ties to K), the columns are left out and a line
// says why, naming no file of that method, which then writes none.
TEST_F(SystemAdjustTest, DifferencesFromTheJunctionPointMethodByHand) {
    ASSERT_TRUE(Adjust(OneJunction()));
    const std::vector<std::string> points =
        PointLines(test::CrLfLines(folder_.ReadBytes(std::string(tsys::kSystemAdjustListingFile))));
    ASSERT_EQ(points.size(), 12u);
    EXPECT_TRUE(points[0].ends_with("|Аз(a),°| dX, мм| dY, мм|")) << points[0];
    const std::string expected[] = {
        "1              5890.115       3210.455", "2              5920.329       3480.761",
        "J              5980.601       3760.249", "3              5720.402       3980.323",
        "4              6420.245       3930.106", "5              6180.447       3850.658"};
    const char* differences[] = {"     1.6    -0.1",          "     1.6    -1.8",
                                 "     1.8    -4.0  узловая", "     1.3    -1.2",
                                 "     1.6    -1.5",          "     1.7    -3.1"};
    for (std::size_t j = 0; j < 6; ++j) {
        EXPECT_EQ(points[2 + j].substr(0, 38), expected[j]) << points[2 + j];
        EXPECT_TRUE(points[2 + j].ends_with(differences[j])) << points[2 + j];
    }
    EXPECT_EQ(points[10],
              "dX, dY - уравненные МНК минус уравненные по способу узловых точек "
              "(Thlst_sys.txt, Vemra_sys.txt)");

    tsys::TraverseSystem refused = OneJunction();
    // t2 aims at J on t1's station 1, two legs from J: no angle at J ties it.
    refused.traverses[1].names.back() = "1";
    refused.traverses[1].angles.back() = {120, 52, 40};
    ASSERT_FALSE(std::holds_alternative<tsys::JunctionSolution>(tsys::SolveByJunctions(refused)));
    ASSERT_TRUE(Adjust(refused));
    const std::vector<std::string> without =
        PointLines(test::CrLfLines(folder_.ReadBytes(std::string(tsys::kSystemAdjustListingFile))));
    ASSERT_EQ(without.size(), 12u);
    EXPECT_TRUE(without[0].ends_with("|Аз(a),°|")) << without[0];
    for (std::size_t j = 0; j < 6; ++j) {
        EXPECT_EQ(without[2 + j].substr(0, 8), expected[j].substr(0, 8)) << without[2 + j];
        // Name, X, Y and the six columns of the accuracy: 8 + 2 x 15 + 6 x 8.
        const std::string mark = j == 2 ? "  узловая" : "";
        EXPECT_EQ(without[2 + j].size(), 86 + mark.size()) << without[2 + j];
        EXPECT_TRUE(without[2 + j].ends_with(mark)) << without[2 + j];
    }
    EXPECT_TRUE(without[9].ends_with("по априорным СКО).")) << without[9];
    EXPECT_EQ(without[10],
              "Разностей со способом узловых точек нет: этим способом система не "
              "уравнивается:");
    EXPECT_EQ(without[11],
              "Система ходов: в узловой точке \"J\" направление на \"1\" (лист \"t2.txt\") не "
              "приводится к направлению узла на \"K\": его не связывает с ним ни один угол "
              "других листов");
    // That method wrote nothing, so the listing names none of its files.
    EXPECT_FALSE(folder_.Contains("Thlst_sys.txt"));
    EXPECT_EQ(folder_.ReadBytes(std::string(tsys::kSystemAdjustListingFile)).find("Thlst_sys.txt"),
              std::string::npos);
}

// The sketch read by real readers (Python's XML parser, librsvg) against the
// coordinate file and the listing beside it.
TEST_F(SystemAdjustTest, TheSketchIsReadByRealReaders) {
#ifndef VEMRA_SYSTEM_SKETCH_CHECK
    GTEST_SKIP() << "no Python and librsvg in this build";
#else
    ASSERT_TRUE(Adjust(test::GridSystem(120.0)));
    const test::ProgramResult run =
        test::RunProgram("/usr/bin/python3", folder_.Path(),
                         {VEMRA_SYSTEM_SKETCH_CHECK, folder_.Path().string(), "3"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
#endif
}

TEST_F(SystemAdjustTest, ARefusedSystemWritesNothing) {
    tsys::TraverseSystem s = test::GridSystem();
    s.traverses[1].lengths[1] = 0.0;
    EXPECT_FALSE(Adjust(s));
    ASSERT_EQ(window_.Boxes().size(), 1u);
    EXPECT_EQ(window_.Boxes()[0].text,
              "Строгое уравнивание системы невозможно: длина линии 2 хода T2.txt не больше нуля");
    for (std::string_view name : {tsys::kSystemAdjustListingFile, tsys::kSystemAdjustCoordinateFile,
                                  tsys::kSystemAdjustSketchFile}) {
        EXPECT_FALSE(folder_.Contains(std::string(name))) << name;
    }
}

}  // namespace
}  // namespace vemra
