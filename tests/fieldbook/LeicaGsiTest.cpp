#include <gtest/gtest.h>

#include <string>

#include "fieldbook/FieldBook.h"
#include "fieldbook/FieldBookTestSupport.h"

// The GSI words as the unit digit (the 6th character) gives them: angles
// with five decimals in gon or degrees, DMS as ddd.mmsss, mil with four;
// lengths in mm (0), 0.001 ft (1), 0.1 mm (6), 0.0001 ft (7), 0.01 mm (8).
namespace vemra::test {
namespace {

using fieldbook::RawFormat;

// A GSI-8 file: a station block, then one reading block with the words.
std::string Gsi8(const std::string& words) {
    return "110001+000000S1 84..10+00000000 85..10+00000000 86..10+00000000 88..10+00001500 \r\n"
           "110002+000000P1 " +
           words + "\r\n";
}

struct WordCase {
    const char* words;
    double direction;
    double zenith;
    double slope;
    double horizontal;
    double targetHeight;
};

class GsiWords : public ::testing::TestWithParam<WordCase> {};

TEST_P(GsiWords, GiveDegreesAndMetres) {
    const WordCase& row = GetParam();
    const fieldbook::RawReading reading = FirstReading(Gsi8(row.words));
    EXPECT_EQ(reading.target, "P1");
    EXPECT_EQ(reading.line, 2u);
    ExpectValue(reading.direction, row.direction, "direction");
    ExpectValue(reading.zenith, row.zenith, "zenith");
    ExpectValue(reading.slopeDistance, row.slope, "slope");
    ExpectValue(reading.horizontalDistance, row.horizontal, "horizontal");
    ExpectValue(reading.targetHeight, row.targetHeight, "target height");
}

INSTANTIATE_TEST_SUITE_P(
    Table, GsiWords,
    ::testing::Values(
        // 123.45678 gon is 111.111102 degrees.
        WordCase{"21.102+12345678 ", 111.111102, kNone, kNone, kNone, kNone},
        WordCase{"21.103+12345678 ", 123.45678, kNone, kNone, kNone, kNone},
        // 123 45' 12.0".
        WordCase{"21.104+12345120 ", 123.0 + 45.0 / 60.0 + 12.0 / 3600.0, kNone, kNone, kNone,
                 kNone},
        // 1234.5678 mil x 360 / 6400.
        WordCase{"21.105+12345678 ", 69.44443875, kNone, kNone, kNone, kNone},
        // 400 gon is the reading 0; 100 gon is 90 degrees.
        WordCase{"21.102+40000000 22.102+10000000 ", 0.0, 90.0, kNone, kNone, kNone},
        WordCase{"22.104+27000000 ", kNone, 270.0, kNone, kNone, kNone},
        WordCase{"31..00+00012345 ", kNone, kNone, 12.345, kNone, kNone},
        WordCase{"31..01+00012345 ", kNone, kNone, 3.762756, kNone, kNone},
        WordCase{"31..06+00012345 ", kNone, kNone, 1.2345, kNone, kNone},
        WordCase{"31..07+00012345 ", kNone, kNone, 0.3762756, kNone, kNone},
        WordCase{"31..08+00012345 ", kNone, kNone, 0.12345, kNone, kNone},
        WordCase{"32..00+00012345 87..10+00001600", kNone, kNone, kNone, 12.345, 1.6},
        // A distance word of zero: the pointing had no distance.
        WordCase{"21.102+10000000 31..00+00000000 32..00+00000000 ", 90.0, kNone, kNone, kNone,
                 kNone},
        // A word the route does not need is passed over undecoded.
        WordCase{"21.102+10000000 51....+0000+000 ", 90.0, kNone, kNone, kNone, kNone},
        // Dashes are a value the instrument did not measure: no value.
        WordCase{"21.102+10000000 22.102+10000000 31..00+-------- 32..00+00012345 ", 90.0, 90.0,
                 kNone, 12.345, kNone},
        WordCase{"21.102+-------- 22.102+10000000 31..00+00012345 87..10+-------- ", kNone, 90.0,
                 12.345, kNone, kNone},
        WordCase{"21.102+10000000 33..00+000----- 87..10+00001600 ", 90.0, kNone, kNone, kNone,
                 1.6},
        // A value not measured needs no unit.
        WordCase{"21.102+10000000 31....+-------- ", 90.0, kNone, kNone, kNone, kNone}));

TEST(LeicaGsi, ReadsTheStationBlockAndPassesCodeBlocksAndUnsetReadings) {
    const std::string file =
        "110001+00000001 21.102+10000000 \r\n"  // before any station
        "110002+00000S12 84..10+00001000 85..10+00002000 86..10+00000300 88..10+00001550 \r\n"
        "410003+00000013 42....+000TREES \r\n"
        "110004+0000A101 21.102+20000000 22.102+10000000 31..00+00100000 \r\n";
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(file);
    EXPECT_EQ(book.format, RawFormat::LeicaGsi8);
    ASSERT_EQ(book.setups.size(), 1u);
    EXPECT_EQ(book.setups[0].station, "S12");
    EXPECT_EQ(book.setups[0].line, 2u);
    ExpectValue(book.setups[0].instrumentHeight, 1.55, "instrument height");
    ASSERT_EQ(book.setups[0].readings.size(), 1u);
    EXPECT_EQ(book.setups[0].readings[0].target, "A101");
    EXPECT_EQ(book.setups[0].readings[0].kind, fieldbook::RawReading::Kind::Observation);
    ExpectValue(book.setups[0].readings[0].direction, 180.0, "direction");
    ExpectValue(book.setups[0].readings[0].slopeDistance, 100.0, "slope");
    ASSERT_EQ(book.passed.size(), 2u);
    EXPECT_EQ(book.passed[0].line, 1u);
    EXPECT_EQ(book.passed[1].line, 3u);
}

TEST(LeicaGsi, ReadsGsi16BlocksAndNamesOfAnyBytes) {
    const std::string file =
        "*110001+0000000000000008 84..16+0000000009999994 88..16+0000000000016450\n"
        "*110002+000000000\xCF\xD0-\xC1\xDB\x31\x32 21.324+0000000035959561 "
        "22.324+0000000009325006 31..06+0000000000578473 32..16+0000000000577445 "
        "87..16+0000000000014210 \n";
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(file);
    EXPECT_EQ(book.format, RawFormat::LeicaGsi16);
    ASSERT_EQ(book.setups.size(), 1u);
    EXPECT_EQ(book.setups[0].station, "8");
    ExpectValue(book.setups[0].instrumentHeight, 1.645, "instrument height");
    ASSERT_EQ(book.setups[0].readings.size(), 1u);
    const fieldbook::RawReading& reading = book.setups[0].readings[0];
    EXPECT_EQ(reading.target, "\xCF\xD0-\xC1\xDB\x31\x32");  // Windows-1251 bytes, as they are
    ExpectValue(reading.direction, 359.0 + 59.0 / 60.0 + 56.1 / 3600.0, "direction");
    ExpectValue(reading.zenith, 93.0 + 25.0 / 60.0 + 0.6 / 3600.0, "zenith");
    ExpectValue(reading.slopeDistance, 57.8473, "slope");
    ExpectValue(reading.horizontalDistance, 57.7445, "horizontal");
    ExpectValue(reading.targetHeight, 1.421, "target height");
}

// Station setups as code blocks, where a file has no station blocks: the
// code (word 41) first, then the station's name (42) and the instrument
// height (43), in millimetres or with its decimal point, or in the unit of
// the word's 6th character.
struct CodeSetupCase {
    const char* name;
    std::string file;
    const char* second;
    double height;
};

class GsiCodeBlockSetups : public ::testing::TestWithParam<CodeSetupCase> {};

TEST_P(GsiCodeBlockSetups, StartSetups) {
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(GetParam().file);
    ASSERT_EQ(book.setups.size(), 2u);
    EXPECT_EQ(book.setups[0].station, "S12");
    EXPECT_EQ(book.setups[0].line, 1u);
    ExpectValue(book.setups[0].instrumentHeight, 1.55, "instrument height");
    ASSERT_EQ(book.setups[0].readings.size(), 1u);
    EXPECT_EQ(book.setups[0].readings[0].target, "A101");
    EXPECT_EQ(book.setups[0].readings[0].line, 2u);
    EXPECT_EQ(book.setups[1].station, GetParam().second);
    EXPECT_EQ(book.setups[1].line, 3u);
    ExpectValue(book.setups[1].instrumentHeight, GetParam().height, "second instrument height");
    ASSERT_EQ(book.setups[1].readings.size(), 1u);
    EXPECT_EQ(book.setups[1].readings[0].target, "S12");
    EXPECT_TRUE(book.passed.empty());
}

std::string CodeSetups(const std::string& secondSetup) {
    return "410001+00000002 42....+00000S12 43....+00001550 \r\n"
           "110002+0000A101 21.102+20000000 22.102+10000000 31..00+00100000 \r\n" +
           secondSetup +
           "\r\n"
           "110004+00000S12 21.102+00000000 22.102+10000000 31..00+00100000 \r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Table, GsiCodeBlockSetups,
    ::testing::Values(
        CodeSetupCase{"millimetres", CodeSetups("410003+00000002 42....+0000A101 43....+00001600"),
                      "A101", 1.6},
        CodeSetupCase{"decimal_point",
                      CodeSetups("410003+00000002 42....+0000A101 43....+0001.625"), "A101", 1.625},
        CodeSetupCase{"unit_of_the_word",
                      CodeSetups("410003+00000002 42....+0000A101 43..16+00016250"), "A101", 1.625},
        CodeSetupCase{"height_not_measured",
                      CodeSetups("410003+00000002 42....+0000A101 43....+--------"), "A101", kNone},
        CodeSetupCase{"more_information_words",
                      CodeSetups("410003+00000004 42....+0000A101 43....+00001600 "
                                 "44....+00000S12"),
                      "A101", 1.6},
        CodeSetupCase{"gsi16",
                      "*410001+0000000000000002 42....+0000000000000S12 43....+0000000000001550 \n"
                      "*110002+000000000000A101 21.324+0000000020000000 22.324+0000000009000000 \n"
                      "*410003+0000000000000002 42....+000000000000A101 43....+0000000000001600\n"
                      "*110004+0000000000000S12 21.324+0000000000000000 22.324+0000000009000000 \n",
                      "A101", 1.6}),
    [](const ::testing::TestParamInfo<CodeSetupCase>& row) { return std::string(row.param.name); });

// Code blocks that are no station setup stay code blocks: a feature code
// without a height, a height that is text, no station name, and every code
// block of a file whose setups are station blocks.
TEST(LeicaGsi, PassesCodeBlocksThatAreNoSetup) {
    const std::string file =
        "410001+00000002 42....+00000S12 43....+00001550 \r\n"
        "410002+00000013 42....+000TREES \r\n"
        "410003+00000013 42....+000TREES 43....+0000OAKS \r\n"
        "410004+00000002 42....+00000000 43....+00001600 \r\n"
        "110005+0000A101 21.102+20000000 \r\n";
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(file);
    ASSERT_EQ(book.setups.size(), 1u);
    ASSERT_EQ(book.setups[0].readings.size(), 1u);
    ASSERT_EQ(book.passed.size(), 3u);
    EXPECT_EQ(book.passed[0].line, 2u);
    EXPECT_EQ(book.passed[1].line, 3u);
    EXPECT_EQ(book.passed[2].line, 4u);

    const fieldbook::FieldBook withStations = fieldbook::ReadFieldBook(
        "110001+00000S12 84..10+00001000 85..10+00002000 86..10+00000300 88..10+00001550 \r\n"
        "410002+00000002 42....+0000A101 43....+00001600 \r\n"
        "110003+0000A101 21.102+20000000 \r\n");
    ASSERT_EQ(withStations.setups.size(), 1u);
    EXPECT_EQ(withStations.setups[0].station, "S12");
    ASSERT_EQ(withStations.setups[0].readings.size(), 1u);
    ASSERT_EQ(withStations.passed.size(), 1u);
    EXPECT_EQ(withStations.passed[0].line, 2u);
}

struct BadCase {
    const char* words;
    std::size_t line;
    const char* part;  // a piece of the message
};

class GsiBadWords : public ::testing::TestWithParam<BadCase> {};

TEST_P(GsiBadWords, AreRefusedNamingTheLine) {
    const BadCase& row = GetParam();
    const Refusal refusal = RefusalOf(Gsi8(row.words));
    EXPECT_EQ(refusal.line, row.line);
    EXPECT_NE(refusal.message.find(row.part), std::string::npos) << refusal.message;
    // The line is the refusal's number, never also a part of its text.
    EXPECT_EQ(refusal.message.find("трока"), std::string::npos) << refusal.message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, GsiBadWords,
    ::testing::Values(
        BadCase{"21.102+1234", 2, "обрезано"}, BadCase{"21.102+12A45678", 2, "не число"},
        BadCase{"21.102+123-5678", 2, "не число"}, BadCase{"21.102+-----678", 2, "не число"},
        BadCase{"21.107+12345678", 2, "неизвестная единица угла"},
        BadCase{"31..02+00012345", 2, "неизвестная единица длины"},
        BadCase{"88..19+00001500", 2, "неизвестная единица длины"},
        BadCase{"21.102*12345678", 2, "нет знака"}, BadCase{"21.102+123456789", 2, "длиннее"},
        BadCase{"21.104+12365000", 2, "больше 59"}, BadCase{"31..00-00012345", 2, "отрицательное"},
        BadCase{"2X.102+12345678", 2, "индекса"}));

TEST(LeicaGsi, RefusesAStationBlockWithoutItsPointName) {
    const Refusal refusal = RefusalOf("84..10+00000000 88..10+00001500\r\n");
    EXPECT_EQ(refusal.line, 1u);
    EXPECT_NE(refusal.message.find("нет слова 11"), std::string::npos) << refusal.message;
}

}  // namespace
}  // namespace vemra::test
