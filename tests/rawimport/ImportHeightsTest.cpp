// The height differences of the legs from the zenith sights of a total
// station: a traverse of known 3D points observed as each format records it,
// imported, and its "Thprv.txt" checked against the true differences of
// height; a long sight worked by hand for the Earth's curvature and
// refraction; the sights that give no height difference; the height sheet's
// lines of other legs kept.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "commands/RegisterCommands.h"
#include "fieldbook/RawFileGenerator.h"
#include "heights/HeightSheet.h"
#include "rawimport/FieldBookBuilder.h"
#include "rawimport/ImportFieldBook.h"
#include "rawimport/KnownTraverse.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "window/RecordingWindow.h"

namespace vemra::rawimport {
namespace {

using fieldbook::RawFormat;

constexpr double kRadian = std::numbers::pi / 180;
constexpr double kRefraction = 0.14;
constexpr double kRadius = 6371000.0;

// The sample traverse with heights: each point's height, each station's
// instrument height and the target height set over each point it sights.
struct PointHeight {
    double height = 0;
    double instrument = 0;  // when set up on
    double target = 0;      // when sighted
};

const std::vector<PointHeight>& Heights() {
    // CP1, CP2, N1, N2, N3, CP3, CP4
    static const std::vector<PointHeight> heights = {
        {151.204, 0, 1.800},     {148.517, 1.562, 1.600}, {152.930, 1.488, 2.000},
        {139.066, 1.615, 1.350}, {140.412, 1.401, 1.500}, {144.871, 1.537, 1.700},
        {162.300, 0, 1.650}};
    return heights;
}

// The sight from point `from` to point `to` as an instrument without errors
// would measure it: the line from the instrument's axis to the target's
// mark, bent by refraction and the Earth's curvature, so that
// S cos z = dH + v - i - (1 - k) d^2 / 2R and S sin z = d.
test::GeneratedTarget Sight(const test::KnownTraverse& known, std::size_t from, std::size_t to,
                            double orientation) {
    const test::KnownPoint& a = known.points[from];
    const test::KnownPoint& b = known.points[to];
    const double horizontal = std::hypot(b.x - a.x, b.y - a.y);
    const double rise = Heights()[to].height + Heights()[to].target - Heights()[from].height -
                        Heights()[from].instrument -
                        (1 - kRefraction) * horizontal * horizontal / (2 * kRadius);
    const double azimuth = std::atan2(b.y - a.y, b.x - a.x) / kRadian;
    return {b.name, test::IntoCircle(azimuth - orientation), std::atan2(horizontal, rise) / kRadian,
            std::hypot(horizontal, rise), Heights()[to].target};
}

std::vector<test::GeneratedSetup> SetupsIn3d(const test::KnownTraverse& known) {
    std::vector<test::GeneratedSetup> setups;
    for (std::size_t s = 1; s + 1 < known.points.size(); ++s) {
        const double orientation = 41.5 * static_cast<double>(s);
        setups.push_back(
            {known.points[s].name,
             Heights()[s].instrument,
             {Sight(known, s, s - 1, orientation), Sight(known, s, s + 1, orientation)}});
    }
    return setups;
}

struct HeightLineRead {
    std::string from;
    std::string to;
    double forward = 0;
    double back = 0;
    int words = 0;
};

std::vector<HeightLineRead> ReadHeightSheet(const std::string& bytes) {
    std::vector<HeightLineRead> legs;
    for (const std::string& line : test::CrLfLines(bytes)) {
        std::istringstream words(line);
        HeightLineRead leg;
        words >> leg.from >> leg.to >> leg.forward;
        leg.words = (words >> leg.back) ? 4 : 3;
        legs.push_back(leg);
    }
    return legs;
}

struct FormatCase {
    const char* name;
    RawFormat format;
    const char* file;
    test::GeneratorOptions options;
};

void PrintTo(const FormatCase& row, std::ostream* out) {
    *out << row.name;
}

class ImportedHeights : public test::WorkingFolderTest,
                        public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ImportedHeights, AreTheTrueHeightDifferencesOfTheLegs) {
    const FormatCase& row = GetParam();
    const test::KnownTraverse known = test::SampleTraverse();
    folder_.WriteBytes("Obcat.txt", test::CatalogOf(known));
    folder_.WriteBytes(row.file, GenerateRawFile(row.format, SetupsIn3d(known), row.options));
    RecordingWindow window;
    RegisterCommands(window.Commands(), window, files_, "UTF-8");
    window.AnswerFileDialog((folder_.Path() / row.file).string());
    window.Click(ControlId::MenuItem5);
    for (std::size_t i = 1; i < window.Boxes().size(); ++i) {
        ADD_FAILURE() << "the import asked or told: " << window.Boxes()[i].text;
    }
    ASSERT_TRUE(folder_.Contains("Thprv.txt"));
    EXPECT_FALSE(folder_.Contains("Thprv.bak"));

    // Each leg forward and back, to the file's resolution: a zenith angle
    // off by the format's last digit moves h by d x that angle, a distance
    // by its last digit times cos z; and Thprv.txt holds millimetres.
    const std::vector<HeightLineRead> legs = ReadHeightSheet(folder_.ReadBytes("Thprv.txt"));
    const test::FormatResolution resolution = test::ResolutionOf(row.format);
    ASSERT_EQ(legs.size(), known.lengths.size());
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const HeightLineRead& leg = legs[i];
        EXPECT_EQ(leg.from, known.points[i + 1].name);
        EXPECT_EQ(leg.to, known.points[i + 2].name);
        EXPECT_EQ(leg.words, 4) << leg.from;
        const double truth = Heights()[i + 2].height - Heights()[i + 1].height;
        const double tolerance = known.lengths[i] * resolution.angleDegrees * kRadian +
                                 resolution.lengthMetres + 0.0005 + 1e-9;
        EXPECT_NEAR(leg.forward, truth, tolerance) << leg.from << " " << leg.to;
        EXPECT_NEAR(leg.back, -truth, tolerance) << leg.from << " " << leg.to;
    }
    // The heights module reads the file as written.
    const auto sheet = heights::ReadHeightSheet(files_, "UTF-8");
    ASSERT_EQ(sheet.index(), 0u) << std::get<1>(sheet);
    EXPECT_EQ(std::get<0>(sheet).legs.size(), legs.size());
    const std::string listing = folder_.ReadBytes("Thlst_raw.txt");
    EXPECT_NE(listing.find("Все допуски превышений выполнены"), std::string::npos);

