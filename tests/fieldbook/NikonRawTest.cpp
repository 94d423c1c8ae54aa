#include <gtest/gtest.h>

#include <string>

#include "fieldbook/FieldBook.h"
#include "fieldbook/FieldBookTestSupport.h"

// Nikon RAW v2.00: the units from the header's comment lines; ST a station,
// F1/F2 the pointings of the faces, SS/CP/SO side shots.
namespace vemra::test {
namespace {

using fieldbook::RawReading;

std::string Header(const std::string& distance, const std::string& angle,
                   const std::string& zero = "Zenith") {
    return "CO,Nikon RAW data format V2.00\r\nCO,Dist Units: " + distance +
           "\r\nCO,Angle Units: " + angle + "\r\nCO,Zero VA: " + zero + "\r\n";
}

struct PointingCase {
    std::string header;
    const char* record;
    double slope;
    double direction;
    double zenith;
    RawReading::Kind kind;
    const char* target;
    double height = 1.6;
};

class NikonPointings : public ::testing::TestWithParam<PointingCase> {};

TEST_P(NikonPointings, GiveDegreesAndMetres) {
    const PointingCase& row = GetParam();
    const std::string file =
        row.header + "ST,S1,,B1,,1.500,0.0000,0.0000\r\n" + row.record + "\r\n";
    const RawReading reading = FirstReading(file);
    EXPECT_EQ(reading.target, row.target);
    EXPECT_EQ(reading.kind, row.kind);
    EXPECT_EQ(reading.line, 6u);
    ExpectValue(reading.slopeDistance, row.slope, "slope");
    ExpectValue(reading.direction, row.direction, "direction");
    ExpectValue(reading.zenith, row.zenith, "zenith");
    ExpectValue(reading.targetHeight, row.height, "target height");
}

const double kDms = 45.0 + 30.0 / 60.0 + 10.0 / 3600.0;  // 45.3010

INSTANTIATE_TEST_SUITE_P(
    Table, NikonPointings,
    ::testing::Values(
        PointingCase{Header("Metres", "DDDMMSS"), "F1,P1,1.600,100.123,45.3010,90.1500,12:00:00",
                     100.123, kDms, 90.25, RawReading::Kind::Observation, "P1"},
        PointingCase{Header("Meters", "Gons"), "F2,P1,1.600,100.000,50.0000,300.0000,12:00:00",
                     100.0, 45.0, 270.0, RawReading::Kind::Observation, "P1"},
        PointingCase{Header("Metres", "Degrees"), "SS,P2,1.600,10.5,45.5,90.25,12:00:00,CODE", 10.5,
                     45.5, 90.25, RawReading::Kind::SideShot, "P2"},
        PointingCase{Header("Metres", "Mils"), "CP,P3,,1.600,10,1600,1600,12:00:00", 10.0, 90.0,
                     90.0, RawReading::Kind::SideShot, "P3"},
        PointingCase{Header("Metres", "DDDMMSS"), "SO,P4,P40,1.600,10,90.0000,90.0000,12:00:00",
                     10.0, 90.0, 90.0, RawReading::Kind::SideShot, "P4"},
        // 100 ft is 30.48 m; 100 US survey feet 100 x 1200 / 3937 m.
        PointingCase{Header("Feet", "DDDMMSS"), "F1,P1,10,100,0.0000,90.0000,12:00:00", 30.48, 0.0,
                     90.0, RawReading::Kind::Observation, "P1", 3.048},
        PointingCase{Header("US Feet", "DDDMMSS"), "F1,P1,10,100,0.0000,90.0000,12:00:00",
                     120000.0 / 3937.0, 0.0, 90.0, RawReading::Kind::Observation, "P1",
                     12000.0 / 3937.0},
        // Vertical angles from the horizon: 10 degrees up is the zenith 80.
        PointingCase{Header("Metres", "DDDMMSS", "Horizon"),
                     "F1,P1,1.600,10,0.0000,10.0000,12:00:00", 10.0, 0.0, 80.0,
                     RawReading::Kind::Observation, "P1"},
        // A pointing without its distance, and without its point's name
        // (the backsight of the station record).
        PointingCase{Header("Metres", "DDDMMSS"), "F1,,1.600,,0.0000,90.0000,12:00:00", kNone, 0.0,
                     90.0, RawReading::Kind::Observation, ""}));

TEST(NikonRaw, ReadsTheStationAndPassesCommentsOfAnyBytes) {
    const std::string file = Header("Metres", "DDDMMSS") +
                             "CO,\xCF\xF0\xE8\xEC\xE5\xF7\xE0\xED\xE8\xE5 \xB9 1\r\n"
                             "SS,9,1.5,10,0,90,12:00:00\r\n"  // before the first station
                             "MP,1,,0.000,0.000,0.000,ST\r\n"
                             "ST,\xD1\xD2\x31,,\xD0\xCF\x32,,1.430,0.0000,0.0000\r\n"
                             "F1,\xD0\xCF\x32,1.500,,0.0000,110.5344,13:47:08\r\n";
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(file);
    EXPECT_EQ(book.format, fieldbook::RawFormat::NikonRaw);
    ASSERT_EQ(book.setups.size(), 1u);
    EXPECT_EQ(book.setups[0].station, "\xD1\xD2\x31");
    EXPECT_EQ(book.setups[0].backsight, std::optional<std::string>("\xD0\xCF\x32"));
    EXPECT_EQ(book.setups[0].line, 8u);
    ExpectValue(book.setups[0].instrumentHeight, 1.43, "instrument height");
    ASSERT_EQ(book.setups[0].readings.size(), 1u);
    EXPECT_EQ(book.setups[0].readings[0].target, "\xD0\xCF\x32");
    // The first comment, the comment of any bytes, the side shot before the
    // station and the manual point.
    ASSERT_EQ(book.passed.size(), 4u);
    EXPECT_EQ(book.passed[0].line, 1u);
    EXPECT_EQ(book.passed[1].line, 5u);
    EXPECT_EQ(book.passed[2].line, 6u);
    EXPECT_EQ(book.passed[3].line, 7u);
}

// A record the instrument marked superseded ("*" before its type: the point
// was observed again, on the next record) is skipped, with a note on its
// setup for the reduction listing.
struct SupersededCase {
    const char* name;
    const char* record;
};

class NikonSuperseded : public ::testing::TestWithParam<SupersededCase> {};

TEST_P(NikonSuperseded, IsSkippedWithANote) {
    const std::string file = Header("Metres", "DDDMMSS") + "ST,S1,,B1,,1.500,0.0000,0.0000\r\n" +
                             GetParam().record +
                             "\r\nF1,P1,1.600,100.123,45.3010,90.1500,12:00:00\r\n";
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(file);
    ASSERT_EQ(book.setups.size(), 1u);
    ASSERT_EQ(book.setups[0].readings.size(), 1u);
    EXPECT_EQ(book.setups[0].readings[0].line, 7u);
    ExpectValue(book.setups[0].readings[0].direction, kDms, "direction");
    ASSERT_EQ(book.setups[0].notes.size(), 1u);
    EXPECT_EQ(book.setups[0].notes[0].line, 6u);
    EXPECT_EQ(book.setups[0].notes[0].what, "отменённая запись *" +
                                                std::string(GetParam().record).substr(1, 2) +
                                                " пропущена (наблюдение повторено)");
    ASSERT_EQ(book.passed.size(), 1u);  // the header's first comment
    EXPECT_EQ(book.passed[0].line, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NikonSuperseded,
    ::testing::Values(SupersededCase{"side_shot", "*SS,P1,1.600,100.5,45.3000,90.1500,12:00:00"},
                      SupersededCase{"face_one", "*F1,P1,1.600,100.5,45.3000,90.1500,12:00:00"},
                      SupersededCase{"face_two", "*F2,P1,1.600,100.5,225.3000,269.4500,12:00:00"},
                      SupersededCase{"control", "*CP,P1,,1.600,100.5,45.3000,90.1500,12:00:00"},
                      SupersededCase{"stake_out", "*SO,P1,P10,1.600,100.5,45.3,90.15,12:00:00"},
                      // Its fields are not read: a value of any form is no refusal.
                      SupersededCase{"bad_value", "*SS,P1,1.600,abc,45.7000,90.1500,12:00:00"}),
    [](const ::testing::TestParamInfo<SupersededCase>& row) {
        return std::string(row.param.name);
    });

TEST(NikonRaw, PassesASupersededRecordBeforeAnyStation) {
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(
        Header("Metres", "DDDMMSS") + "*SS,9,1.5,10,0,90,12:00:00\r\n*MP,1,,0.000,0.000,0.000\r\n");
    EXPECT_TRUE(book.setups.empty());
    ASSERT_EQ(book.passed.size(), 3u);
    EXPECT_EQ(book.passed[1].line, 5u);
    EXPECT_EQ(book.passed[1].what, "отменённая запись *SS пропущена");
    EXPECT_EQ(book.passed[2].line, 6u);
    EXPECT_EQ(book.passed[2].what, "отменённая запись *MP пропущена");
}

TEST(NikonRaw, RefusesASupersededStation) {
    const Refusal refusal = RefusalOf(Header("Metres", "DDDMMSS") + "*ST,S1,,B1,,1.500,0,0\r\n" +
                                      "F1,P1,1.600,100.123,45.3010,90.1500,12:00:00\r\n");
    EXPECT_EQ(refusal.line, 5u);
    EXPECT_EQ(refusal.message,
              "запись станции отменена (*ST), а за ней нет новой записи станции ST: "
              "измерения после неё не отнести ни к какой станции.");
}

TEST(NikonRaw, SkipsAStationSetUpAgainOnTheNextRecord) {
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(
        Header("Metres", "DDDMMSS") + "*ST,S1,,B1,,1.500,0,0\r\nCO,set up again\r\n" +
        "ST,S1,,B1,,1.550,0,0\r\nF1,P1,1.600,100.123,45.3010,90.1500,12:00:00\r\n");
    ASSERT_EQ(book.setups.size(), 1u);
    EXPECT_EQ(book.setups[0].line, 7u);
    ExpectValue(book.setups[0].instrumentHeight, 1.55, "instrument height");
    ASSERT_EQ(book.setups[0].readings.size(), 1u);
    ASSERT_EQ(book.passed.size(), 3u);
    EXPECT_EQ(book.passed[1].line, 5u);
    EXPECT_EQ(book.passed[1].what, "отменённая запись *ST пропущена");
}

struct BadCase {
    std::string file;
    std::size_t line;
    const char* part;
};

class NikonBadRecords : public ::testing::TestWithParam<BadCase> {};

TEST_P(NikonBadRecords, AreRefusedNamingTheLine) {
    const Refusal refusal = RefusalOf(GetParam().file);
    EXPECT_EQ(refusal.line, GetParam().line);
    EXPECT_NE(refusal.message.find(GetParam().part), std::string::npos) << refusal.message;
}

const std::string kStation = "ST,S1,,,,1.5,0,0\r\n";

INSTANTIATE_TEST_SUITE_P(
    Table, NikonBadRecords,
    ::testing::Values(
        BadCase{Header("Metres", "Radians"), 3, "неизвестная единица углов"},
        BadCase{Header("Yards", "DDDMMSS"), 2, "неизвестная единица длины"},
        BadCase{"CO,Angle Units: DDDMMSS\r\n" + kStation, 2, "единица длины не указана"},
        BadCase{"CO,Dist Units: Metres\r\n" + kStation + "F1,P,1.5,10,0,90,0\r\n", 3,
                "единица углов не указана"},
        BadCase{Header("Metres", "DDDMMSS") + kStation + "F1,P,1.5,abc,0,90,0\r\n", 6, "не число"},
        BadCase{Header("Metres", "DDDMMSS") + kStation + "F1,P,1.5,10,45.7010,90,0\r\n", 6,
                "ггг.ммсс"},
        BadCase{Header("Metres", "DDDMMSS") + kStation + "XYZ,1\r\n", 6, "неизвестная запись"},
        BadCase{Header("Metres", "DDDMMSS") + "ST,,,,,1.5\r\n", 5, "нет имени"}));

}  // namespace
}  // namespace vemra::test
