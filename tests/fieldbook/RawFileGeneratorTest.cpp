#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fieldbook/FieldBook.h"
#include "fieldbook/RawFileGenerator.h"

// The generated files read back: every format gives the pointings of the
// known traverse, face errors and sets included, to the resolution of the
// format; and the faces' means give back the true angles.
namespace vemra::test {
namespace {

using fieldbook::RawFormat;
using fieldbook::RawReading;

// A closed four-sided figure A-B-C-D measured forwards and backwards: at
// each station the previous station (backsight) and the next (foresight),
// the lengths measured from both ends.
std::vector<GeneratedSetup> Traverse() {
    std::vector<GeneratedSetup> setups(3);
    setups[0].station = "A";
    setups[0].instrumentHeight = 1.512;
    setups[0].targets = {{"D", 12.345678, 91.234567, 153.4567, 1.6},
                         {"B", 101.0, 88.5, 210.1234, 1.8}};
    setups[1].station = "B";
    setups[1].instrumentHeight = 1.43;
    setups[1].targets = {{"A", 359.9999, 91.5, 210.1238, 1.8},
                         {"C", 270.123456, 89.75, 98.7654, 1.6},
                         {"K1", 45.0, 95.0, 12.3, 2.0}};
    setups[2].station = "C";
    setups[2].instrumentHeight = 1.6;
    setups[2].targets = {{"B", 0.0, 90.25, 98.7659, 1.6}, {"D", 180.000001, 89.0, 77.7, 1.6}};
    return setups;
}

double AngleGap(double a, double b) {
    const double gap = std::fmod(std::fabs(a - b), 360.0);
    return std::min(gap, 360.0 - gap);
}

class GeneratedFiles : public ::testing::TestWithParam<RawFormat> {};

TEST_P(GeneratedFiles, ReadBackAsThePointingsOfTheTraverse) {
    const RawFormat format = GetParam();
    GeneratorOptions options;
    options.sets = 3;
    options.collimationSeconds = 14.0;
    options.indexErrorSeconds = -8.0;
    const std::vector<GeneratedSetup> setups = Traverse();
    const fieldbook::FieldBook book =
        fieldbook::ReadFieldBook(GenerateRawFile(format, setups, options));
    EXPECT_EQ(book.format, format);
    const FormatResolution resolution = ResolutionOf(format);
    const double angleTolerance = resolution.angleDegrees * (1 + 1e-6) + 1e-12;
    const double lengthTolerance = resolution.lengthMetres * (1 + 1e-6) + 1e-12;
    ASSERT_EQ(book.setups.size(), setups.size());
    for (std::size_t s = 0; s < setups.size(); ++s) {
        const fieldbook::RawSetup& setup = book.setups[s];
        EXPECT_EQ(setup.station, setups[s].station);
        ASSERT_TRUE(setup.instrumentHeight.has_value());
        EXPECT_NEAR(*setup.instrumentHeight, setups[s].instrumentHeight, lengthTolerance);
        const std::vector<GeneratedPointing> pointings = GeneratedPointings(setups[s], options);
        ASSERT_EQ(setup.readings.size(), pointings.size());
        // 3 sets x 2 faces x the targets.
        EXPECT_EQ(pointings.size(), 6 * setups[s].targets.size());
        for (std::size_t n = 0; n < pointings.size(); ++n) {
            const RawReading& reading = setup.readings[n];
            const GeneratedPointing& pointing = pointings[n];
            SCOPED_TRACE(::testing::Message() << setups[s].station << " pointing " << n);
            EXPECT_EQ(reading.target, pointing.target);
            ASSERT_TRUE(reading.direction && reading.zenith && reading.slopeDistance &&
                        reading.targetHeight);
            EXPECT_LE(AngleGap(*reading.direction, pointing.direction), angleTolerance);
            EXPECT_LE(AngleGap(*reading.zenith, pointing.zenith), angleTolerance);
            EXPECT_NEAR(*reading.slopeDistance, pointing.slopeDistance, lengthTolerance);
            EXPECT_NEAR(*reading.targetHeight, pointing.targetHeight, lengthTolerance);
            if (format == RawFormat::LeicaGsi8 || format == RawFormat::LeicaGsi16) {
                ASSERT_TRUE(reading.horizontalDistance.has_value());
                EXPECT_NEAR(*reading.horizontalDistance, pointing.horizontalDistance,
                            lengthTolerance);
            }
            if (format == RawFormat::CarlsonRw5) {
                EXPECT_EQ(reading.kind, pointing.backsight ? RawReading::Kind::Backsight
                                                           : RawReading::Kind::Foresight);
            }
        }
        // GSI, GTS-7 and the Zeiss files name no backsight.
        if (format != RawFormat::LeicaGsi8 && format != RawFormat::LeicaGsi16 &&
            format != RawFormat::TopconGts7 && format != RawFormat::ZeissR5 &&
            format != RawFormat::ZeissRec500) {
            EXPECT_EQ(setup.backsight, std::optional<std::string>(setups[s].targets[0].name));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, GeneratedFiles,
                         ::testing::Values(RawFormat::LeicaGsi8, RawFormat::LeicaGsi16,
                                           RawFormat::SokkiaSdr33, RawFormat::NikonRaw,
                                           RawFormat::CarlsonRw5, RawFormat::TopconGts7,
                                           RawFormat::CarlsonFbk, RawFormat::ZeissR5,
                                           RawFormat::ZeissRec500, RawFormat::GeodimeterJob),
                         [](const ::testing::TestParamInfo<RawFormat>& row) {
                             std::string name(fieldbook::FormatName(row.param));
                             std::erase_if(name, [](char c) { return c == ' ' || c == '-'; });
                             return name;
                         });

// The model of the faces: their means are the true angles shifted by the
// set, half their difference is c, and the zeniths give the index error.
TEST(RawFileGenerator, PutsTheFaceErrorsWhereTheFacesRevealThem) {
    GeneratorOptions options;
    options.sets = 2;
    options.collimationSeconds = 20.0;
    options.indexErrorSeconds = 6.0;
    GeneratedSetup setup;
    setup.station = "S";
    setup.targets = {{"T1", 10.0, 80.0, 100.0, 1.5}, {"T2", 200.0, 95.0, 50.0, 1.5}};
    const std::vector<GeneratedPointing> pointings = GeneratedPointings(setup, options);
    ASSERT_EQ(pointings.size(), 8u);
    // Set 1: T1 I, T2 I, T2 II, T1 II; set 2 the same, the circle 90 on.
    const char* const order[] = {"T1", "T2", "T2", "T1", "T1", "T2", "T2", "T1"};
    for (std::size_t n = 0; n < 8; ++n) {
        EXPECT_EQ(pointings[n].target, order[n]);
        EXPECT_EQ(pointings[n].face, n % 4 < 2 ? 1 : 2);
        EXPECT_EQ(pointings[n].set, n < 4 ? 0 : 1);
    }
    const GeneratedPointing& faceOne = pointings[4];
    const GeneratedPointing& faceTwo = pointings[7];
    EXPECT_NEAR(faceOne.direction, 100.0 + 10.0 / 3600.0, 1e-9);
    EXPECT_NEAR(faceTwo.direction, 280.0 - 10.0 / 3600.0, 1e-9);
    EXPECT_NEAR((faceOne.direction - (faceTwo.direction - 180.0)) * 3600.0, 20.0, 1e-6);
    EXPECT_NEAR((faceOne.zenith + faceTwo.zenith - 360.0) / 2.0 * 3600.0, 6.0, 1e-6);
    EXPECT_NEAR((faceOne.zenith - faceTwo.zenith + 360.0) / 2.0, 80.0, 1e-9);
    EXPECT_NEAR(faceOne.horizontalDistance, 100.0 * std::sin(80.0 * std::acos(-1.0) / 180.0), 1e-9);
    EXPECT_TRUE(faceOne.backsight);
    EXPECT_FALSE(pointings[5].backsight);
}

}  // namespace
}  // namespace vemra::test
