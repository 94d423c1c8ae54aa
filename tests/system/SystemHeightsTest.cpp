// The heights of a system of traverses from "Thprv.txt": the junction
// method (`system`) and the least squares of all the legs at once
// (`system-adjust`), against heights worked by hand, the true heights of
// exact data and a dense least-squares solution written here.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "system/SystemAdjust.h"
#include "system/SystemBuilder.h"
#include "system/SystemCommand.h"
#include "window/RecordingWindow.h"

namespace vemra {
namespace {

using test::SystemLayout;

// A true height in whole millimetres for every point of a layout, from its
// position (the layouts' positions are whole metres).
std::map<std::string, long long> TrueHeightsMm(const SystemLayout& layout) {
    std::map<std::string, long long> heights;
    for (const auto& [name, p] : layout.points) {
        heights[name] = 100000 + std::llround(7.0 * p.x - 3.0 * p.y);
    }
    return heights;
}

std::string Metres(long long mm) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(mm) / 1000.0);
    return text;
}

// The catalog of the layout with its control points' true heights.
std::string CatalogWithHeights(const SystemLayout& layout,
                               const std::map<std::string, long long>& mm) {
    std::string text = std::to_string(layout.control.size()) + "\r\n";
    for (const std::string& name : layout.control) {
        const GridPoint p = layout.points.at(name);
        char line[96];
        std::snprintf(line, sizeof line, "%-8s %.3f %.3f %s\r\n", name.c_str(), p.x, p.y,
                      Metres(mm.at(name)).c_str());
        text += line;
    }
    return text;
}

// One leg of the sheet of height differences: forward and back in mm.
struct SheetLeg {
    std::string from, to;
    double length = 0.0;
    long long forward = 0, back = 0;
};

// Every leg of every traverse between its first and last station, measured
// both ways with `noise` (mm, whole) added to each value.
std::vector<SheetLeg> LegsOf(const SystemLayout& layout, const std::map<std::string, long long>& mm,
                             std::mt19937* noise) {
    std::vector<SheetLeg> legs;
    std::normal_distribution<double> error(0.0, 4.0);
    for (const auto& [sheet, names] : layout.sheets) {
        for (std::size_t s = 1; s + 2 < names.size(); ++s) {
            const GridPoint a = layout.points.at(names[s]);
            const GridPoint b = layout.points.at(names[s + 1]);
            const long long h = mm.at(names[s + 1]) - mm.at(names[s]);
            SheetLeg leg{names[s], names[s + 1], std::hypot(b.x - a.x, b.y - a.y), h, -h};
            if (noise) {
                leg.forward += std::llround(error(*noise));
                leg.back += std::llround(error(*noise));
            }
            legs.push_back(leg);
        }
    }
    return legs;
}

std::string HeightSheetOf(const std::vector<SheetLeg>& legs) {
    std::string text;
    for (const SheetLeg& leg : legs) {
        text +=
            leg.from + " " + leg.to + " " + Metres(leg.forward) + " " + Metres(leg.back) + "\r\n";
    }
    return text;
}

// The H column of a coordinate file in the layout of "Vemra.txt", by name.
std::map<std::string, double> HeightsIn(const std::string& bytes) {
    std::map<std::string, double> heights;
    const std::vector<std::string> lines = test::CrLfLines(bytes);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string name = lines[i].substr(0, 8);
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        heights[name] = std::stod(lines[i].substr(36));
    }
    return heights;
}

class SystemHeightsTest : public test::WorkingFolderTest {
  protected:
    void Write(const SystemLayout& layout, const std::map<std::string, long long>& mm,
               const std::vector<SheetLeg>& legs) {
        test::WriteLayout(folder_, layout);
        folder_.WriteBytes("Obcat.txt", CatalogWithHeights(layout, mm));
        folder_.WriteBytes("Thprv.txt", HeightSheetOf(legs));
    }
    RecordingWindow window_;
};

