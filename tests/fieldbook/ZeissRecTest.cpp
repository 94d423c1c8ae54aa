#include <gtest/gtest.h>

#include <string>

#include "fieldbook/FieldBook.h"
#include "fieldbook/FieldBookTestSupport.h"

// Zeiss R5 ("For R5|Adr NNNN|type code+point|block|block|block|") and Rec
// 500 (fixed columns: address 1-7, text 9-18, point 19-27, the station's
// "S" in 28, blocks from 37): a station with ih or "S" starts a setup, th
// the target height of the sightings after it, SD/HD, Hz, V1/V2 a sighting,
// coordinates alone are passed.
namespace vemra::test {
namespace {

using fieldbook::RawFormat;
using fieldbook::RawReading;

const std::string kR5Station = "For R5|Adr 0001|TI     S1|ih       1.520 m   |\r\n";

struct R5Case {
    const char* record;
    double slope;
    double horizontal;
    double direction;
    double zenith;
};

class R5Sightings : public ::testing::TestWithParam<R5Case> {};

TEST_P(R5Sightings, GiveDegreesAndMetres) {
    const R5Case& row = GetParam();
    const RawReading reading = FirstReading(kR5Station + row.record + "\r\n");
    EXPECT_EQ(reading.target, "P2");
    EXPECT_EQ(reading.line, 2u);
    ExpectValue(reading.slopeDistance, row.slope, "slope");
    ExpectValue(reading.horizontalDistance, row.horizontal, "horizontal");
    ExpectValue(reading.direction, row.direction, "direction");
    ExpectValue(reading.zenith, row.zenith, "zenith");
}

INSTANTIATE_TEST_SUITE_P(
    Table, R5Sightings,
    ::testing::Values(
        // 50 gon is 45°, 100 gon 90°.
        R5Case{"For R5|Adr 0002|TR     P2|SD      12.345 m   |Hz      50.0000 gon|V1     "
               "100.0000 gon|",
               12.345, kNone, 45.0, 90.0},
        // Degrees, ddd.mmss, feet; V2 from the horizon.
        R5Case{"For R5|Adr 0002|TR     P2|HD      10.000 ft  |Hz      12.5000 deg|V2       "
               "2.3000 DMS|",
               kNone, 3.048, 12.5, 87.5},
        // The horizontal distance mode: HD, Hz and the height difference h.
        R5Case{"For R5|Adr 0002|TR     P2|HD      10.000 m   |Hz      90.0000 DEG|h       "
               "-0.125 m   |",
               kNone, 10.0, 90.0, kNone},
        // 3200 mil is 180°; face II beyond 200 gon.
        R5Case{"For R5|Adr 0002|TR NTRP2|SD 1.000 m|Hz 3200.000 mil|V1 300.0000 gon|", 1.0, kNone,
               180.0, 270.0}));

TEST(ZeissR5, KeepsStationsHeightsAndCodesAndPassesCoordinates) {
    const std::string file = kR5Station +
                             "For R5|Adr 0002|KR NTR1100|X       21.259 m   |Y       59.620 m   "
                             "|Z       11.256 m   |\r\n"
                             "For R5|Adr 0003|TI        |th       1.600 m   |\r\n"
                             "For R5|Adr 0004|TR FNC1101|SD      12.345 m   |Hz      50.0000 gon|"
                             "V1     100.0000 gon|\r\n"
                             "For R5|Adr 0005|TI     S2|ih       1.480 m   |\r\n"
                             "For R5|Adr 0006|TR     S1|SD      12.345 m   |Hz     250.0000 gon|"
                             "V1     300.0000 gon|\r\n";
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(file);
    EXPECT_EQ(book.format, RawFormat::ZeissR5);
    ASSERT_EQ(book.setups.size(), 2u);
    EXPECT_EQ(book.setups[0].station, "S1");
    ExpectValue(book.setups[0].instrumentHeight, 1.52, "instrument");
    ASSERT_EQ(book.setups[0].readings.size(), 1u);
    const RawReading& reading = book.setups[0].readings[0];
    EXPECT_EQ(reading.target, "1101");
    EXPECT_EQ(reading.code, std::optional<std::string>("FNC"));
    ExpectValue(reading.targetHeight, 1.6, "target");
    EXPECT_EQ(book.setups[1].station, "S2");
    ASSERT_EQ(book.setups[1].readings.size(), 1u);
    ExpectValue(book.setups[1].readings[0].targetHeight, 1.6, "target kept");
    ExpectValue(book.setups[1].readings[0].direction, 225.0, "direction");
    ASSERT_EQ(book.passed.size(), 2u);
    EXPECT_EQ(book.passed[0].line, 2u);
    EXPECT_EQ(book.passed[0].what, "координаты точки");
    EXPECT_EQ(book.passed[1].line, 3u);
}

TEST(ZeissRec500, ReadsTheStationItsHeightsAndTheSightingsInGon) {
    // The first lines as a Rec 500 download gives them, then sightings.
    const std::string file =
        "   0001 OR.COOR                                                                \r\n"
        "   0002                   0S        X        0.000 Y         0.000 Z     0.000 \r\n"
        "   0003                                            Om     397.0370             \r\n"
        "   0004 POLAR                                                                  \r\n"
        "   0005 INPUT                       th       1.500 ih        1.450             \r\n"
        "   0006                   1         SD      12.345 Hz     150.0000 V1     99.0000\r\n"
        "   0007                   2         HD      20.000 Hz     350.0000 V1    301.0000\r\n"
        "   0008                   3         X       -0.472 Y         1.576 Z     0.004 \r\n"
        "END                                                                            \r\n";
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(file);
    EXPECT_EQ(book.format, RawFormat::ZeissRec500);
    ASSERT_EQ(book.setups.size(), 1u);
    const fieldbook::RawSetup& setup = book.setups[0];
    EXPECT_EQ(setup.station, "0");
    EXPECT_EQ(setup.line, 2u);
    ExpectValue(setup.instrumentHeight, 1.45, "instrument");
    ASSERT_EQ(setup.readings.size(), 2u);
    EXPECT_EQ(setup.readings[0].target, "1");
    ExpectValue(setup.readings[0].slopeDistance, 12.345, "slope");
    ExpectValue(setup.readings[0].direction, 135.0, "direction");
    ExpectValue(setup.readings[0].zenith, 89.1, "zenith");
    ExpectValue(setup.readings[0].targetHeight, 1.5, "target");
    ExpectValue(setup.readings[1].horizontalDistance, 20.0, "horizontal");
    ExpectValue(setup.readings[1].direction, 315.0, "direction 2");
    ExpectValue(setup.readings[1].zenith, 270.9, "zenith 2");
    // OR.COOR, Om, POLAR, the coordinates of 3 and END.
    EXPECT_EQ(book.passed.size(), 5u);
}

struct BadCase {
    std::string file;
    std::size_t line;
    const char* part;
};

class ZeissBadRecords : public ::testing::TestWithParam<BadCase> {};

TEST_P(ZeissBadRecords, NameTheLine) {
    const Refusal refusal = RefusalOf(GetParam().file);
    EXPECT_EQ(refusal.line, GetParam().line);
    EXPECT_NE(refusal.message.find(GetParam().part), std::string::npos) << refusal.message;
}

const std::string kRecStation = "   0001                  S1S\r\n";

INSTANTIATE_TEST_SUITE_P(
    Table, ZeissBadRecords,
    ::testing::Values(
        BadCase{kR5Station + "For R5|Adr 0002|TR     P2|SD 1.000 yd|\r\n", 2,
                "неизвестная единица длины «yd»"},
        BadCase{kR5Station + "For R5|Adr 0002|TR     P2|Hz 1.000 rad|\r\n", 2,
                "неизвестная единица углов «rad»"},
        BadCase{kR5Station + "For R5|Adr 0002|TR     P2|V4 10.0 %|\r\n", 2,
                "неизвестный блок данных «V4»"},
        BadCase{kR5Station + "For R5|Adr 0002|TR     P2|h 1,5 m|\r\n", 2,
                "превышение h «1,5» — не число"},
        BadCase{kR5Station + "For R5|Adr 0002|TR     P2|V1 91.6000 DMS|\r\n", 2, "ггг.ммсс"},
        BadCase{kR5Station + "For R5|Adr 0002|TR     P2|SD -1.000 m|\r\n", 2, "отрицательное"},
        BadCase{kR5Station + "For R5|Adr 0002|TR     P2|SD 1,0 m|\r\n", 2, "«1,0» — не число"},
        BadCase{kR5Station + "For R5|Adr 0002|TR     P2|Qq 1.0 m|\r\n", 2,
                "неизвестный блок данных «Qq»"},
        BadCase{kR5Station + "For R5|Adr 0002|TR     P2|SD|\r\n", 2,
                "не из метки, значения и единицы"},
        BadCase{kR5Station + "For R5|Adr 0002|TR        |SD 1.0 m|\r\n", 2, "нет номера точки"},
        BadCase{kR5Station + "For R4|Adr 0002|TR     P2|\r\n", 2, "начинается с «For R5|Adr"},
        BadCase{kRecStation + "   000A                  P2\r\n", 2, "номера строки"},
        BadCase{kRecStation + "   0002                  P2X\r\n", 2,
                "неизвестная отметка точки «X»"},
        BadCase{kRecStation + "   0002                  P2      7\r\n", 2, "столбцах 29-36"},
        BadCase{kRecStation + "   0002                  P2         SD\r\n", 2,
                "у блока «SD» нет значения"},
        BadCase{kRecStation + "   0002                  P2         SD 10.0 Zz 1\r\n", 2,
                "неизвестный блок данных «Zz»"},
        BadCase{kRecStation + "   0002 INPUT                       ih x\r\n", 2,
                "высота инструмента ih «x» — не число"}));

}  // namespace
}  // namespace vemra::test
