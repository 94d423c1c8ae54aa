#include <gtest/gtest.h>

#include <string>

#include "fieldbook/FieldBook.h"
#include "fieldbook/FieldBookTestSupport.h"

// FBK: BK sets up on a station with its backsight, LS gives the instrument
// and rod heights, AD/F1/F2 "VA" a sighting (angle right ddd.mmss, slope
// distance, zenith angle ddd.mmss, a quoted description); UNIT the lengths'
// unit; NE a point's coordinates, passed.
namespace vemra::test {
namespace {

using fieldbook::RawReading;

const std::string kSetup = "BK S1 P1 0.0000\r\nLS 1.5200 1.6000\r\n";

struct SightingCase {
    const char* unit;
    const char* record;
    double slope;
    double direction;
    double zenith;
};

class FbkSightings : public ::testing::TestWithParam<SightingCase> {};

TEST_P(FbkSightings, GiveDegreesAndMetres) {
    const SightingCase& row = GetParam();
    const RawReading reading = FirstReading(std::string(row.unit) + kSetup + row.record + "\r\n");
    EXPECT_EQ(reading.target, "P2");
    ExpectValue(reading.slopeDistance, row.slope, "slope");
    ExpectValue(reading.direction, row.direction, "direction");
    ExpectValue(reading.zenith, row.zenith, "zenith");
}

INSTANTIATE_TEST_SUITE_P(
    Table, FbkSightings,
    ::testing::Values(
        // 45°30'20", 125.350 m, 89°59'40".
        SightingCase{"", "AD VA P2 45.3020 125.350 89.5940 \"EP\"", 125.35,
                     45.0 + 30.0 / 60.0 + 20.0 / 3600.0, 89.0 + 59.0 / 60.0 + 40.0 / 3600.0},
        SightingCase{"", "F1 VA P2 0.0000 10.000 90.0000", 10.0, 0.0, 90.0},
        // Face II, seconds to a tenth.
        SightingCase{"", "F2 VA P2 180.00005 10.000 270.0000", 10.0, 180.0 + 0.5 / 3600.0, 270.0},
        // 100 international feet; 100 US survey feet.
        SightingCase{"UNIT FEET\r\n", "AD\tVA\tP2\t0.0000\t100.000\t90.0000", 30.48, 0.0, 90.0},
        SightingCase{"UNIT USFEET\r\n", "AD VA P2 0.0000 100.000 90.0000", 120000.0 / 3937.0, 0.0,
                     90.0}));

TEST(CarlsonFbk, ReadsSetupsHeightsAndDescriptions) {
    const std::string file =
        "NE 1 5000.0000 5000.0000 100.0000 \"CP\"\r\n"
        "! \xCF\xF0\xE8\xEC\xE5\xF7\xE0\xED\xE8\xE5\r\n" +
        kSetup +
        "F1 VA P1 0.0000 100.000 90.0000 \"CP\"\r\n"
        "F1 VA P2 90.0000 50.000 90.3000 \"\xD3\xE3\xEE\xEB\"\r\n"
        "LS 1.5200 2.0000\r\n"
        "AD VA 101 10.0000 20.000 91.0000\r\n"
        "BK S2 S1\r\n"
        "LS 1.4500\r\n"
        "AD VD 102 10.0000 20.000 1.5\r\n"
        "F1 VA S1 0.0000 50.000 89.3000\r\n";
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(file);
    EXPECT_EQ(book.format, fieldbook::RawFormat::CarlsonFbk);
    ASSERT_EQ(book.setups.size(), 2u);
    const fieldbook::RawSetup& first = book.setups[0];
    EXPECT_EQ(first.station, "S1");
    EXPECT_EQ(first.backsight, std::optional<std::string>("P1"));
    EXPECT_EQ(first.line, 3u);
    ExpectValue(first.instrumentHeight, 1.52, "instrument");
    ASSERT_EQ(first.readings.size(), 3u);
    EXPECT_EQ(first.readings[0].code, std::optional<std::string>("CP"));
    EXPECT_EQ(first.readings[1].code, std::optional<std::string>("\xD3\xE3\xEE\xEB"));
    ExpectValue(first.readings[1].targetHeight, 1.6, "rod");
    // A later LS changes the rod for the sightings after it.
    EXPECT_EQ(first.readings[2].target, "101");
    ExpectValue(first.readings[2].targetHeight, 2.0, "rod 2");
    EXPECT_FALSE(first.readings[2].code.has_value());
    EXPECT_EQ(first.readings[2].line, 8u);
    const fieldbook::RawSetup& second = book.setups[1];
    EXPECT_EQ(second.station, "S2");
    EXPECT_EQ(second.backsight, std::optional<std::string>("S1"));
    ExpectValue(second.instrumentHeight, 1.45, "instrument 2");
    // The VD sighting (a height difference, no zenith) is passed.
    ASSERT_EQ(second.readings.size(), 1u);
    EXPECT_EQ(second.readings[0].target, "S1");
    ExpectValue(second.readings[0].targetHeight, 2.0, "rod kept");
    ASSERT_EQ(book.passed.size(), 3u);
    EXPECT_EQ(book.passed[0].line, 1u);
    EXPECT_EQ(book.passed[1].line, 2u);
    EXPECT_EQ(book.passed[2].line, 11u);
}

struct BadCase {
    std::string file;
    std::size_t line;
    const char* part;
};

class FbkBadRecords : public ::testing::TestWithParam<BadCase> {};

TEST_P(FbkBadRecords, NameTheLine) {
    const Refusal refusal = RefusalOf(GetParam().file);
    EXPECT_EQ(refusal.line, GetParam().line);
    EXPECT_NE(refusal.message.find(GetParam().part), std::string::npos) << refusal.message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FbkBadRecords,
    ::testing::Values(
        BadCase{kSetup + "AD VA P2 91.6000 10.000 90.0000\r\n", 3, "ггг.ммсс"},
        BadCase{kSetup + "AD VA P2 0.0000 -10.000 90.0000\r\n", 3, "отрицательное"},
        BadCase{kSetup + "AD VA P2 0.0000 1O.000 90.0000\r\n", 3, "не число"},
        BadCase{kSetup + "AD VA P2 0.0000 10.000\r\n", 3, "недостаточно полей"},
        BadCase{kSetup + "AD VA P2 0.0000 10.000 90.0000 1.5\r\n", 3, "лишнее поле «1.5»"},
        BadCase{kSetup + "AD HZ P2 0.0000 10.000 90.0000\r\n", 3,
                "неизвестный вид вертикального угла «HZ»"},
        BadCase{kSetup + "AD VA P2 0.0000 10.000 90.0000 \"EP\r\n", 3, "без закрывающей кавычки"},
        BadCase{kSetup + "AD VA P2 0.0000 10.000 90.0000 \"EP\" 7\r\n", 3, "после описания"},
        BadCase{"BK S1\r\n", 1, "недостаточно полей"},
        BadCase{"BK S1 P1 9O.0000\r\n", 1, "ггг.ммсс"},
        BadCase{kSetup + "LS x\r\n", 3, "высота инструмента «x» — не число"},
        BadCase{"UNIT CHAINS\r\n", 1, "неизвестная единица длины «CHAINS»"},
        BadCase{kSetup + "ad VA P2 0 1 90\r\n", 3, "неизвестная запись"}));

}  // namespace
}  // namespace vemra::test