// One junction met by three lines, worked by hand. The lines' sums of h and
// their lengths: A1 (100.000) -> J 2.020 over 450 m, B1 (101.000) -> J
// 1.000 over 150 m, J -> C1 (102.000) 0.030 over 300 m; so J is 102.020,
// 102.000 and 101.970 with the weights 1/450, 1/150, 1/300 (2 : 6 : 3):
// H_J = (2 * 102.020 + 6 * 102.000 + 3 * 101.970) / 11 = 101.995455, the
// sum of the weights 12.222 1/km. Then each line between its ends, f_h
// shared out in proportion to the lengths:
//   A1-J: f_h = 2.020 - 1.995455 = 0.024545, -0.008182 a leg of 150 m:
//         P11 = 100.991818, P12 = 101.483636;
//   B1-J: f_h = 1.000 - 0.995455 = 0.004545; P21 = 101.300 - 0.004545 *
//         80 / 150 = 101.297576;
//   J-C1: f_h = 0.030 - 0.004545 = 0.025455; P31 = 101.995455 - 0.200 -
//         0.012727 = 101.782727.
TEST_F(SystemHeightsTest, TheJunctionMethodByHand) {
    // Off the grid's origin, so that no coordinate prints as "-0.000".
    SystemLayout layout = test::OneJunctionOnGridAxes();
    for (auto& [name, point] : layout.points) {
        point = {point.x + 1000.0, point.y + 2000.0};
    }
    test::WriteLayout(folder_, layout);
    folder_.WriteBytes("Thprv.txt",
                       "A1 P11 1.000 -1.000\r\nP11 P12 0.500\r\nP12 J 0.520 -0.520\r\n"
                       "B1 P21 0.300 -0.300\r\nJ P21 -0.700\r\n"
                       "J P31 -0.200 0.200\r\nP31 C1 0.230 -0.230\r\n");
    std::string catalog = "6\r\n";
    for (const auto& [name, h] : std::map<std::string, const char*>{{"A0", "90.000"},
                                                                    {"A1", "100.000"},
                                                                    {"B0", "90.000"},
                                                                    {"B1", "101.000"},
                                                                    {"C1", "102.000"},
                                                                    {"C0", "90.000"}}) {
        const GridPoint p = layout.points.at(name);
        char line[96];
        std::snprintf(line, sizeof line, "%s %.3f %.3f %s\r\n", name.c_str(), p.x, p.y, h);
        catalog += line;
    }
    folder_.WriteBytes("Obcat.txt", catalog);
    MenuItem6Click(window_, files_, "CP1251");

    EXPECT_EQ(folder_.ReadBytes("Vemra_sys.txt"),
              "         5\r\n"
              "     P11      1000.000      2150.000   100.992\r\n"
              "     P12      1150.000      2150.000   101.484\r\n"
              "       J      1150.000      2300.000   101.995\r\n"
              "     P21      1220.000      2300.000   101.298\r\n"
              "     P31      1150.000      2450.000   101.783\r\n");
    const std::vector<std::string> listing =
        test::CrLfLines(folder_.ReadBytes(kSystemHeightListingFile));
    ASSERT_GE(listing.size(), 6u);
    EXPECT_EQ(listing[0], "Узловые точки");
    EXPECT_EQ(listing[4], "       J   101.995      3       12.222");
    EXPECT_EQ(listing[7], "Высоты по ходу 1 (t1.txt): тригонометрическое нивелирование");
    // The compute's heights listing is not the system's.
    EXPECT_FALSE(folder_.Contains("Thlst_vys.txt"));
    // The plan listing is that of the system without heights.
    const std::string withHeights = folder_.ReadBytes("Thlst_sys.txt");
    folder_.WriteBytes("Thprv.txt", "");
    std::filesystem::remove(folder_.Path() / "Thprv.txt");
    MenuItem6Click(window_, files_, "CP1251");
    EXPECT_EQ(folder_.ReadBytes("Thlst_sys.txt"), withHeights);
}

// Exact heights give back the true heights of every new point, junctions
// included, through both methods.
TEST_F(SystemHeightsTest, ExactHeightsComeBackThroughBothMethods) {
    const SystemLayout layout = test::TwoJunctionsOnGridAxes();
    const std::map<std::string, long long> mm = TrueHeightsMm(layout);
    Write(layout, mm, LegsOf(layout, mm, nullptr));
    MenuItem6Click(window_, files_, "CP1251");
    MenuItem7Click(window_, files_, "CP1251");
    for (const char* file : {"Vemra_sys.txt", "Vemra_sys_mnk.txt"}) {
        const std::map<std::string, double> heights = HeightsIn(folder_.ReadBytes(file));
        ASSERT_EQ(heights.size(), 7u) << file;
        for (const auto& [name, h] : heights) {
            EXPECT_NEAR(h, static_cast<double>(mm.at(name)) / 1000.0, 1e-9) << file << " " << name;
        }
    }
}

