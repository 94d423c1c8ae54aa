// The detail survey through the vemra-cli program: the side shots of a field
// book computed from the stations of a computed traverse and of the catalog,
// the results the stations come from, and the exit statuses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliProgramTest.h"
#include "cli/DetailPoints.h"
#include "fieldbook/RawFileGenerator.h"
#include "rawimport/KnownTraverse.h"

namespace vemra::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadius = 6371000.0;  // the Earth's mean radius, m
constexpr double kK = 0.14;            // the default coefficient of refraction

// An angle as the field book types it, rounded to 0.1" (a circle reading
// of 360 is 0).
std::string BookDms(double degrees) {
    long long tenths = std::llround(degrees * 36000.0);
    tenths %= 360LL * 36000LL;
    char text[48];
    std::snprintf(text, sizeof text, "%lld %02lld %04.1f", tenths / 36000, tenths % 36000 / 600,
                  static_cast<double>(tenths % 600) / 10.0);
    return text;
}

double Bearing(double x0, double y0, double x1, double y1) {
    const double degrees = std::atan2(y1 - y0, x1 - x0) * 180.0 / kPi;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

struct Station {
    std::string name;
    double x = 0, y = 0, h = 0;
};

// A side shot chosen by its circle reading (whole 0.1"), horizontal
// distance (whole mm) and the height of the point above the station's mark.
struct ShotPlan {
    std::string name;
    double circle;  // degrees
    double distance;
    double rise;
    std::string code;
};

struct TruePoint {
    double x, y, h;
};

// The field book's lines of one station oriented on `back` with the circle
// reading `backCircle`, its shots in horizontal distances and zenith angles
// reduced by their own trigonometry here; and the true point of each shot.
std::string StationLines(const Station& station, double instrumentHeight, const Station& back,
                         double backCircle, const std::vector<ShotPlan>& shots,
                         std::map<std::string, TruePoint>& truth) {
    const double orientation =
        Bearing(station.x, station.y, back.x, back.y) - backCircle;  // bearing of circle 0
    std::string lines = "ST " + station.name + " " + std::to_string(instrumentHeight) + "\r\n";
    lines += "BS " + back.name + " " + BookDms(backCircle) + "\r\n";
    for (const ShotPlan& shot : shots) {
        const double target = 1.700;
        const double bearing = (orientation + shot.circle) * kPi / 180.0;
        truth[shot.name] = {station.x + shot.distance * std::cos(bearing),
                            station.y + shot.distance * std::sin(bearing), station.h + shot.rise};
        // The rise seen by the instrument: less the curvature and refraction
        // that raise the far point, from the axis to the target.
        const double seen = shot.rise - instrumentHeight + target -
                            (1.0 - kK) * shot.distance * shot.distance / (2.0 * kRadius);
        const double zenith = std::atan2(shot.distance, seen) * 180.0 / kPi;
        char distance[32];
        std::snprintf(distance, sizeof distance, "%.3f", shot.distance);
        lines += shot.name + " " + BookDms(shot.circle) + " " + BookDms(zenith) + " " + distance +
                 " 1.700" + (shot.code.empty() ? "" : " " + shot.code) + "\r\n";
    }
    return lines;
}

class DetailFlow : public CliProgramTest {};

// The known traverse imported from its instrument file and computed, then
// a field book of shots from a control point (with its catalog height) and
// from a new point (whose height "Vemra.txt" does not give): every point
// back where it was put, to the millimetre of the files.
TEST_F(DetailFlow, ShotsFromAComputedTraverseComeBackWhereTheyWere) {
    const KnownTraverse known = SampleTraverse();
    folder_.WriteBytes("Obcat.txt", CatalogOf(known));
    folder_.WriteBytes("job.gsi", SampleGsiFile());
    ASSERT_EQ(Run({"import-raw", "job.gsi"}).status, 0);
    // The plan's one zenith angle for every sight models no heights: the
    // height differences the import wrote are not this traverse's.
    std::filesystem::remove(folder_.Path() / "Thprv.txt");
    ASSERT_EQ(Run({"compute"}).status, 0);

    const auto point = [&known](const std::string& name, double h) {
        for (const KnownPoint& p : known.points) {
            if (p.name == name) {
                return Station{name, p.x, p.y, h};
            }
        }
        ADD_FAILURE() << name;
        return Station{};
    };
    std::map<std::string, TruePoint> truth;
    std::string book = "# the side shots of the known traverse\r\nHORIZONTAL\r\n";
    book += StationLines(point("CP2", 100.0), 1.520, point("CP1", 100.0), 0.0,
                         {{"D1", 45.5, 56.340, 1.234, "угол дома"},
                          {"D2", 123.25, 120.005, -2.5, "столб ЛЭП"},
                          {"D3", 300.1, 12.001, 0.0, ""}},
                         truth);
    book += StationLines(point("N2", 0.0), 1.480, point("N1", 0.0), 17.5,
                         {{"D4", 200.0, 80.000, 3.0, "колодец"}, {"D5", 5.75, 150.250, -1.0, ""}},
                         truth);
    folder_.WriteBytes("Thpik.txt", book);

    const ProgramResult detail = Run({"detail"});
    EXPECT_EQ(detail.status, 0) << detail.err;
    EXPECT_THAT(detail.err, IsEmpty());
    const auto points = ReadDetailPoints(folder_.ReadBytes("Vemra_pik.txt"));
    ASSERT_EQ(points.size(), 5u);
    for (const char* name : {"D1", "D2", "D3"}) {  // from the catalog's control point
        SCOPED_TRACE(name);
        EXPECT_NEAR(points.at(name).x, truth.at(name).x, 0.0006);
        EXPECT_NEAR(points.at(name).y, truth.at(name).y, 0.0006);
        EXPECT_NEAR(points.at(name).h, truth.at(name).h, 0.0006);
    }
    for (const char* name : {"D4", "D5"}) {  // from the computed new point, no height
        SCOPED_TRACE(name);
        EXPECT_NEAR(points.at(name).x, truth.at(name).x, 0.002);
        EXPECT_NEAR(points.at(name).y, truth.at(name).y, 0.002);
        EXPECT_EQ(points.at(name).h, 0.0);
    }
    EXPECT_EQ(points.at("D1").code, "угол дома");
    EXPECT_EQ(points.at("D3").code, "");
    EXPECT_THAT(folder_.ReadBytes("Vemra_pik.csv"), HasSubstr(";колодец"));
    EXPECT_TRUE(folder_.Contains("Vemra_pik.dxf"));
    EXPECT_THAT(folder_.ReadBytes("Thlst_pik.txt"), HasSubstr("Станций: 2   съёмочных точек: 5"));
}

// One station S1 in every coordinate file, each at its own X (and the
// systems' with a height); the shot P1 50 m east of it shows which file
// gave the station.
class DetailSources : public DetailFlow {
  protected:
    void SetUp() override {
        folder_.WriteBytes("Obcat.txt", "Каталог\r\n  B1  1100.000  2000.000  120.000\r\n");
        folder_.WriteBytes("Thpik.txt",
                           "ST S1 1.5\r\nBS B1 0 00 00\r\nP1 90 00 00 90 00 00 50.000 1.5\r\n");
        Write("Vemra.txt", 1000.000, 0.0);
        Write("Vemra_mnk.txt", 1000.100, 0.0);
        Write("Vemra_sys.txt", 1000.200, 150.000);
        Write("Vemra_sys_mnk.txt", 1000.300, 150.500);
    }
    void Write(const std::string& name, double x, double h) const {
        char record[64];
        std::snprintf(record, sizeof record, "%-8s%14.3f%14.3f%10.3f\r\n", "S1", x, 2000.0, h);
        folder_.WriteBytes(name, std::string("         1\r\n") + record);
    }
    void SetTime(const std::string& name, int minutes) const {
        // Minutes after a time an hour ago, on every platform's clock.
        static const std::filesystem::file_time_type start =
            std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        std::filesystem::last_write_time(folder_.Path() / name,
                                         start + std::chrono::minutes(minutes));
    }
    // The line of P1 in "Vemra_pik.txt".
    std::string P1() const { return CrLfLines(folder_.ReadBytes("Vemra_pik.txt")).at(1); }
};

TEST_F(DetailSources, FromNamesTheFileOfTheStations) {
    struct Case {
        const char* from;
        const char* record;  // P1 as "Vemra_pik.txt" holds it
    };
    // 50 m at the horizon: the curvature and refraction raise P1 by 0.17 mm.
    const Case cases[] = {
        {"compute", "      P1      1000.000      2050.000     0.000"},
        {"adjust", "      P1      1000.100      2050.000     0.000"},
        {"system", "      P1      1000.200      2050.000   150.000"},
        {"system-adjust", "      P1      1000.300      2050.000   150.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const ProgramResult run = Run({"detail", "--from", c.from});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(P1(), c.record);
    }
}

// Without --from, the coordinate file modified last; on equal times the
// adjusted one.
TEST_F(DetailSources, WithoutFromTheNewestResultsGiveTheStations) {
    struct Case {
        const char* name;
        std::map<std::string, int> minutes;  // each file's time
        const char* x;                       // of P1
    };
    const Case cases[] = {
        {"traverse computed again after everything",
         {{"Vemra.txt", 9}, {"Vemra_mnk.txt", 5}, {"Vemra_sys.txt", 1}, {"Vemra_sys_mnk.txt", 2}},
         "1000.000"},
        {"adjusted last",
         {{"Vemra.txt", 1}, {"Vemra_mnk.txt", 5}, {"Vemra_sys.txt", 2}, {"Vemra_sys_mnk.txt", 3}},
         "1000.100"},
        {"system last",
         {{"Vemra.txt", 1}, {"Vemra_mnk.txt", 2}, {"Vemra_sys.txt", 7}, {"Vemra_sys_mnk.txt", 3}},
         "1000.200"},
        {"all at one time",
         {{"Vemra.txt", 4}, {"Vemra_mnk.txt", 4}, {"Vemra_sys.txt", 4}, {"Vemra_sys_mnk.txt", 4}},
         "1000.300"},
        {"traverse and its adjustment at one time",
         {{"Vemra.txt", 8}, {"Vemra_mnk.txt", 8}, {"Vemra_sys.txt", 4}, {"Vemra_sys_mnk.txt", 4}},
         "1000.100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [name, minutes] : c.minutes) {
            SetTime(name, minutes);
        }
        const ProgramResult run = Run({"detail"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(P1(), HasSubstr(std::string(c.x) + "      2050.000"));
    }
}

// No results at all: the stations are the catalog's, with its heights.
TEST_F(DetailSources, WithoutResultsTheCatalogGivesTheStations) {
    for (const char* name : {"Vemra.txt", "Vemra_mnk.txt", "Vemra_sys.txt", "Vemra_sys_mnk.txt"}) {
        std::filesystem::remove(folder_.Path() / name);
    }
    folder_.WriteBytes("Obcat.txt",
                       "Каталог\r\n  B1  1100.000  2000.000  120.000\r\n"
                       "  S1  1000.000  2000.000  130.000\r\n");
    const ProgramResult run = Run({"detail"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(P1(), "      P1      1000.000      2050.000   130.000");
}

// The statuses as compute's: 1 for a check over its tolerance (the files
// written, the marks in the listing), 2 for a refusal (nothing written).
TEST_F(DetailSources, StatusesAsTheComputation) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        const char* message;  // a part of standard error; "" for none
        bool written;
    };
    const Case cases[] = {
        {"within every tolerance", {"detail", "--from", "system"}, 0, "", true},
        {"a sight longer than allowed",
         {"detail", "--longest-sight", "40"},
         1,
         "Съёмочные точки: визирные лучи длиннее предельного",
         true},
        {"results not computed",
         {"detail", "--from", "adjust"},
         2,
         "В каталоге нет файла Vemra_mnk.txt",
         false},
        {"results of no such name",
         {"detail", "--from", "mnk"},
         2,
         "Съёмочные точки: результаты «mnk» неизвестны",
         false},
        {"a refraction of 1", {"detail", "--refraction", "1"}, 2, "коэффициент рефракции", false},
        {"a tolerance of zero", {"detail", "--tolerance-repeat", "0"}, 64, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder_.Path() / "Vemra_pik.txt");
        if (std::string(c.name) == "results not computed") {
            std::filesystem::remove(folder_.Path() / "Vemra_mnk.txt");
        }
        const ProgramResult run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_EQ(folder_.Contains("Vemra_pik.txt"), c.written);
    }
}

TEST_F(DetailSources, ABookMissingOrUnknownStationIsRefused) {
    std::filesystem::remove(folder_.Path() / "Thpik.txt");
    ProgramResult run = Run({"detail"});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("В каталоге нет файла Thpik.txt"));

    folder_.WriteBytes("Thpik.txt",
                       "ST S9 1.5\r\nBS B1 0 00 00\r\nP1 90 00 00 90 00 00 50 1.5\r\n");
    run = Run({"detail"});
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("Thpik.txt, строка 1"));
    EXPECT_FALSE(folder_.Contains("Vemra_pik.txt"));
}

}  // namespace
}  // namespace vemra::test
