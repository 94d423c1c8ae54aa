#include <gtest/gtest.h>

#include <string>

#include "fieldbook/FieldBook.h"
#include "fieldbook/FieldBookTestSupport.h"

// RW5: MO gives the units (UN0 international foot, UN1 metre, UN2 US survey
// foot; AU0 ddd.mmss, AU1 gon), perhaps only in a note; OC a station, BK
// its backsight, LS its heights; BD/BR/FD/FR the faces of backsight and
// foresight, TR a traverse shot, SS a side shot.
namespace vemra::test {
namespace {

using fieldbook::RawReading;

const std::string kSetup =
    "OC,OPS1,N 5000.00000,E 5000.00000,EL100.000,--\r\nLS,HI1.500000,HR1.600000\r\n";

struct ShotCase {
    const char* mode;
    const char* record;
    double slope;
    double horizontal;
    double direction;
    double zenith;
    RawReading::Kind kind;
};

class Rw5Shots : public ::testing::TestWithParam<ShotCase> {};

TEST_P(Rw5Shots, GiveDegreesAndMetres) {
    const ShotCase& row = GetParam();
    const std::string file = std::string(row.mode) + "\r\n" + kSetup + row.record + "\r\n";
    const RawReading reading = FirstReading(file);
    EXPECT_EQ(reading.target, "P2");
    EXPECT_EQ(reading.kind, row.kind);
    EXPECT_EQ(reading.line, 4u);
    ExpectValue(reading.slopeDistance, row.slope, "slope");
    ExpectValue(reading.horizontalDistance, row.horizontal, "horizontal");
    ExpectValue(reading.direction, row.direction, "direction");
    ExpectValue(reading.zenith, row.zenith, "zenith");
}

const char* const kMetres = "MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0";
const double kSurveyFeet100 = 120000.0 / 3937.0;

INSTANTIATE_TEST_SUITE_P(
    Table, Rw5Shots,
    ::testing::Values(
        ShotCase{kMetres, "BD,OPS1,FPP2,AR90.3030,ZE89.3000,SD50.0000,--", 50.0, kNone,
                 90.0 + 30.0 / 60.0 + 30.0 / 3600.0, 89.5, RawReading::Kind::Backsight},
        ShotCase{kMetres, "BR,OPS1,FPP2,AR270.3030,ZE270.3000,SD50.0000", 50.0, kNone,
                 270.0 + 30.0 / 60.0 + 30.0 / 3600.0, 270.5, RawReading::Kind::Backsight},
        ShotCase{kMetres, "FD,OPS1,FPP2,AR0.00000,ZE90.00000,SD10.0000,--FENCE, 1", 10.0, kNone,
                 0.0, 90.0, RawReading::Kind::Foresight},
        ShotCase{kMetres, "FR,OPS1,FPP2,AR180.00000,ZE270.00000,HD10.0000", kNone, 10.0, 180.0,
                 270.0, RawReading::Kind::Foresight},
        ShotCase{kMetres, "TR,OPS1,FPP2,AL90.0000,VA10.0000,SD10.0000", 10.0, kNone, 270.0, 80.0,
                 RawReading::Kind::Foresight},
        ShotCase{kMetres, "SS,OPS1,FPP2,AR1.0000,ZE90.0000,SD1.0000", 1.0, kNone, 1.0, 90.0,
                 RawReading::Kind::SideShot},
        // UN0 is the international foot, UN2 the US survey foot.
        ShotCase{"MO,AD0,UN0,SF1.00000000,EC0,EO0.0,AU0", "FD,OPS1,FPP2,AR0,ZE90,SD100", 30.48,
                 kNone, 0.0, 90.0, RawReading::Kind::Foresight},
        ShotCase{"MO,AD0,UN2,SF1.00000000,EC0,EO0.0,AU0", "FD,OPS1,FPP2,AR0,ZE90,SD100",
                 kSurveyFeet100, kNone, 0.0, 90.0, RawReading::Kind::Foresight},
        // AU1: gon.
        ShotCase{"MO,AD0,UN1,AU1", "FD,OPS1,FPP2,AR50.0000,ZE100.0000,SD1", 1.0, kNone, 45.0, 90.0,
                 RawReading::Kind::Foresight},
        // The units only in a note.
        ShotCase{"--MO,AD0,UN2,SF1.00000000,EC0,EO0.0,AU0", "FD,OPS1,FPP2,AR0,ZE90,SD100",
                 kSurveyFeet100, kNone, 0.0, 90.0, RawReading::Kind::Foresight},
        ShotCase{"--JB,NMTRAV,DT01-01-2027,UN0", "FD,OPS1,FPP2,AR0,ZE90,SD100", 30.48, kNone, 0.0,
                 90.0, RawReading::Kind::Foresight}));

TEST(CarlsonRw5, ReadsTheSetupAndPassesNotesOfAnyBytes) {
    const std::string file =
        "JB,NMSAMPLE,DT06-27-2003,TM14:21:53\r\n"
        "--\xCF\xF0\xE8\xEC\xE5\xF7\xE0\xED\xE8\xE5: \xF5\xEE\xE4 \xB9 1\r\n"
        "SS,OPX,FP1,AR0,ZE90,SD1\r\n"  // before the station; the units come later
        "OC,OP\xD1\xD2\x31,N 0,E 0,EL0\r\n"
        "LS,HI1.550000,HR1.600000\r\n"
        "BK,OP\xD1\xD2\x31,BP\xD0\xCF\x32,BS0.00000,BC0.00000\r\n"
        "BD,OP\xD1\xD2\x31,FP\xD0\xCF\x32,AR0.00000,ZE90.00000,SD10.0000,--\xE0\xE1\r\n"
        "SS,OPOTHER,FP3,AR0,ZE90,SD1\r\n"
        "GPS,PN4,LA0,LN0,EL0\r\n"
        "MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0\r\n";
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(file);
    EXPECT_EQ(book.format, fieldbook::RawFormat::CarlsonRw5);
    ASSERT_EQ(book.setups.size(), 1u);
    const fieldbook::RawSetup& setup = book.setups[0];
    EXPECT_EQ(setup.station, "\xD1\xD2\x31");
    EXPECT_EQ(setup.line, 4u);
    EXPECT_EQ(setup.backsight, std::optional<std::string>("\xD0\xCF\x32"));
    ExpectValue(setup.instrumentHeight, 1.55, "instrument height");
    ASSERT_EQ(setup.readings.size(), 1u);
    EXPECT_EQ(setup.readings[0].target, "\xD0\xCF\x32");
    ExpectValue(setup.readings[0].slopeDistance, 10.0, "slope");
    ExpectValue(setup.readings[0].targetHeight, 1.6, "target height");
    // JB, the note, the shot before the station, the shot from another
    // station, GPS and MO.
    ASSERT_EQ(book.passed.size(), 6u);
    EXPECT_EQ(book.passed[1].line, 2u);
    EXPECT_EQ(book.passed[2].line, 3u);
    EXPECT_EQ(book.passed[3].line, 8u);
}

struct BadCase {
    std::string file;
    std::size_t line;
    const char* part;
};

class Rw5BadRecords : public ::testing::TestWithParam<BadCase> {};

TEST_P(Rw5BadRecords, AreRefusedNamingTheLine) {
    const Refusal refusal = RefusalOf(GetParam().file);
    EXPECT_EQ(refusal.line, GetParam().line);
    EXPECT_NE(refusal.message.find(GetParam().part), std::string::npos) << refusal.message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Rw5BadRecords,
    ::testing::Values(
        BadCase{kSetup + "FD,OPS1,FPP2,AR0,ZE90,SD100\r\n", 2, "единица длины не указана"},
        BadCase{"MO,AD0,UN5\r\n", 1, "неизвестная единица длины"},
        BadCase{"MO,AD0,UN1,AU7\r\n", 1, "неизвестная единица углов"},
        BadCase{std::string(kMetres) + "\r\n" + kSetup + "FD,OPS1,FPP2,AR91.6000,ZE90\r\n", 4,
                "ггг.ммсс"},
        BadCase{std::string(kMetres) + "\r\n" + kSetup + "FD,OPS1,FPP2,AR0,ZE90,SD-5\r\n", 4,
                "отрицательное"},
        BadCase{std::string(kMetres) + "\r\n" + kSetup + "FD,OPS1,FPP2,AR0,ZE9O\r\n", 4, "не угол"},
        BadCase{std::string(kMetres) + "\r\n" + kSetup + "LS,HIx\r\n", 4, "не число"},
        BadCase{std::string(kMetres) + "\r\nfd,OPS1,FPP2\r\n", 2, "неизвестная запись"},
        BadCase{std::string(kMetres) + "\r\nOC,N 0,E 0\r\n", 2, "нет поля OP"}));

}  // namespace
}  // namespace vemra::test
