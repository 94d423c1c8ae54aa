#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fieldbook/FieldBook.h"
#include "fieldbook/FieldBookReaders.h"
#include "fieldbook/FieldBookTestSupport.h"
#include "fieldbook/FieldBookUnits.h"

// The field book as a whole: the format recognised from the content, the
// files refused before any reader (no format, UTF-16, NUL bytes, too
// large), and the unit conversions every reader goes through.
namespace vemra::test {
namespace {

using fieldbook::RawFormat;

struct RecognitionCase {
    const char* text;
    std::optional<RawFormat> format;
};

class Recognition : public ::testing::TestWithParam<RecognitionCase> {};

TEST_P(Recognition, ComesFromTheFirstLineThatIsNotBlank) {
    EXPECT_EQ(fieldbook::RecogniseFormat(GetParam().text), GetParam().format) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Recognition,
    ::testing::Values(
        RecognitionCase{"110001+00000001 21.102+10000000 \r\n", RawFormat::LeicaGsi8},
        RecognitionCase{"\r\n\r\n  410001+00130027 42....+00001810\r\n", RawFormat::LeicaGsi8},
        RecognitionCase{"*110001+0000000000000001 21.324+0000000000000000\r\n",
                        RawFormat::LeicaGsi16},
        RecognitionCase{"00NMSDR33 V04-04.02     00-000-00 00:00 211111\r\n",
                        RawFormat::SokkiaSdr33},
        RecognitionCase{"09F1 fragment\r\n", RawFormat::SokkiaSdr33},
        RecognitionCase{"CO,Nikon RAW data format V2.00\r\n", RawFormat::NikonRaw},
        RecognitionCase{"ST,1,,2,,1.5,0,0\r\n", RawFormat::NikonRaw},
        RecognitionCase{"SS,2,1.500,8.986,107.9916,102.3376\r\n", RawFormat::NikonRaw},
        RecognitionCase{"JB,NMSAMPLE,DT06-27-2003,TM14:21:53\r\n", RawFormat::CarlsonRw5},
        RecognitionCase{"--a note first\r\nMO,AD0,UN1\r\n", RawFormat::CarlsonRw5},
        RecognitionCase{"SS,OP1,FP3,AR90.3333,ZE90.3333,SD25.55\r\n", RawFormat::CarlsonRw5},
        RecognitionCase{"_'S1_(CP_)1.520_\r\n", RawFormat::TopconGts7},
        RecognitionCase{"\r\n_+P2_ ?+00123456m0895040+1234530d_\r\n", RawFormat::TopconGts7},
        RecognitionCase{"NE 1 5000.0 5000.0 100.0 \"CP\"\r\n", RawFormat::CarlsonFbk},
        RecognitionCase{"BK S1 P1 0.0000\r\n", RawFormat::CarlsonFbk},
        RecognitionCase{"AD\tVA\tP2\t0.0000\t10.000\t90.0000\r\n", RawFormat::CarlsonFbk},
        RecognitionCase{"UNIT FEET\r\nBK S1 P1\r\n", RawFormat::CarlsonFbk},
        // The same record types with commas stay Nikon's and RW5's.
        RecognitionCase{"F1,2,1.500,10.000,0,900000,12:00:00\r\n", RawFormat::NikonRaw},
        RecognitionCase{"BK,OP1,BP2,BS0,BC0\r\n", RawFormat::CarlsonRw5},
        RecognitionCase{"LS,HI1.5,HR1.6\r\n", RawFormat::CarlsonRw5},
        RecognitionCase{"For R5|Adr 0001|TI     S1|ih       1.520 m   |\r\n", RawFormat::ZeissR5},
        RecognitionCase{"   0001 OR.COOR      \r\n", RawFormat::ZeissRec500},
        RecognitionCase{"   0001                   0S        X        0.000\r\n",
                        RawFormat::ZeissRec500},
        RecognitionCase{"   0001                  S1S\r\n", RawFormat::ZeissRec500},
        RecognitionCase{"0001 A1 100.000 200.000\r\n", std::nullopt},
        RecognitionCase{"For R4|Adr 0001|\r\n", std::nullopt},
        RecognitionCase{"_ a line of underscores\r\n", std::nullopt},
        RecognitionCase{"ADVA 1 2 3\r\n", std::nullopt},
        // A Geodimeter label file: a job file when it holds an observation,
        // else an area file of coordinates.
        RecognitionCase{"50=TRAV1\r\n23=11\r\n2=ST1\r\n5=P1\r\n7=10.0000\r\n",
                        RawFormat::GeodimeterJob},
        RecognitionCase{"0=note\r\n5=P1\r\n37=100.000\r\n38=200.000\r\n", RawFormat::TrimbleAre},
        RecognitionCase{"   1   A1  100.000  200.000\r\n", std::nullopt},
        RecognitionCase{"1234=x\r\n", std::nullopt},
        // A coordinate line of the TCR 705 export: name, then three numbers.
        RecognitionCase{"1,123.456,234.567,45.678,FENCE\r\n", RawFormat::LeicaTcr705},
        RecognitionCase{"P 7 , 1.5 , -2.5 , 3\r\n", RawFormat::LeicaTcr705},
        RecognitionCase{"1,123.456,234.567\r\n", std::nullopt},
        RecognitionCase{"1,123.456,A,45.678\r\n", std::nullopt},
        // Both a GSI-8 block and an SDR record: GSI is tried first.
        RecognitionCase{"11A012+00000001 \r\n", RawFormat::LeicaGsi8},
        RecognitionCase{"Obcat\r\n", std::nullopt}, RecognitionCase{"", std::nullopt},
        RecognitionCase{"\r\n \r\n", std::nullopt}));

TEST(FieldBook, NamesEveryFormat) {
    EXPECT_EQ(fieldbook::FormatName(RawFormat::LeicaGsi8), "Leica GSI-8");
    EXPECT_EQ(fieldbook::FormatName(RawFormat::LeicaGsi16), "Leica GSI-16");
    EXPECT_EQ(fieldbook::FormatName(RawFormat::SokkiaSdr33), "Sokkia SDR33");
    EXPECT_EQ(fieldbook::FormatName(RawFormat::NikonRaw), "Nikon RAW");
    EXPECT_EQ(fieldbook::FormatName(RawFormat::CarlsonRw5), "Carlson RW5");
    EXPECT_EQ(fieldbook::FormatName(RawFormat::TopconGts7), "Topcon GTS-7");
    EXPECT_EQ(fieldbook::FormatName(RawFormat::CarlsonFbk), "Carlson FBK");
    EXPECT_EQ(fieldbook::FormatName(RawFormat::ZeissR5), "Zeiss R5");
    EXPECT_EQ(fieldbook::FormatName(RawFormat::ZeissRec500), "Zeiss Rec 500");
    EXPECT_EQ(fieldbook::FormatName(RawFormat::TrimbleAre), "Trimble ARE");
    EXPECT_EQ(fieldbook::FormatName(RawFormat::GeodimeterJob), "Geodimeter JOB");
    EXPECT_EQ(fieldbook::FormatName(RawFormat::LeicaTcr705), "Leica TCR 705");
}

TEST(FieldBook, ListsEveryFormatOnceWithItsFilePatterns) {
    const std::vector<std::string_view> names = {"Leica GSI-8", "Leica GSI-16",   "Sokkia SDR33",
                                                 "Nikon RAW",   "Carlson RW5",    "Topcon GTS-7",
                                                 "Carlson FBK", "Zeiss R5",       "Zeiss Rec 500",
                                                 "Trimble ARE", "Geodimeter JOB", "Leica TCR 705"};
    std::vector<std::string_view> listed;
    for (const fieldbook::FieldBookFormat& entry : fieldbook::FieldBookFormats()) {
        EXPECT_EQ(fieldbook::FormatName(entry.format), entry.name);
        listed.push_back(entry.name);
    }
    EXPECT_EQ(listed, names);
    EXPECT_EQ(fieldbook::FieldBookFilePatterns(),
              "*.gsi *.GSI *.sdr *.SDR *.raw *.RAW *.rw5 *.RW5 *.gt7 *.GT7 *.fbk *.FBK *.r5 *.R5 "
              "*.rec *.REC *.are *.ARE *.job *.JOB *.csv *.CSV");
}

struct FileCase {
    const char* name;
    std::string bytes;
    std::size_t line;
    std::string message;
};

class WholeFileRefusals : public ::testing::TestWithParam<FileCase> {};

TEST_P(WholeFileRefusals, SayWhatIsWrong) {
    const Refusal refusal = RefusalOf(GetParam().bytes);
    EXPECT_EQ(refusal.line, GetParam().line);
    EXPECT_EQ(refusal.message, GetParam().message);
}

const std::string kNoFormat =
    "Формат файла не распознан: ожидался файл тахеометра в одном из форматов Leica GSI-8, "
    "Leica GSI-16, Sokkia SDR33, Nikon RAW, Carlson RW5, Topcon GTS-7, Carlson FBK, "
    "Zeiss R5, Zeiss Rec 500, Trimble ARE, Geodimeter JOB, Leica TCR 705.";

INSTANTIATE_TEST_SUITE_P(
    Table, WholeFileRefusals,
    ::testing::Values(
        FileCase{"empty", "", 0, kNoFormat},
        FileCase{"sheet", "A1\r\nA2 120 0 0\r\n", 0, kNoFormat},
        FileCase{"utf16le", std::string("\xFF\xFE\x31\x00\x31\x00", 6), 0,
                 "Файл записан в кодировке UTF-16LE: файл тахеометра читается только как текст "
                 "ANSI или UTF-8. Выгрузите его из прибора заново или сохраните в кодировке "
                 "ANSI."},
        FileCase{"utf16be", std::string("\xFE\xFF\x00\x31", 4), 0,
                 "Файл записан в кодировке UTF-16BE: файл тахеометра читается только как текст "
                 "ANSI или UTF-8. Выгрузите его из прибора заново или сохраните в кодировке "
                 "ANSI."},
        FileCase{"nul", std::string("CO,x\r\n\x31\x00\x31\x00", 10), 2,
                 "в файле есть нулевые байты — это не текстовый файл тахеометра "
                 "(или файл в кодировке UTF-16 без метки)."}),
    [](const ::testing::TestParamInfo<FileCase>& row) { return row.param.name; });

TEST(FieldBook, RefusesAFileLargerThanAnyFieldBook) {
    const std::string large(fieldbook::kFieldBookByteLimit + 1, 'x');
    const Refusal refusal = RefusalOf(large);
    EXPECT_EQ(refusal.line, 0u);
    EXPECT_EQ(refusal.message,
              "Файл слишком велик (33 МБ): файл тахеометра не бывает больше 32 МБ. Проверьте, "
              "тот ли это файл.");
}

TEST(FieldBook, PassesOverTheUtf8MarkAndCtrlZ) {
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(
        "\xEF\xBB\xBF"
        "CO,Dist Units: Metres\rCO,Angle Units: Gons\rST,1,,,,1.5,0,0\rF1,2,1,10,100,100,0\r\x1a"
        "garbage after the end");
    ASSERT_EQ(book.setups.size(), 1u);
    ASSERT_EQ(book.setups[0].readings.size(), 1u);
    EXPECT_EQ(book.setups[0].readings[0].line, 4u);
    ExpectValue(book.setups[0].readings[0].direction, 90.0, "direction");
}

struct DmsCase {
    const char* text;
    double degrees;  // NaN: refused
};

class PackedDms : public ::testing::TestWithParam<DmsCase> {};

TEST_P(PackedDms, IsDegreesMinutesAndSeconds) {
    ExpectValue(fieldbook::DmsTextToDegrees(GetParam().text), GetParam().degrees, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PackedDms,
    ::testing::Values(DmsCase{"123.4510", 123.0 + 45.0 / 60.0 + 10.0 / 3600.0},
                      DmsCase{"90.3", 90.5}, DmsCase{"0", 0.0}, DmsCase{".3", 0.5},
                      DmsCase{"12.345678", 12.0 + 34.0 / 60.0 + 56.78 / 3600.0},
                      DmsCase{"-10.3000", -10.5}, DmsCase{"359.5959", 359.0 + 3599.0 / 3600.0},
                      DmsCase{"10.6000", kNone}, DmsCase{"10.0060", kNone}, DmsCase{"", kNone},
                      DmsCase{".", kNone}, DmsCase{"1.2.3", kNone}, DmsCase{"1e5", kNone},
                      DmsCase{"12.3a", kNone}));

TEST(FieldBookUnits, ConvertIntoDegreesAndMetres) {
    using fieldbook::AngleUnit;
    using fieldbook::LengthUnit;
    EXPECT_DOUBLE_EQ(fieldbook::DegreesFrom(100.0, AngleUnit::Gon), 90.0);
    EXPECT_DOUBLE_EQ(fieldbook::DegreesFrom(1600.0, AngleUnit::Mil), 90.0);
    EXPECT_DOUBLE_EQ(fieldbook::DegreesFrom(12.5, AngleUnit::Degree), 12.5);
    EXPECT_DOUBLE_EQ(fieldbook::MetresFrom(1.0, LengthUnit::Foot), 0.3048);
    EXPECT_DOUBLE_EQ(fieldbook::MetresFrom(3937.0, LengthUnit::UsSurveyFoot), 1200.0);
    EXPECT_DOUBLE_EQ(fieldbook::MetresFrom(2.5, LengthUnit::Metre), 2.5);
    EXPECT_EQ(fieldbook::CircleReading(360.0), 0.0);
    EXPECT_EQ(fieldbook::CircleReading(-90.0), 270.0);
    EXPECT_EQ(fieldbook::CircleReading(-1e-20), 0.0);
    EXPECT_EQ(fieldbook::CircleReading(725.0), 5.0);
}

}  // namespace
}  // namespace vemra::test
