// The side shots of a total station's file through vemra-cli: imported with
// the traverse into "Thpik.txt", the traverse computed, then the detail
// survey; and a file of side shots only, from stations of the catalog. In
// every format the import reads, each detail point comes back where it was
// put, within what the format's resolution allows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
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

using fieldbook::RawFormat;
using ::testing::HasSubstr;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadius = 6371000.0;
constexpr double kRefraction = 0.14;
constexpr double kInstrument = 1.5;  // the generator's instrument height
constexpr double kTarget = 1.7;      // the side shots' target height

double Azimuth(const KnownPoint& from, double x, double y) {
    const double degrees = std::atan2(y - from.y, x - from.x) * 180.0 / kPi;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// A detail point by its position from a station: bearing, horizontal
// distance, and its height above the station's mark.
struct DetailPlan {
    std::string name;
    double bearing;
    double distance;
    double rise;
};

struct TrueDetail {
    double x, y;
    double rise;  // above the station's mark
    double distance;
};

// The side shots of `plans` added to the setup on `station`, whose first
// target is its back sight: each target's circle reading from the back
// sight's, its zenith angle and slope distance as an instrument sees the
// point over the curved and refracting earth.
void AddSideShots(GeneratedSetup& setup, const KnownPoint& station, const KnownPoint& back,
                  const std::vector<DetailPlan>& plans, std::map<std::string, TrueDetail>& truth) {
    const double backBearing = Azimuth(station, back.x, back.y);
    const double backCircle = setup.targets.front().direction;
    for (const DetailPlan& plan : plans) {
        const double radians = plan.bearing * kPi / 180.0;
        truth[plan.name] = {station.x + plan.distance * std::cos(radians),
                            station.y + plan.distance * std::sin(radians), plan.rise,
                            plan.distance};
        const double seen = plan.rise - kInstrument + kTarget -
                            (1.0 - kRefraction) * plan.distance * plan.distance / (2.0 * kRadius);
        setup.targets.push_back({plan.name, IntoCircle(backCircle + plan.bearing - backBearing),
                                 std::atan2(plan.distance, seen) * 180.0 / kPi,
                                 std::hypot(plan.distance, seen), kTarget});
    }
}

const KnownPoint& PointNamed(const KnownTraverse& known, const std::string& name) {
    for (const KnownPoint& point : known.points) {
        if (point.name == name) {
            return point;
        }
    }
    throw std::invalid_argument(name);
}

// What the resolutions allow at the distance: the format's half units of
// angle and length, then the book's (0.05" and 0.5 mm) and the half
// millimetre of the coordinate file.
double Allowed(RawFormat format, double distance) {
    const FormatResolution resolution = ResolutionOf(format);
    const double bookAngle = 0.05 / 3600.0;
    return 2 * (resolution.angleDegrees + bookAngle) * kPi / 180.0 * distance +
           2 * resolution.lengthMetres + 0.0005 + 0.0006;
}

struct FormatCase {
    const char* name;
    RawFormat format;
};

const FormatCase kFormats[] = {
    {"LeicaGsi8", RawFormat::LeicaGsi8},     {"LeicaGsi16", RawFormat::LeicaGsi16},
    {"SokkiaSdr33", RawFormat::SokkiaSdr33}, {"NikonRaw", RawFormat::NikonRaw},
    {"CarlsonRw5", RawFormat::CarlsonRw5},
};

class DetailImportFlow : public CliProgramTest, public ::testing::WithParamInterface<FormatCase> {
  protected:
    // The points of "Vemra_pik.txt" against the truth: each within what
    // the format allows at its distance (and `station` more for stations
    // computed from the same file), with its height where `heights` (from
    // a station of height 100).
    void ExpectPoints(const std::map<std::string, TrueDetail>& truth, bool heights,
                      double station) const {
        const auto points = ReadDetailPoints(folder_.ReadBytes("Vemra_pik.txt"));
        ASSERT_EQ(points.size(), truth.size());
        for (const auto& [name, detail] : truth) {
            SCOPED_TRACE(name);
            const double allowed = Allowed(GetParam().format, detail.distance) + station;
            ASSERT_TRUE(points.contains(name));
            EXPECT_NEAR(points.at(name).x, detail.x, allowed);
            EXPECT_NEAR(points.at(name).y, detail.y, allowed);
            if (heights) {
                EXPECT_NEAR(points.at(name).h, 100.0 + detail.rise, allowed);
            }
        }
    }
};

// The known traverse with side shots at control point 2 and at the new
// point N2: the sheet as without them (the route named, since the stations
// now observe more than their neighbours), the shots in "Thpik.txt".
TEST_P(DetailImportFlow, SideShotsOfATraverseComeBackFromTheirStations) {
    const KnownTraverse known = SampleTraverse();
    const ObservationPlan plan;
    std::vector<GeneratedSetup> setups = SetupsOf(known, plan);
    std::map<std::string, TrueDetail> fromControl;
    std::map<std::string, TrueDetail> fromNew;
    AddSideShots(setups[0], PointNamed(known, "CP2"), PointNamed(known, "CP1"),
                 {{"P1", 10.0, 45.678, 1.25}, {"P2", 250.5, 120.4, -3.5}}, fromControl);
    AddSideShots(setups[2], PointNamed(known, "N2"), PointNamed(known, "N1"),
                 {{"P3", 77.7, 60.0, 0.5}, {"P4", 301.0, 150.5, 2.0}}, fromNew);
    folder_.WriteBytes("Obcat.txt", CatalogOf(known));
    folder_.WriteBytes("job.raw", GenerateRawFile(GetParam().format, setups, OptionsOf(plan)));

    const ProgramResult imported =
        Run({"import-raw", "job.raw", "--route", "CP1,CP2,N1,N2,N3,CP3,CP4"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    ASSERT_TRUE(folder_.Contains("Thpik.txt"));
    EXPECT_THAT(folder_.ReadBytes("Thlst_raw.txt"),
                HasSubstr("Пикеты, записанные в журнал Thpik.txt"));
    // The plan's one zenith angle for every sight models no heights: the
    // height differences the import wrote are not this traverse's.
    std::filesystem::remove(folder_.Path() / "Thprv.txt");
    ASSERT_EQ(Run({"compute"}).status, 0);
    ExpectKnownCoordinates(folder_.ReadBytes("Vemra.txt"), known, 0.002);

    const ProgramResult detail = Run({"detail"});
    ASSERT_EQ(detail.status, 0) << detail.err;
    std::map<std::string, TrueDetail> all = fromControl;
    all.insert(fromNew.begin(), fromNew.end());
    ExpectPoints(all, false, 0.0015);
    const auto points = ReadDetailPoints(folder_.ReadBytes("Vemra_pik.txt"));
    for (const auto& [name, shot] : fromControl) {  // the catalog gives CP2 its height
        EXPECT_NEAR(points.at(name).h, 100.0 + shot.rise,
                    Allowed(GetParam().format, shot.distance));
    }
    EXPECT_EQ(points.at("P3").h, 0.0);  // N2 has none
}

// A file of two stations of the catalog, each oriented on another control
// point, with side shots only: no sheet (the one there stays as it was),
// the book and the listing written, the shots back with their heights.
TEST_P(DetailImportFlow, AFileOfSideShotsOnlyWritesTheBookAlone) {
    const KnownTraverse known = SampleTraverse();
    // The stations as the catalog holds them, to the millimetre.
    const auto catalogued = [&known](const std::string& name) {
        KnownPoint point = PointNamed(known, name);
        point.x = std::round(point.x * 1000.0) / 1000.0;
        point.y = std::round(point.y * 1000.0) / 1000.0;
        return point;
    };
    const KnownPoint cp1 = catalogued("CP1");
    const KnownPoint cp2 = catalogued("CP2");
    const KnownPoint cp3 = catalogued("CP3");
    const KnownPoint cp4 = catalogued("CP4");
    const auto setupOn = [](const KnownPoint& station, const KnownPoint& back, double circle) {
        GeneratedSetup setup;
        setup.station = station.name;
        setup.targets.push_back(
            {back.name, circle, 90.0, std::hypot(back.x - station.x, back.y - station.y), 1.5});
        return setup;
    };
    std::vector<GeneratedSetup> setups = {setupOn(cp2, cp1, 0.0), setupOn(cp3, cp4, 123.4567)};
    std::map<std::string, TrueDetail> truth;
    AddSideShots(setups[0], cp2, cp1, {{"A1", 5.0, 30.0, 0.4}, {"A2", 95.5, 88.8, -1.0}}, truth);
    AddSideShots(setups[1], cp3, cp4, {{"B1", 180.0, 210.0, 4.0}}, truth);
    folder_.WriteBytes("Obcat.txt", CatalogOf(known));
    folder_.WriteBytes("Thdat.txt", "a sheet\r\n");
    folder_.WriteBytes("job.raw", GenerateRawFile(GetParam().format, setups, {2, 8.0, 5.0}));

    const ProgramResult imported = Run({"import-raw", "job.raw"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), "a sheet\r\n");
    EXPECT_FALSE(folder_.Contains("Thdat.bak"));
    ASSERT_TRUE(folder_.Contains("Thpik.txt"));
    EXPECT_THAT(folder_.ReadBytes("Thlst_raw.txt"), HasSubstr("Хода в файле нет: только пикеты"));

    const ProgramResult detail = Run({"detail"});
    ASSERT_EQ(detail.status, 0) << detail.err;
    ExpectPoints(truth, true, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Formats, DetailImportFlow, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<FormatCase>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace vemra::test