// The least squares of noisy h against a dense solution of the normal
// equations, inverted whole by Gauss-Jordan: the heights in the coordinate
// file and the listing, sigma0 and every mH.
struct Dense {
    std::map<std::string, double> heights, mH;
    double sigma0 = 0.0;
};

Dense DenseAdjustment(const std::vector<SheetLeg>& legs, const std::map<std::string, double>& known,
                      bool levelling) {
    std::map<std::string, int> index;
    std::vector<std::string> names;
    for (const SheetLeg& leg : legs) {
        for (const std::string& end : {leg.from, leg.to}) {
            if (!known.contains(end) && index.emplace(end, static_cast<int>(names.size())).second) {
                names.push_back(end);
            }
        }
    }
    const std::size_t n = names.size();
    std::vector<std::vector<double>> a(n, std::vector<double>(2 * n, 0.0));
    std::vector<double> b(n, 0.0);
    const auto weight = [levelling](double d) { return levelling ? 1000.0 / d : 1e4 / (d * d); };
    for (const SheetLeg& leg : legs) {
        const double h = static_cast<double>(leg.forward - leg.back) / 2000.0;
        const double p = weight(leg.length);
        // H_to - H_from = h: row with +1 at to and -1 at from.
        std::vector<std::pair<int, double>> row;
        double rhs = h;
        for (const auto& [end, sign] : {std::pair{leg.to, 1.0}, std::pair{leg.from, -1.0}}) {
            if (known.contains(end)) {
                rhs -= sign * known.at(end);
            } else {
                row.emplace_back(index.at(end), sign);
            }
        }
        for (const auto& [i, ai] : row) {
            b[static_cast<std::size_t>(i)] += p * ai * rhs;
            for (const auto& [j, aj] : row) {
                a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] += p * ai * aj;
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        a[i][n + i] = 1.0;
    }
    for (std::size_t c = 0; c < n; ++c) {
        const double pivot = a[c][c];
        for (double& cell : a[c]) {
            cell /= pivot;
        }
        b[c] /= pivot;
        for (std::size_t r = 0; r < n; ++r) {
            if (r != c && a[r][c] != 0.0) {
                const double f = a[r][c];
                for (std::size_t k = 0; k < 2 * n; ++k) {
                    a[r][k] -= f * a[c][k];
                }
                b[r] -= f * b[c];
            }
        }
    }
    Dense dense;
    for (std::size_t i = 0; i < n; ++i) {
        dense.heights[names[i]] = b[i];
    }
    const auto at = [&](const std::string& name) {
        return known.contains(name) ? known.at(name) : dense.heights.at(name);
    };
    double pvv = 0.0;
    for (const SheetLeg& leg : legs) {
        const double v =
            at(leg.to) - at(leg.from) - static_cast<double>(leg.forward - leg.back) / 2000.0;
        pvv += weight(leg.length) * v * v;
    }
    dense.sigma0 = std::sqrt(pvv / static_cast<double>(legs.size() - n));
    for (std::size_t i = 0; i < n; ++i) {
        dense.mH[names[i]] = dense.sigma0 * std::sqrt(a[i][n + i]);
    }
    return dense;
}

struct NoisyCase {
    const char* what;
    const char* method;  // the window's heights method
    bool levelling;
};

class NoisyHeights : public SystemHeightsTest, public ::testing::WithParamInterface<NoisyCase> {};

TEST_P(NoisyHeights, TheLeastSquaresOfAllTheLegsIsTheDenseSolution) {
    // Stretched along each axis by a rule of its own, so that the legs stay
    // on the axes but differ in length and the two methods' weights differ.
    SystemLayout layout = test::TwoJunctionsOnGridAxes();
    for (auto& [name, point] : layout.points) {
        point = {point.x + point.x * point.x / 2000.0, point.y + point.y * point.y / 1000.0};
    }
    const std::map<std::string, long long> mm = TrueHeightsMm(layout);
    std::mt19937 noise(20270103);
    const std::vector<SheetLeg> legs = LegsOf(layout, mm, &noise);
    Write(layout, mm, legs);
    window_.SetOption("heights-method", GetParam().method);
    MenuItem7Click(window_, files_, "CP1251");

    std::map<std::string, double> known;
    for (const std::string& name : layout.control) {
        known[name] = static_cast<double>(mm.at(name)) / 1000.0;
    }
    const Dense dense = DenseAdjustment(legs, known, GetParam().levelling);
    const std::map<std::string, double> heights = HeightsIn(folder_.ReadBytes("Vemra_sys_mnk.txt"));
    ASSERT_EQ(heights.size(), dense.heights.size());
    for (const auto& [name, h] : dense.heights) {
        EXPECT_NEAR(heights.at(name), h, 0.0005 + 1e-9) << name;
    }
    // The listing's points: name, H, mH (mm); and mu.
    const std::vector<std::string> lines = test::CrLfLines(folder_.ReadBytes("Thlst_sys_mnk.txt"));
    std::size_t points = 0;
    bool sigma = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "Уравненные высоты и их точность") {
            for (std::size_t k = i + 4; k < lines.size() && lines[k][0] != '-'; ++k, ++points) {
                std::string name = lines[k].substr(0, 8);
                name.erase(0, name.find_first_not_of(' '));
                name.erase(name.find_last_not_of(' ') + 1);
                EXPECT_NEAR(std::stod(lines[k].substr(8, 14)), dense.heights.at(name),
                            0.0005 + 1e-9);
                EXPECT_NEAR(std::stod(lines[k].substr(22, 8)), 1000.0 * dense.mH.at(name),
                            0.05 + 1e-6)
                    << name;
            }
        }
        constexpr std::string_view kMu = "апостериорная mu = ";
        const std::size_t mu = lines[i].find(kMu);
        if (mu != std::string::npos && lines[i].find("m0 = ") != std::string::npos) {
            sigma = true;
            EXPECT_NEAR(std::stod(lines[i].substr(mu + kMu.size())), 1000.0 * dense.sigma0,
                        0.05 + 1e-6);
        }
    }
    EXPECT_EQ(points, dense.heights.size());
    EXPECT_TRUE(sigma);
    const std::string method =
        GetParam().levelling ? "Техническое нивелирование" : "Тригонометрическое нивелирование";
    EXPECT_NE(folder_.ReadBytes("Thlst_sys_mnk.txt").find(method), std::string::npos);
}

