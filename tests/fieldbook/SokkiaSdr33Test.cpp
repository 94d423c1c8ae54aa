#include <gtest/gtest.h>

#include <string>

#include "fieldbook/FieldBook.h"
#include "fieldbook/FieldBookTestSupport.h"

// SDR33 records in fixed columns: the header's columns 41 (angles) and 42
// (lengths) give the units; names and numbers are 16 characters wide in a
// job of alphanumeric names, 4 and 10 in a job of numeric names (the SDR20
// layout).
namespace vemra::test {
namespace {

using fieldbook::RawReading;

std::string Pad(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

std::string Name16(const std::string& name) {
    return std::string(16 - std::min<std::size_t>(16, name.size()), ' ') + name;
}

// The header with angle unit `angle` and length unit `length`.
std::string Header(char angle, char length) {
    return "00NM" + Pad("SDR33 V04-04.02", 16) + "    " + Pad("01-Jan-27 12:00", 16) + angle +
           length + "1111\r\n";
}

std::string Station16(const std::string& station, const std::string& height) {
    return "02TP" + Name16(station) + Pad("0.000", 16) + Pad("0.000", 16) + Pad("0.000", 16) +
           Pad(height, 16) + "\r\n";
}

std::string Observation16(const std::string& code, const std::string& station,
                          const std::string& target, const std::string& slope,
                          const std::string& vertical, const std::string& horizontal) {
    return "09" + code + Name16(station) + Name16(target) + Pad(slope, 16) + Pad(vertical, 16) +
           Pad(horizontal, 16) + "\r\n";
}

struct ObservationCase {
    char angle;
    char length;
    const char* slope;
    const char* vertical;
    const char* horizontal;
    double expectedSlope;
    double expectedZenith;
    double expectedDirection;
    double expectedTargetHeight = 1.6;
};

class SdrObservations : public ::testing::TestWithParam<ObservationCase> {};

TEST_P(SdrObservations, GiveDegreesAndMetres) {
    const ObservationCase& row = GetParam();
    const std::string file =
        Header(row.angle, row.length) + Station16("STN1", "1.500") + "03NM" + Pad("1.600", 16) +
        "\r\n" + Observation16("F1", "STN1", "TGT2", row.slope, row.vertical, row.horizontal);
    const RawReading reading = FirstReading(file);
    EXPECT_EQ(reading.target, "TGT2");
    EXPECT_EQ(reading.line, 4u);
    ExpectValue(reading.slopeDistance, row.expectedSlope, "slope");
    ExpectValue(reading.zenith, row.expectedZenith, "zenith");
    ExpectValue(reading.direction, row.expectedDirection, "direction");
    ExpectValue(reading.targetHeight, row.expectedTargetHeight, "target height");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SdrObservations,
    ::testing::Values(
        ObservationCase{'1', '1', "100.123", "90.50000000", "45.25", 100.123, 90.5, 45.25},
        // Gon: 100 gon is 90 degrees, 50 gon 45.
        ObservationCase{'2', '1', "100.000", "100.0000", "50.0000", 100.0, 90.0, 45.0},
        // Mil: 1600 mil is 90 degrees.
        ObservationCase{'4', '1', "10", "1600", "3200", 10.0, 90.0, 180.0},
        // Feet: 100 ft is 30.48 m.
        ObservationCase{'1', '2', "100", "90", "360", 30.48, 90.0, 0.0, 1.6 * 0.3048},
        // An angle-only pointing.
        ObservationCase{'1', '1', "", "90", "10", kNone, 90.0, 10.0}));

TEST(SokkiaSdr33, ReadsTheSetupItsBacksightAndPassesTheRest) {
    const std::string file =
        Header('1', '1') + "10NM" + Pad("JOB\xC8\xCC\xDF", 16) + "121111\r\n" +
        Station16("STN1", "1.550") + "07TP" + Name16("STN1") + Name16("BS") + Pad("0.0000", 16) +
        Pad("12.0000", 16) + "\r\n" + Observation16("F1", "STN1", "BS", "50.0", "90", "12") +
        Observation16("F2", "STN1", "BS", "50.0", "270", "192") +
        Observation16("F1", "STN1", "FS", "60.0", "91", "100") + "08TP" + Name16("9") +
        Pad("1.0", 16) + "\r\n" + "13NMNote \xCF\xF0\xE8\xEC\xE5\xF7\xE0\xED\xE8\xE5\r\n" +
        Observation16("F1", "OTHER", "FS", "60.0", "91", "100");
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(file);
    EXPECT_EQ(book.format, fieldbook::RawFormat::SokkiaSdr33);
    ASSERT_EQ(book.setups.size(), 1u);
    const fieldbook::RawSetup& setup = book.setups[0];
    EXPECT_EQ(setup.station, "STN1");
    EXPECT_EQ(setup.line, 3u);
    EXPECT_EQ(setup.backsight, std::optional<std::string>("BS"));
    ExpectValue(setup.instrumentHeight, 1.55, "instrument height");
    ASSERT_EQ(setup.readings.size(), 3u);
    EXPECT_EQ(setup.readings[0].kind, RawReading::Kind::Backsight);
    EXPECT_EQ(setup.readings[1].kind, RawReading::Kind::Backsight);
    ExpectValue(setup.readings[1].zenith, 270.0, "face II zenith");
    EXPECT_EQ(setup.readings[2].kind, RawReading::Kind::Observation);
    EXPECT_FALSE(setup.readings[2].targetHeight.has_value());
    // The job (10), the coordinates (08), the note (13) and the pointing
    // from another station, each with its line.
    ASSERT_EQ(book.passed.size(), 4u);
    EXPECT_EQ(book.passed[0].line, 2u);
    EXPECT_EQ(book.passed[1].line, 8u);
    EXPECT_EQ(book.passed[2].line, 9u);
    EXPECT_EQ(book.passed[3].line, 10u);
}

TEST(SokkiaSdr33, ReadsTheLayoutOfFourCharacterNames) {
    // 02: station 5-8, N 9-18, E 19-28, Z 29-38, height 39-48; 09: station
    // 5-8, target 9-12, slope 13-22, vertical 23-32, horizontal 33-42.
    const std::string file = Header('1', '1') + "02TP0001" + Pad("0.000", 10) + Pad("0.000", 10) +
                             Pad("0.000", 10) + Pad("1.420", 10) + "\r\n" + "01KI1" +
                             std::string(45, ' ') + "2\r\n" + "09F100010002" + Pad("25.5", 10) +
                             Pad("10.5", 10) + Pad("33.25", 10) + "\r\n";
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(file);
    ASSERT_EQ(book.setups.size(), 1u);
    EXPECT_EQ(book.setups[0].station, "0001");
    ExpectValue(book.setups[0].instrumentHeight, 1.42, "instrument height");
    ASSERT_EQ(book.setups[0].readings.size(), 1u);
    const RawReading& reading = book.setups[0].readings[0];
    EXPECT_EQ(reading.target, "0002");
    ExpectValue(reading.slopeDistance, 25.5, "slope");
    // The instrument record's column 51 says 2: elevations, 90 - 10.5.
    ExpectValue(reading.zenith, 79.5, "zenith");
    ExpectValue(reading.direction, 33.25, "direction");
}

// A job as a serial download gives it: STX (0x02) before the first record,
// ETX (0x03) after the last, sometimes a checksum and line ends after that.
// The frame is passed over; the records inside are read as they stand.
std::string Job() {
    return Header('1', '1') + Station16("STN1", "1.550") +
           Observation16("F1", "STN1", "BS", "50.0", "90", "12") +
           Observation16("F2", "STN1", "BS", "50.0", "270", "192");
}

struct FrameCase {
    const char* name;
    std::string file;
};

class SdrSerialFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(SdrSerialFrame, IsPassedOver) {
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(GetParam().file);
    EXPECT_EQ(book.format, fieldbook::RawFormat::SokkiaSdr33);
    ASSERT_EQ(book.setups.size(), 1u);
    EXPECT_EQ(book.setups[0].station, "STN1");
    EXPECT_EQ(book.setups[0].line, 2u);
    ASSERT_EQ(book.setups[0].readings.size(), 2u);
    EXPECT_EQ(book.setups[0].readings[1].line, 4u);
    ExpectValue(book.setups[0].readings[1].direction, 192.0, "face II direction");
    EXPECT_TRUE(book.passed.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SdrSerialFrame,
    ::testing::Values(FrameCase{"plain", Job()}, FrameCase{"framed", "\x02" + Job() + "\x03"},
                      FrameCase{"checksum_after_etx", "\x02" + Job() +
                                                          "\x03"
                                                          "4F2A\r\n"},
                      FrameCase{"etx_on_last_record",
                                "\x02" + Job().substr(0, Job().size() - 2) + "\x03\r\n\x1a"},
                      FrameCase{"line_ends_after_etx", "\x02" + Job() + "\x03\r\n\r\n"},
                      FrameCase{"etx_without_stx", Job() + "\x03"}),
    [](const ::testing::TestParamInfo<FrameCase>& row) { return std::string(row.param.name); });

TEST(SokkiaSdr33, RefusesADownloadCutShortOfItsEnd) {
    // The last record is cut in the middle of its line.
    const Refusal refusal = RefusalOf("\x02" + Job().substr(0, Job().size() - 20));
    EXPECT_EQ(refusal.line, 4u);
    EXPECT_EQ(refusal.message,
              "передача файла не закончена: после знака начала STX (0x02) нет знака "
              "конца ETX (0x03), файл выгружен не полностью. Выгрузите его из прибора заново.");
}

TEST(SokkiaSdr33, RefusesRecordsAfterTheEndOfTheDownload) {
    const Refusal refusal = RefusalOf("\x02" + Job() + "\x03\r\n" +
                                      Observation16("F1", "STN1", "FS", "60", "91", "100"));
    EXPECT_EQ(refusal.line, 6u);
    EXPECT_EQ(refusal.message,
              "после знака конца передачи ETX (0x03) ещё есть записи «09F1            "
              "STN1              FS60              91      …»: в файле не одна выгрузка или "
              "он испорчен.");
}

struct BadCase {
    std::string file;
    std::size_t line;
    const char* part;
};

class SdrBadRecords : public ::testing::TestWithParam<BadCase> {};

TEST_P(SdrBadRecords, AreRefusedNamingTheLine) {
    const Refusal refusal = RefusalOf(GetParam().file);
    EXPECT_EQ(refusal.line, GetParam().line);
    EXPECT_NE(refusal.message.find(GetParam().part), std::string::npos) << refusal.message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SdrBadRecords,
    ::testing::Values(BadCase{Header('3', '1'), 1, "неизвестная единица углов"},
                      BadCase{Header('1', '7'), 1, "неизвестная единица длины"},
                      BadCase{"00NMSDR33 V04-04.02\r\n", 1, "нет единиц"},
                      BadCase{Station16("S", "1.5"), 1, "до заголовка 00"},
                      BadCase{Header('1', '1') + Station16("S", "1,5"), 2, "не число"},
                      BadCase{Header('1', '1') + Station16("S", "1.5") +
                                  Observation16("F1", "S", "T", "1O0.5", "90", "0"),
                              3, "не число"},
                      BadCase{Header('1', '1') + Station16("S", "1.5") +
                                  Observation16("F1", "S", "T", "-100.5", "90", "0"),
                              3, "отрицательное"},
                      BadCase{Header('1', '1') + "X9F1 abc\r\n", 2, "неизвестная запись"},
                      BadCase{Header('1', '1') + "09\r\n", 2, "неизвестная запись"}));

}  // namespace
}  // namespace vemra::test
