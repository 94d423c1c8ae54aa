#include <gtest/gtest.h>

#include <string>

#include "fieldbook/FieldBook.h"
#include "fieldbook/FieldBookTestSupport.h"

// GTS-7: words of "_" and a kind, across the lines: "_'" a station, "_("
// its code, "_)" the instrument height; "_+" a target, the measurement
// "_ ?+SSSSSSSSm" slope distance, zenith, "+" horizontal circle and the angle
// unit, "_*" code, "_," target height.
namespace vemra::test {
namespace {

using fieldbook::RawReading;

const std::string kStation = "_'S1_(CP_)1.520_\r\n";

struct SightingCase {
    const char* record;
    double slope;
    double direction;
    double zenith;
};

class Gts7Sightings : public ::testing::TestWithParam<SightingCase> {};

TEST_P(Gts7Sightings, GiveDegreesAndMetres) {
    const SightingCase& row = GetParam();
    const RawReading reading = FirstReading(kStation + row.record + "\r\n");
    EXPECT_EQ(reading.target, "P2");
    EXPECT_EQ(reading.line, 2u);
    ExpectValue(reading.slopeDistance, row.slope, "slope");
    ExpectValue(reading.horizontalDistance, kNone, "horizontal");
    ExpectValue(reading.direction, row.direction, "direction");
    ExpectValue(reading.zenith, row.zenith, "zenith");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Gts7Sightings,
    ::testing::Values(
        // 123.456 m; 89°50'40"; 123°45'30".
        SightingCase{"_+P2_ ?+00123456m0895040+1234530d+00123400t00+00_*_,1.600_", 123.456,
                     123.0 + 45.0 / 60.0 + 30.0 / 3600.0, 89.0 + 50.0 / 60.0 + 40.0 / 3600.0},
        // Face II: 270°09'20", the circle 303°45'30".
        SightingCase{"_+P2_ ?+00123456m2700920+3034530d_", 123.456,
                     303.0 + 45.0 / 60.0 + 30.0 / 3600.0, 270.0 + 9.0 / 60.0 + 20.0 / 3600.0},
        // Gon: 100 gon is 90°, 50 gon 45°.
        SightingCase{"_+P2_ ?+00010000m1000000+0500000g_", 10.0, 45.0, 90.0},
        // Mil: 1600 mil is 90°, 3200 mil 180°; 10 international feet.
        SightingCase{"_+P2_ ?+00010000f1600000+3200000c_", 3.048, 180.0, 90.0}));

TEST(TopconGts7, KeepsTheStationTheHeightsAndTheCodes) {
    const std::string file =
        kStation +
        "_+P2_ ?+00123456m0895040+1234530d+00123400t00+00_*\xD0\xE5\xEF\xE5\xF0_,"
        "1.600_\r\n"
        "_+P3_ ?+00050000m0900000+0000000d_*_,1.650_\r\n"
        "\r\n"
        "_'S2_)1.480_\r\n"
        "_+S1_ ?+00100000m0900000+1800000d_\r\n";
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(file);
    EXPECT_EQ(book.format, fieldbook::RawFormat::TopconGts7);
    ASSERT_EQ(book.setups.size(), 2u);
    const fieldbook::RawSetup& first = book.setups[0];
    EXPECT_EQ(first.station, "S1");
    EXPECT_EQ(first.line, 1u);
    EXPECT_FALSE(first.backsight.has_value());
    ExpectValue(first.instrumentHeight, 1.52, "instrument");
    ASSERT_EQ(first.readings.size(), 2u);
    // The code's bytes as in the file (here cp1251); an empty "_*" is none.
    EXPECT_EQ(first.readings[0].code, std::optional<std::string>("\xD0\xE5\xEF\xE5\xF0"));
    ExpectValue(first.readings[0].targetHeight, 1.6, "target 1");
    EXPECT_FALSE(first.readings[1].code.has_value());
    ExpectValue(first.readings[1].targetHeight, 1.65, "target 2");
    const fieldbook::RawSetup& second = book.setups[1];
    EXPECT_EQ(second.station, "S2");
    EXPECT_EQ(second.line, 5u);
    ExpectValue(second.instrumentHeight, 1.48, "instrument 2");
    ASSERT_EQ(second.readings.size(), 1u);
    ExpectValue(second.readings[0].targetHeight, kNone, "no target height");
    EXPECT_EQ(second.readings[0].line, 6u);
}

// A serial download: the words run on across the lines, which break where
// the transfer broke them, even between a "_" and its kind.
TEST(TopconGts7, ReadsTheWordsAcrossTheLinesOfASerialDownload) {
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(
        "  _'S1_(_)1.540_+1_ ?+00043575m0970930+1317260g+00043530t**+00+00111_*_\r\n"
        ",1.500_+2_ ?+00064702m0968990+1360970g+00064625t**+00+00099_*0048\r\n");
    ASSERT_EQ(book.setups.size(), 1u);
    EXPECT_EQ(book.setups[0].station, "S1");
    ExpectValue(book.setups[0].instrumentHeight, 1.54, "instrument");
    ASSERT_EQ(book.setups[0].readings.size(), 2u);
    const RawReading& first = book.setups[0].readings[0];
    EXPECT_EQ(first.target, "1");
    EXPECT_EQ(first.line, 1u);
    ExpectValue(first.slopeDistance, 43.575, "slope");
    ExpectValue(first.zenith, 97.093 * 0.9, "zenith");
    ExpectValue(first.direction, 131.726 * 0.9, "direction");
    // "_," on the next line is the first target's height.
    ExpectValue(first.targetHeight, 1.5, "target");
    EXPECT_FALSE(first.code.has_value());
    const RawReading& second = book.setups[0].readings[1];
    EXPECT_EQ(second.line, 2u);
    ExpectValue(second.slopeDistance, 64.702, "slope 2");
    ExpectValue(second.zenith, 96.899 * 0.9, "zenith 2");
    ExpectValue(second.direction, 136.097 * 0.9, "direction 2");
    ExpectValue(second.targetHeight, kNone, "no target height");
    EXPECT_EQ(second.code, std::optional<std::string>("0048"));
    // Without the station's name (not keyed in), no setup can be made.
    EXPECT_EQ(
        RefusalOf("_'_(_)1.540_+1_ ?+00043575m0970930+1317260g+00043530t**+00+00111_*_\r\n").line,
        1u);
}

TEST(TopconGts7, PassesSightingsBeforeTheFirstStationAndTargetsWithoutMeasurement) {
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(
        "_+P1_ ?+00010000m0900000+0000000d_\r\n" + kStation + "_+P2_*CODE_,1.5_\r\n");
    ASSERT_EQ(book.setups.size(), 1u);
    EXPECT_TRUE(book.setups[0].readings.empty());
    ASSERT_EQ(book.passed.size(), 2u);
    EXPECT_EQ(book.passed[0].line, 1u);
    EXPECT_EQ(book.passed[1].line, 3u);
}

struct BadCase {
    std::string file;
    std::size_t line;
    const char* part;
};

class Gts7BadRecords : public ::testing::TestWithParam<BadCase> {};

TEST_P(Gts7BadRecords, NameTheLine) {
    const Refusal refusal = RefusalOf(GetParam().file);
    EXPECT_EQ(refusal.line, GetParam().line);
    EXPECT_NE(refusal.message.find(GetParam().part), std::string::npos) << refusal.message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Gts7BadRecords,
    ::testing::Values(
        BadCase{kStation + "_+P2_ ?+00010000x0900000+0000000d_\r\n", 2,
                "неизвестная единица длины «x»"},
        BadCase{kStation + "_+P2_ ?+00010000m0900000+0000000q_\r\n", 2,
                "неизвестная единица углов «q»"},
        BadCase{kStation + "_+P2_ ?+00010000m0896000+0000000d_\r\n", 2,
                "зенитное расстояние «0896000» — не угол в градусах, минутах и секундах"},
        BadCase{kStation + "_+P2_ ?+00010000m09000O0+0000000d_\r\n", 2,
                "зенитное расстояние «09000O0» — не семь цифр угла"},
        BadCase{kStation + "_+P2_ ?+0001_\r\n", 2, "не по образцу GTS-7"},
        BadCase{kStation + "_+P2_ ?-00010000m0900000+0000000d_\r\n", 2, "отрицательное"},
        BadCase{kStation + "_+P2_ ?+00010000m0900000-0000100d_\r\n", 2,
                "горизонтальный круг «-0000100» со знаком минус"},
        BadCase{kStation + "_+P2_ ?+0001OO00m0900000+0000000d_\r\n", 2,
                "наклонное расстояние «0001OO00» — не восемь цифр"},
        BadCase{"_'S1_)1,52_\r\n", 1, "высота инструмента «1,52» — не число"},
        BadCase{kStation + "_+P2_ ?+00010000m0900000+0000000d_,x_\r\n", 2,
                "высота цели «x» — не число"},
        BadCase{kStation + "_+_ ?+00010000m0900000+0000000d_\r\n", 2, "у цели нет имени"},
        BadCase{"_'_)1.5_\r\n", 1, "у станции нет имени"},
        BadCase{kStation + "_+P2_#1_\r\n", 2, "неизвестное слово «_#1»"},
        BadCase{kStation + "_*CODE_\r\n", 2, "слово «_*CODE» не после цели"},
        BadCase{kStation + "_+P2_)1.5_\r\n", 2, "высота инструмента «_)1.5» не после станции"},
        BadCase{kStation + "P3 10.0\r\n", 2, "неизвестное слово «_P3 10.0»"}));

}  // namespace
}  // namespace vemra::test