const NoisyCase kNoisyCases[] = {
    {"Trigonometric", "trigonometric", false},
    {"Levelling", "levelling", true},
};

INSTANTIATE_TEST_SUITE_P(Methods, NoisyHeights, ::testing::ValuesIn(kNoisyCases),
                         [](const ::testing::TestParamInfo<NoisyCase>& row) {
                             return std::string(row.param.what);
                         });

// A sheet that gives no heights: a notice, the plan written as without it,
// the heights left at zero and the listing says why.
TEST_F(SystemHeightsTest, ALegMissingFromTheSheetIsANoticeAndThePlanStands) {
    const SystemLayout layout = test::TwoJunctionsOnGridAxes();
    const std::map<std::string, long long> mm = TrueHeightsMm(layout);
    std::vector<SheetLeg> legs = LegsOf(layout, mm, nullptr);
    legs.pop_back();
    Write(layout, mm, legs);
    MenuItem7Click(window_, files_, "CP1251");
    const std::string listing = folder_.ReadBytes("Thlst_sys_mnk.txt");
    EXPECT_NE(listing.find("\r\nВысоты не уравнены: "), std::string::npos);
    std::size_t notices = 0;
    for (const auto& box : window_.Boxes()) {
        notices += box.kind == test::Notice("").kind ? 1 : 0;
    }
    EXPECT_EQ(notices, 1u);
    for (const auto& [name, h] : HeightsIn(folder_.ReadBytes("Vemra_sys_mnk.txt"))) {
        EXPECT_EQ(h, 0.0) << name;
    }
    MenuItem6Click(window_, files_, "CP1251");
    EXPECT_FALSE(folder_.Contains(kSystemHeightListingFile));
}

}  // namespace
}  // namespace vemra
