#include <gtest/gtest.h>

#include <string>

#include "fieldbook/FieldBook.h"
#include "fieldbook/FieldBookTestSupport.h"

// Geodimeter label files: the job file's stations (2, 3, 62) and points
// (5, 4, 6, then 7, 8, 9, 11) in the units of label 23; the area file's
// coordinates passed.
namespace vemra::test {
namespace {

using fieldbook::FieldBook;
using fieldbook::RawFormat;
using fieldbook::RawReading;

std::string Station(const std::string& units) {
    return "50=TRAV1\r\n23=" + units + "\r\n2=ST1\r\n3=1.500\r\n62=BS1\r\n";
}

struct PointCase {
    const char* name;
    std::string units;
    std::string point;  // the point's records after the station's 5 lines
    const char* target;
    double direction;
    double zenith;
    double slope;
    double horizontal;
    double height;
    const char* code;
};

void PrintTo(const PointCase& row, std::ostream* out) {
    *out << row.name;
}

class GeodimeterPoints : public ::testing::TestWithParam<PointCase> {};

TEST_P(GeodimeterPoints, GiveDegreesAndMetres) {
    const PointCase& row = GetParam();
    const RawReading reading = FirstReading(Station(row.units) + row.point);
    EXPECT_EQ(reading.target, row.target);
    EXPECT_EQ(reading.kind, RawReading::Kind::Observation);
    EXPECT_EQ(reading.line, 6u);
    ExpectValue(reading.direction, row.direction, "direction");
    ExpectValue(reading.zenith, row.zenith, "zenith");
    ExpectValue(reading.slopeDistance, row.slope, "slope");
    ExpectValue(reading.horizontalDistance, row.horizontal, "horizontal");
    ExpectValue(reading.targetHeight, row.height, "target height");
    EXPECT_EQ(reading.code, row.code ? std::optional<std::string>(row.code) : std::nullopt);
}

// 45° 30' 10" as decimal degrees.
const double kDms = 45.0 + 30.0 / 60.0 + 10.0 / 3600.0;

INSTANTIATE_TEST_SUITE_P(
    Table, GeodimeterPoints,
    ::testing::Values(
        // 50 gon are 45°, 100 gon 90°; a face II zenith of 300 gon is 270°.
        PointCase{"Gon", "11",
                  "5=P1\r\n4=FENCE\r\n6=1.600\r\n7=50.0000\r\n8=300.0000\r\n9=100.123\r\n", "P1",
                  45.0, 270.0, 100.123, kNone, 1.6, "FENCE"},
        PointCase{"Degrees", "21", "5=P1\r\n6=1.600\r\n7=45.5\r\n8=90.25\r\n11=10.5\r\n", "P1",
                  45.5, 90.25, kNone, 10.5, 1.6, nullptr},
        PointCase{"Dms", "31", "5=P1\r\n6=1.600\r\n7=45.3010\r\n8=90.1500\r\n9=10\r\n", "P1", kDms,
                  90.25, 10.0, kNone, 1.6, nullptr},
        // 1600 mil are 90°.
        PointCase{"Mil", "41", "5=P1\r\n7=1600\r\n8=1600\r\n9=10\r\n", "P1", 90.0, 90.0, 10.0,
                  kNone, kNone, nullptr},
        // 100 ft are 30.48 m; 100 US survey feet 100 x 1200 / 3937 m.
        PointCase{"Feet", "2211", "5=P1\r\n6=10\r\n7=0\r\n8=90\r\n9=100\r\n", "P1", 0.0, 90.0,
                  30.48, kNone, 3.048, nullptr},
        PointCase{"UsFeet", "23", "5=P1\r\n6=10\r\n7=0\r\n8=90\r\n9=100\r\n", "P1", 0.0, 90.0,
                  120000.0 / 3937.0, kNone, 12000.0 / 3937.0, nullptr},
        // The code and the signal height written before the point number.
        PointCase{"CodeFirst", "21", "4=TREE 2\r\n6=1.2\r\n5=P 7\r\n7=10\r\n8=80\r\n", "P 7", 10.0,
                  80.0, kNone, kNone, 1.2, "TREE 2"},
        // Only the circle: a direction alone.
        PointCase{"DirectionOnly", "21", "5=P1\r\n7=359.5\r\n", "P1", 359.5, kNone, kNone, kNone,
                  kNone, nullptr}),
    [](const ::testing::TestParamInfo<PointCase>& row) { return std::string(row.param.name); });

TEST(GeodimeterJob, ReadsStationsFacesAndPassesWhatTheRouteDoesNotNeed) {
    const std::string file =
        "0=\xCF\xF0\xE8\xEC\xE5\xF7\xE0\xED\xE8\xE5\r\n"  // a note in Windows-1251
        "50=TRAV1\r\n"
        "23=21\r\n"
        "5=EARLY\r\n7=1\r\n"  // before any station
        "2=ST1\r\n3=1.450\r\n62=BS1\r\n37=100.000\r\n38=200.000\r\n"
        "5=BS1\r\n6=1.5\r\n7=0\r\n8=90\r\n9=100\r\n"
        // The other face of the same point: its labels again.
        "7=180\r\n8=270\r\n9=100.002\r\n"
        "5=FS1\r\n7=90\r\n8=91\r\n9=50\r\n"
        "2=ST2\r\n3=1.6\r\n"
        "5=ST1\r\n7=0\r\n8=89\r\n9=50\r\n"
        "6=2.0\r\n5=P9\r\n7=10\r\n";
    const FieldBook book = fieldbook::ReadFieldBook(file);
    EXPECT_EQ(book.format, RawFormat::GeodimeterJob);
    ASSERT_EQ(book.setups.size(), 2u);
    const fieldbook::RawSetup& first = book.setups[0];
    EXPECT_EQ(first.station, "ST1");
    EXPECT_EQ(first.line, 6u);
    EXPECT_EQ(first.backsight, std::optional<std::string>("BS1"));
    ExpectValue(first.instrumentHeight, 1.45, "instrument height");
    ASSERT_EQ(first.readings.size(), 3u);
    EXPECT_EQ(first.readings[0].target, "BS1");
    EXPECT_EQ(first.readings[0].line, 11u);
    EXPECT_EQ(first.readings[1].target, "BS1");
    EXPECT_EQ(first.readings[1].line, 16u);
    ExpectValue(first.readings[1].direction, 180.0, "face II");
    ExpectValue(first.readings[1].zenith, 270.0, "face II");
    ExpectValue(first.readings[1].targetHeight, 1.5, "the signal height kept");
    ExpectValue(first.readings[1].slopeDistance, 100.002, "face II");
    EXPECT_EQ(first.readings[2].target, "FS1");
    ExpectValue(first.readings[2].targetHeight, 1.5, "the signal height holds");
    const fieldbook::RawSetup& second = book.setups[1];
    EXPECT_EQ(second.station, "ST2");
    EXPECT_FALSE(second.backsight.has_value());
    ASSERT_EQ(second.readings.size(), 2u);
    EXPECT_EQ(second.readings[0].target, "ST1");
    ExpectValue(second.readings[0].targetHeight, 1.5, "held across the stations");
    ExpectValue(second.readings[1].targetHeight, 2.0, "a new signal height");
    // The note, the job name, the early point, the station's coordinates.
    ASSERT_EQ(book.passed.size(), 5u);
    EXPECT_EQ(book.passed[0].line, 1u);
    EXPECT_EQ(book.passed[0].what, "примечание (0=)");
    EXPECT_EQ(book.passed[1].what, "метка 50 не используется");
    EXPECT_EQ(book.passed[2].line, 4u);
    EXPECT_EQ(book.passed[2].what, "измерение до первой станции");
    EXPECT_EQ(book.passed[3].line, 9u);
    EXPECT_EQ(book.passed[3].what, "метка 37 не используется");
}

TEST(TrimbleAre, IsAnAreaOfCoordinatesWithNoSetup) {
    const std::string file =
        "50=AREA1\r\n5=1\r\n4=CODE\r\n37=100.000\r\n38=200.000\r\n39=3.000\r\n"
        "5=2\r\n37=110.000\r\n38=210.000\r\n";
    const FieldBook book = fieldbook::ReadFieldBook(file);
    EXPECT_EQ(book.format, RawFormat::TrimbleAre);
    EXPECT_TRUE(book.setups.empty());
    // The job name, each point and its coordinates, in file order.
    ASSERT_EQ(book.passed.size(), 8u);
    EXPECT_EQ(book.passed[1].line, 2u);
    EXPECT_EQ(book.passed[1].what, "точка без измерений (координаты, код) не используется");
    EXPECT_EQ(book.passed[2].line, 4u);
    EXPECT_EQ(book.passed[2].what, "метка 37 не используется");
    EXPECT_EQ(book.passed[5].line, 7u);
}

struct RefusalCase {
    const char* name;
    std::string file;
    std::size_t line;
    std::string message;
};

void PrintTo(const RefusalCase& row, std::ostream* out) {
    *out << row.name;
}

class GeodimeterRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(GeodimeterRefusals, NameTheLine) {
    const Refusal refusal = RefusalOf(GetParam().file);
    EXPECT_EQ(refusal.line, GetParam().line);
    EXPECT_EQ(refusal.message, GetParam().message);
}

const std::string kUnitsMissing =
    "единицы не указаны: нет строки 23= (единицы углов и длин) до этой записи";

INSTANTIATE_TEST_SUITE_P(
    Table, GeodimeterRefusals,
    ::testing::Values(
        RefusalCase{"NotALabel", "50=TRAV1\r\n2=ST1\r\nST2\r\n", 3,
                    "неизвестная запись «ST2»: запись Geodimeter — номер метки, «=» и значение"},
        RefusalCase{"UnknownAngleUnit", "23=91\r\n", 1,
                    "неизвестные единицы «23=91»: ожидались цифра углов (1 гоны, 2 градусы, 3 "
                    "градусы, минуты, секунды, 4 тысячные) и цифра длин (1 метры, 2 футы, 3 футы "
                    "США)"},
        RefusalCase{"UnknownLengthUnit", "23=15\r\n", 1,
                    "неизвестные единицы «23=15»: ожидались цифра углов (1 гоны, 2 градусы, 3 "
                    "градусы, минуты, секунды, 4 тысячные) и цифра длин (1 метры, 2 футы, 3 футы "
                    "США)"},
        RefusalCase{"ShortUnits", "23=1\r\n", 1,
                    "неизвестные единицы «23=1»: ожидались цифра углов (1 гоны, 2 градусы, 3 "
                    "градусы, минуты, секунды, 4 тысячные) и цифра длин (1 метры, 2 футы, 3 футы "
                    "США)"},
        RefusalCase{"AngleWithoutUnits", "2=ST1\r\n5=P1\r\n7=10.0000\r\n", 3, kUnitsMissing},
        RefusalCase{"HeightWithoutUnits", "2=ST1\r\n3=1.5\r\n", 2, kUnitsMissing},
        RefusalCase{"AngleNotANumber", Station("21") + "5=P1\r\n7=1O.5\r\n", 7,
                    "горизонтальный круг (7=) «1O.5» — не число"},
        RefusalCase{"BadDms", Station("31") + "5=P1\r\n8=90.6000\r\n", 7,
                    "зенитное расстояние (8=) «90.6000» — не угол в градусах, минутах и секундах "
                    "(ггг.ммсс)"},
        RefusalCase{"NegativeDistance", Station("21") + "5=P1\r\n9=-5.0\r\n", 7,
                    "наклонное расстояние (9=) «-5.0» отрицательное"},
        RefusalCase{"EmptyDistance", Station("21") + "5=P1\r\n11=\r\n", 7, "пустое значение «11=»"},
        RefusalCase{"EmptyStation", "2=\r\n", 1, "пустое имя станции (2=)"},
        RefusalCase{"EmptyPoint", Station("21") + "5=\r\n", 6, "пустой номер точки (5=)"},
        RefusalCase{"HeightBeforeStation", "23=21\r\n3=1.5\r\n", 2,
                    "высота инструмента (3=) до первой станции: нет строки 2= перед ней"},
        RefusalCase{"ObservationWithoutPoint", Station("21") + "6=1.5\r\n7=10\r\n", 6,
                    "в измерении нет номера точки: нет строки 5= перед ним"}),
    [](const ::testing::TestParamInfo<RefusalCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vemra::test