    // The sheet beside it computes to the known points as before.
    window.ClearLog();
    window.Click(ControlId::Button3);
    test::ExpectKnownCoordinates(folder_.ReadBytes("Vemra.txt"), known, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ImportedHeights,
    ::testing::Values(FormatCase{"LeicaGsi8", RawFormat::LeicaGsi8, "job.gsi", {2, 12, 6}},
                      FormatCase{"LeicaGsi16", RawFormat::LeicaGsi16, "job16.gsi", {3, -16, -9}},
                      FormatCase{"SokkiaSdr33", RawFormat::SokkiaSdr33, "job.sdr", {2, 18, 12}},
                      FormatCase{"NikonRaw", RawFormat::NikonRaw, "job.raw", {3, 10, -14}},
                      FormatCase{"CarlsonRw5", RawFormat::CarlsonRw5, "job.rw5", {2, -19, 4}},
                      FormatCase{"TopconGts7", RawFormat::TopconGts7, "job.gt7", {2, 14, -8}},
                      FormatCase{"CarlsonFbk", RawFormat::CarlsonFbk, "job.fbk", {3, -12, 10}},
                      FormatCase{"ZeissR5", RawFormat::ZeissR5, "job.r5", {2, 16, 7}},
                      FormatCase{"ZeissRec500", RawFormat::ZeissRec500, "job.rec", {3, -14, -6}},
                      FormatCase{
                          "GeodimeterJob", RawFormat::GeodimeterJob, "job.job", {2, 16, -10}}),
    [](const ::testing::TestParamInfo<FormatCase>& row) { return std::string(row.param.name); });

// The traverse X - A - B - Y with the leg A-B of 2000 m sighted level both
// ways (zenith 90 and 270, no index error), the given heights on both ends.
fieldbook::FieldBook LongLevelLeg(std::optional<double> instrumentA, std::optional<double> targetB,
                                  std::optional<double> instrumentB,
                                  std::optional<double> targetA) {
    fieldbook::FieldBook book = test::FieldBookBuilder()
                                    .Setup("A")
                                    .Both("X", 10)
                                    .Read("B", 100, 90.0, 2000.0)
                                    .Read("B", 280, 270.0, 2000.0)
                                    .Setup("B")
                                    .Read("A", 200, 90.0, 2000.0)
                                    .Read("A", 20, 270.0, 2000.0)
                                    .Both("Y", 20)
                                    .Build();
    book.setups[0].instrumentHeight = instrumentA;
    book.setups[1].instrumentHeight = instrumentB;
    for (fieldbook::RawReading& reading : book.setups[0].readings) {
        reading.targetHeight = reading.target == "B" ? targetB : std::optional<double>(1.0);
    }
    for (fieldbook::RawReading& reading : book.setups[1].readings) {
        reading.targetHeight = reading.target == "A" ? targetA : std::optional<double>(1.0);
    }
    return book;
}

struct LongSightCase {
    const char* name;
    double refraction;
    std::optional<double> instrumentA;
    std::optional<double> targetB;
    std::optional<double> instrumentB;
    std::optional<double> targetA;
    const char* heightSheet;  // nullptr: none written
    const char* listingLine;  // a line the listing's heights section holds
};

void PrintTo(const LongSightCase& row, std::ostream* out) {
    *out << row.name;
}

class LongSight : public test::WorkingFolderTest,
                  public ::testing::WithParamInterface<LongSightCase> {};

// Worked by hand: d = 2000 m level, so h = i - v + (1 - k) d^2 / 2R with
// d^2 / 2R = 4 000 000 / 12 742 000 = 0.313922 m; k = 0.14 gives
// 0.86 x 0.313922 = 0.269973 m, k = 0.5 gives 0.156961 m.
TEST_P(LongSight, TakesTheCurvatureAndRefraction) {
    const LongSightCase& row = GetParam();
    RecordingWindow window;
    ImportOptions options;
    options.heights.refraction = row.refraction;
    ImportFieldBook(window, files_, "UTF-8",
                    LongLevelLeg(row.instrumentA, row.targetB, row.instrumentB, row.targetA),
                    "long.sdr", options);
    ASSERT_TRUE(folder_.Contains("Thdat.txt"));
    if (row.heightSheet != nullptr) {
        EXPECT_EQ(folder_.ReadBytes("Thprv.txt"), row.heightSheet);
    } else {
        EXPECT_FALSE(folder_.Contains("Thprv.txt"));
    }
    const std::string listing = folder_.ReadBytes("Thlst_raw.txt");
    EXPECT_NE(listing.find(std::string(row.listingLine) + "\r\n"), std::string::npos) << listing;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongSight,
    ::testing::Values(
        LongSightCase{"LevelBothWays", 0.14, 1.5, 1.5, 1.5, 1.5,
                      "A        B              0.270      0.270\r\n",
                      "       A       B   90  0  0.0    1.500    1.500    0.2700       0.270"},
        LongSightCase{"OtherRefraction", 0.5, 1.5, 1.5, 1.5, 1.5,
                      "A        B              0.157      0.157\r\n",
                      "                |h прямо + h обратно| = 0.314 м, допуск 0.800 м"},
        // i - v = 1.600 - 1.450 = 0.150 forward, 1.400 - 1.700 = -0.300 back.
        LongSightCase{"InstrumentAndTargetHeights", 0.14, 1.6, 1.45, 1.4, 1.7,
                      "A        B              0.420     -0.030\r\n",
                      "       B       A   90  0  0.0    1.400    1.700    0.2700      -0.030"},
        // Instruments write 0 where nothing was entered: taken as measured.
        LongSightCase{"ZeroHeights", 0.14, 0.0, 0.0, 0.0, 0.0,
                      "A        B              0.270      0.270\r\n",
                      "       A       B   90  0  0.0    0.000    0.000    0.2700       0.270"},
        // A height the file does not hold is no 0: that direction gives none,
        // and a leg measured only back is written from its far end.
        LongSightCase{"NoInstrumentHeightForward", 0.14, std::nullopt, 1.5, 1.5, 1.5,
                      "B        A              0.270\r\n",
                      "       A       B   90  0  0.0  нет высоты прибора i, превышения нет"},
        LongSightCase{"NoTargetHeightEitherWay", 0.14, 1.5, std::nullopt, 1.5, std::nullopt,
                      nullptr, "                превышений нет, в Thprv.txt не пишется"}),
    [](const ::testing::TestParamInfo<LongSightCase>& row) { return std::string(row.param.name); });

// An import into a folder whose height sheet holds other legs and this leg
// turned round: that line replaced, the others kept, the old file backed up;
// the same import again changes nothing and leaves the backup as it was.
class HeightSheetOfImport : public test::WorkingFolderTest {};

TEST_F(HeightSheetOfImport, ReplacesTheLeg) {
    const std::string old = "P\tQ 0.5\nB A 9.999 -9.999\r\nQ R -0.25 0.25\r\n";
    folder_.WriteBytes("Thprv.txt", old);
    RecordingWindow window;
    ImportFieldBook(window, files_, "UTF-8", LongLevelLeg(1.5, 1.5, 1.5, 1.5), "long.sdr", {});
    const std::string merged =
        "P\tQ 0.5\nA        B              0.270      0.270\r\n"
        "Q R -0.25 0.25\r\n";
    EXPECT_EQ(folder_.ReadBytes("Thprv.txt"), merged);
    EXPECT_EQ(folder_.ReadBytes("Thprv.bak"), old);

    folder_.WriteBytes("Thprv.bak", "kept\r\n");
    window.AnswerQuestion(true);  // replace Thdat.txt
    ImportFieldBook(window, files_, "UTF-8", LongLevelLeg(1.5, 1.5, 1.5, 1.5), "long.sdr", {});
    EXPECT_EQ(folder_.ReadBytes("Thprv.txt"), merged);
    EXPECT_EQ(folder_.ReadBytes("Thprv.bak"), "kept\r\n");
}

// A height sheet in a code page cannot take the lines: the import is
// refused before the sheet is written.
TEST_F(HeightSheetOfImport, NotInUtf8IsRefused) {
    const std::string old =
        "\xCF"
        "1 \xCF"
        "2 0.5\r\n";
    folder_.WriteBytes("Thprv.txt", old);
    RecordingWindow window;
    ImportFieldBook(window, files_, "UTF-8", LongLevelLeg(1.5, 1.5, 1.5, 1.5), "long.sdr", {});
    EXPECT_EQ(folder_.ReadBytes("Thprv.txt"), old);
    EXPECT_FALSE(folder_.Contains("Thdat.txt"));
    EXPECT_FALSE(folder_.Contains("Thprv.bak"));
    ASSERT_FALSE(window.Boxes().empty());
    EXPECT_NE(window.Boxes().back().text.find("не в кодировке UTF-8"), std::string::npos);
}

// A field book without zenith angles (the circle readings alone) knows
// nothing of heights: no section in the listing, no Thprv.txt.
class WithoutZenith : public test::WorkingFolderTest {};

TEST_F(WithoutZenith, ReadingsGiveNoHeights) {
    fieldbook::FieldBook book = test::FieldBookBuilder()
                                    .Setup("A")
                                    .Read("X", 10, std::nullopt)
                                    .Read("B", 100, std::nullopt, {}, 100.0)
                                    .Setup("B")
                                    .Read("A", 200, std::nullopt, {}, 100.0)
                                    .Read("Y", 20, std::nullopt)
                                    .Build();
    book.setups[0].instrumentHeight = 1.5;
    RecordingWindow window;
    ImportFieldBook(window, files_, "UTF-8", book, "plain.gsi", {});
    ASSERT_TRUE(folder_.Contains("Thdat.txt"));
    EXPECT_FALSE(folder_.Contains("Thprv.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thlst_raw.txt").find("Превышения"), std::string::npos);
}

}  // namespace
}  // namespace vemra::rawimport
