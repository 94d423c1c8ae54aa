// From the raw file to the coordinates, for every format: the known
// traverse observed as a total station records it (two or three sets, 2c
// and index error within the tolerances, every leg measured forward and
// back), written as the format's file, imported through the sheet pane's
// menu entry as the user picks the file, then computed. The sheet holds the
// known angles and lengths, the coordinate file the known points.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "commands/RegisterCommands.h"
#include "fieldbook/RawFileGenerator.h"
#include "rawimport/KnownTraverse.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "window/RecordingWindow.h"

namespace vemra::rawimport {
namespace {

using fieldbook::RawFormat;

struct FormatCase {
    const char* name;
    RawFormat format;
    const char* file;
    test::ObservationPlan plan;
};

void PrintTo(const FormatCase& row, std::ostream* out) {
    *out << row.name;
}

// A station of the sheet: its name, and the angle and the length of the
// leg ahead as the sheet holds them.
struct SheetStation {
    std::string name;
    double angleSeconds = 0;
    double length = 0;
};

// The normalised sheet read back: the first orientation point, the
// stations, the closing orientation point.
struct ReadSheet {
    std::string first;
    std::vector<SheetStation> stations;
    std::string last;
};

ReadSheet ReadBack(const std::string& bytes) {
    const std::vector<std::string> lines = test::CrLfLines(bytes);
    ReadSheet sheet;
    if (lines.size() < 3) {
        ADD_FAILURE() << "too short a sheet:\n" << bytes;
        return sheet;
    }
    std::istringstream(lines.front()) >> sheet.first;
    std::istringstream(lines.back()) >> sheet.last;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        SheetStation station;
        int degrees = 0;
        int minutes = 0;
        int seconds = 0;
        std::istringstream line(lines[i]);
        if (!(line >> station.name >> degrees >> minutes >> seconds)) {
            ADD_FAILURE() << "not a station: " << lines[i];
            return sheet;
        }
        station.angleSeconds = degrees * 3600.0 + minutes * 60.0 + seconds;
        if (i + 2 < lines.size()) {
            station.length = std::stod(lines[++i]);
        }
        sheet.stations.push_back(station);
    }
    return sheet;
}

class RawFileEndToEnd : public test::WorkingFolderTest,
                        public ::testing::WithParamInterface<FormatCase> {};

TEST_P(RawFileEndToEnd, ImportedSheetAndComputedPointsAreTheKnownOnes) {
    const FormatCase& row = GetParam();
    const test::KnownTraverse known = test::SampleTraverse();
    folder_.WriteBytes("Obcat.txt", test::CatalogOf(known));
    folder_.WriteBytes(row.file, GenerateRawFile(row.format, test::SetupsOf(known, row.plan),
                                                 test::OptionsOf(row.plan)));
    RecordingWindow window;
    RegisterCommands(window.Commands(), window, files_, "UTF-8");

    window.AnswerFileDialog((folder_.Path() / row.file).string());
    window.Click(ControlId::MenuItem5);
    ASSERT_FALSE(window.Boxes().empty());
    EXPECT_EQ(window.Boxes().front().kind, BoxKind::FileDialog);
    for (std::size_t i = 1; i < window.Boxes().size(); ++i) {
        ADD_FAILURE() << "the import asked or told: " << window.Boxes()[i].text;
    }

    // The sheet: the known names, each angle to 1" (the readings are
    // rounded to the format's last digit, up to 0.5" for Nikon's whole
    // seconds, before the mean is rounded to the second) and each length to
    // 1 mm (likewise to the format's millimetre or finer, then the mean).
    const ReadSheet sheet = ReadBack(folder_.ReadBytes("Thdat.txt"));
    const std::vector<test::KnownPoint>& points = known.points;
    EXPECT_EQ(sheet.first, points.front().name);
    EXPECT_EQ(sheet.last, points.back().name);
    ASSERT_EQ(sheet.stations.size(), known.angles.size());
    for (std::size_t i = 0; i < sheet.stations.size(); ++i) {
        const SheetStation& station = sheet.stations[i];
        EXPECT_EQ(station.name, points[i + 1].name);
        EXPECT_NEAR(station.angleSeconds, known.angles[i] * 3600, 1.0) << station.name;
        if (i < known.lengths.size()) {
            EXPECT_NEAR(station.length, known.lengths[i], 0.001 + 1e-9) << station.name;
        }
    }
    EXPECT_TRUE(folder_.Contains("Thlst_raw.txt"));
    // The plan gives every sight one zenith angle, which no traverse of
    // control points of equal heights has: the height differences the import
    // wrote from it are not this traverse's (the heights from the instrument
    // are tested with true 3D sights in ImportHeightsTest).
    std::filesystem::remove(folder_.Path() / "Thprv.txt");

    window.ClearLog();
    window.Click(ControlId::Button3);
    for (const BoxRecord& box : window.Boxes()) {
        ADD_FAILURE() << "the computation told: " << box.text;
    }
    // The new points within 5 mm. The sheet may be 1" off at an angle and
    // 1 mm at a leg: 1" at a station moves the points beyond it by at most
    // 472 m x 4.85e-6 = 2.3 mm, 1 mm a leg them by at most 4 mm along the
    // line, and the adjustment takes most of both back with the misclosure
    // it spreads; a gross fault (a minute, a centimetre) would not pass.
    test::ExpectKnownCoordinates(folder_.ReadBytes("Vemra.txt"), known, 0.005);
}

// sets, 2c, index error, zenith, horizontal distances (the generator
// writes slope distances; the GSI files also horizontal ones), half the
// difference of forward and back.
INSTANTIATE_TEST_SUITE_P(
    Formats, RawFileEndToEnd,
    ::testing::Values(
        FormatCase{"LeicaGsi8", RawFormat::LeicaGsi8, "job.gsi", {2, 12, 6, 88.5, false, 0.002}},
        FormatCase{
            "LeicaGsi16", RawFormat::LeicaGsi16, "job16.gsi", {3, -16, -9, 91.75, false, 0.0015}},
        FormatCase{
            "SokkiaSdr33", RawFormat::SokkiaSdr33, "job.sdr", {2, 18, 12, 87.0, false, 0.003}},
        FormatCase{"NikonRaw", RawFormat::NikonRaw, "job.raw", {3, 10, -14, 92.5, false, 0.001}},
        FormatCase{
            "CarlsonRw5", RawFormat::CarlsonRw5, "job.rw5", {2, -19, 4, 89.25, false, 0.002}},
        FormatCase{"TopconGts7", RawFormat::TopconGts7, "job.gt7", {2, 14, -8, 90.5, false, 0.002}},
        FormatCase{
            "CarlsonFbk", RawFormat::CarlsonFbk, "job.fbk", {3, -12, 10, 88.75, false, 0.001}},
        FormatCase{"ZeissR5", RawFormat::ZeissR5, "job.r5", {2, 16, 7, 91.25, false, 0.002}},
        FormatCase{
            "ZeissRec500", RawFormat::ZeissRec500, "job.rec", {3, -14, -6, 89.5, false, 0.001}},
        FormatCase{"GeodimeterJob",
                   RawFormat::GeodimeterJob,
                   "job.job",
                   {2, 16, -10, 90.5, false, 0.002}}),
    [](const ::testing::TestParamInfo<FormatCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vemra::rawimport
