#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "detail/DetailBook.h"
#include "support/MemoryFileSystem.h"
#include "textio/TextFile.h"

namespace vemra::test {
namespace {

using survey::BookShot;
using survey::DistanceKind;
using survey::VerticalKind;

// The book as the sink receives it, one line of text per call.
class BookRecorder final : public survey::BookSink {
  public:
    void Station(const survey::BookStation& station) override {
        lines.push_back("ST " + station.name + " " + std::to_string(station.instrumentHeight) +
                        " @" + std::to_string(station.line));
    }
    void Sight(const survey::BookSight& sight) override {
        lines.push_back("BS " + sight.point + " " + std::to_string(sight.circle) + " @" +
                        std::to_string(sight.line));
    }
    void Shot(const BookShot& shot) override {
        shots.push_back(shot);
        codes.emplace_back(shot.code);
        names.emplace_back(shot.point);
        lines.push_back("SHOT " + std::string(shot.point) + " @" + std::to_string(shot.line));
    }
    std::vector<std::string> lines;
    std::vector<BookShot> shots;  // views not kept: see names and codes
    std::vector<std::string> names;
    std::vector<std::string> codes;
};

survey::BookReading Read(std::string_view bytes, BookRecorder& recorder,
                         std::string_view codePage = "CP1251") {
    MemoryFileSystem files;
    files.Put(survey::kDetailBookFile, bytes);
    return survey::ReadDetailBook(files, codePage, recorder);
}

constexpr const char* kFrame = "ST A 1.5\nBS B 0 00 00\n";

// Each layout fault refused at its line, with the book named in front.
TEST(DetailBookReader, RefusesEachFaultAtItsLine) {
    const struct {
        std::string book;
        const char* refusal;
    } rows[] = {
        {"BS B 0 0 0",
         "Thpik.txt, строка 1: ориентирование BS до первой станции: сначала строка ST"},
        {"P 0 0 0 90 0 0 10 1.5",
         "Thpik.txt, строка 1: съёмка точки \"P\" до первой станции: сначала строка ST"},
        {"ST A 1.5\n\nP 0 0 0 90 0 0 10 1.5",
         "Thpik.txt, строка 3: у станции \"A\" нет ориентирования: перед съёмкой нужна строка BS"},
        {std::string(kFrame) + "P 0 0 0 90 0 0 10 1.5\nBS C 0 0 0",
         "Thpik.txt, строка 4: ориентирование BS после съёмки станции \"A\": все строки BS "
         "станции идут до её съёмки"},
        {"ST", "Thpik.txt, строка 1: в строке ST нет имени станции"},
        {"ST A", "Thpik.txt, строка 1: высота инструмента не указана"},
        {"ST A x", "Thpik.txt, строка 1: высота инструмента — не число: \"x\""},
        {"ST A 1,5", "Thpik.txt, строка 1: высота инструмента — не число: \"1,5\""},
        {"ST A 1.5 2", "Thpik.txt, строка 1: после высоты инструмента в строке лишние слова"},
        {"ST A 1000.001", "Thpik.txt, строка 1: высота инструмента \"1000.001\" больше 1000 м"},
        {"ST ABCDEFGHI 1.5", "Thpik.txt, строка 1: имя точки \"ABCDEFGHI\" длиннее 8 байт"},
        {"ST # 1.5", "Thpik.txt, строка 1: имя точки \"#\" начинается с #, как заметка"},
        {"ST A 1.5\nBS #B 0 0 0",
         "Thpik.txt, строка 2: имя точки \"#B\" начинается с #, как заметка"},
        {"ST A 1.5\nBS", "Thpik.txt, строка 2: в строке BS нет имени точки"},
        {"ST A 1.5\nBS B 0 0 0 1",
         "Thpik.txt, строка 2: после отсчёта по кругу в строке лишние слова"},
        {std::string(kFrame) + "P 0 0",
         "Thpik.txt, строка 3: горизонтальный круг: нужны градусы, "
         "минуты и секунды"},
        {std::string(kFrame) + "P 0 60 0 90 0 0 10 1.5",
         "Thpik.txt, строка 3: горизонтальный круг \"0 60 0\": градусы и минуты целые, минуты и "
         "секунды от 0 до 60"},
        {std::string(kFrame) + "P 0.5 0 0 90 0 0 10 1.5",
         "Thpik.txt, строка 3: горизонтальный круг \"0.5 0 0\": градусы и минуты целые, минуты и "
         "секунды от 0 до 60"},
        {std::string(kFrame) + "P 0 0 60 90 0 0 10 1.5",
         "Thpik.txt, строка 3: горизонтальный круг \"0 0 60\": градусы и минуты целые, минуты и "
         "секунды от 0 до 60"},
        {std::string(kFrame) + "P 360 0 0 90 0 0 10 1.5",
         "Thpik.txt, строка 3: горизонтальный круг — отсчёт от 0 до 360°"},
        {std::string(kFrame) + "P -1 0 0 90 0 0 10 1.5",
         "Thpik.txt, строка 3: горизонтальный круг — отсчёт от 0 до 360°"},
        {std::string(kFrame) + "P 0 0 0 180 0 1 10 1.5",
         "Thpik.txt, строка 3: зенитное расстояние — от 0 до 180°"},
        {std::string(kFrame) + "VERTICAL\nP 0 0 0 -90 0 1 10 1.5",
         "Thpik.txt, строка 4: угол наклона — от -90 до 90°"},
        {std::string(kFrame) + "P 0 0 0 90 0 0", "Thpik.txt, строка 3: длина не указана"},
        {std::string(kFrame) + "P 0 0 0 90 0 0 0 1.5",
         "Thpik.txt, строка 3: длина должна быть больше нуля"},
        {std::string(kFrame) + "P 0 0 0 90 0 0 -2 1.5",
         "Thpik.txt, строка 3: длина должна быть больше нуля"},
        {std::string(kFrame) + "P 0 0 0 90 0 0 100000.001 1.5",
         "Thpik.txt, строка 3: длина \"100000.001\" больше 100000 м"},
        {std::string(kFrame) + "P 0 0 0 90 0 0 10",
         "Thpik.txt, строка 3: высота визирования не указана"},
        {std::string(kFrame) + "P 0 0 0 90 0 0 10 v",
         "Thpik.txt, строка 3: высота визирования — не число: \"v\""},
        {"ZENITH 1", "Thpik.txt, строка 1: после слова ZENITH в строке лишние слова"},
        {"\xEF\xBB\xBFST Ж 1.5\nBS \xC6 0 0 0",
         "В файле Thpik.txt есть и буквы в кодировке UTF-8, и байты другой кодировки (строка 2), "
         "поэтому прочитать его нельзя. Файл не изменён. Исправьте эту строку или сохраните "
         "весь файл в кодировке UTF-8 и повторите команду."},
    };
    for (const auto& row : rows) {
        BookRecorder recorder;
        const survey::BookReading reading = Read(row.book, recorder);
        ASSERT_TRUE(reading.refusal) << row.book;
        EXPECT_EQ(*reading.refusal, row.refusal) << row.book;
    }
}

TEST(DetailBookReader, PassesOverNotesAndBlankLinesAndKeepsTheCodeByteForByte) {
    BookRecorder recorder;
    const survey::BookReading reading = Read(
        "# съёмка 12.05\r\n\r\nST A 1.5\r\n\tBS B 0 0 0\r\nP 0 0 0 90 0 0 10 1.5 \t"
        "столб  ЛЭП\t 2 \r\nQ 0 0 0 90 0 0 10 1.5\r\n",
        recorder);
    EXPECT_FALSE(reading.refusal);
    EXPECT_EQ(reading.notice, "");
    const std::vector<std::string> lines = {"ST A 1.500000 @3", "BS B 0.000000 @4", "SHOT P @5",
                                            "SHOT Q @6"};
    EXPECT_EQ(recorder.lines, lines);
    ASSERT_EQ(recorder.codes.size(), 2u);
    EXPECT_EQ(recorder.codes[0], "столб  ЛЭП\t 2 ");
    EXPECT_EQ(recorder.codes[1], "");
}

std::string Utf16(std::string_view utf8, bool bigEndian) {
    // The test's texts hold ASCII and Cyrillic letters only (two bytes each).
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned unit = static_cast<unsigned char>(utf8[i]);
        if (unit >= 0x80) {
            unit = ((unit & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
            i += 2;
        } else {
            ++i;
        }
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

// The same book in every encoding the other inputs are read in.
TEST(DetailBookReader, ReadsEveryEncodingOfTheOtherInputs) {
    const std::string utf8 = "ST Ст1 1.5\r\nBS Ст2 0 0 0\r\nП1 0 0 0 90 0 0 10 1.5 угол дома\r\n";
    const std::string cp1251 =
        "ST \xD1\xF2"
        "1 1.5\r\nBS \xD1\xF2"
        "2 0 0 0\r\n\xCF"
        "1 0 0 0 90 0 0 10 1.5 "
        "\xF3\xE3\xEE\xEB \xE4\xEE\xEC\xE0\r\n";
    const struct {
        std::string bytes;
        bool converted;
    } rows[] = {{utf8, false},
                {"\xEF\xBB\xBF" + utf8, false},
                {cp1251, true},
                {Utf16(utf8, false), true},
                {Utf16(utf8, true), true}};
    for (const auto& row : rows) {
        BookRecorder recorder;
        const survey::BookReading reading = Read(row.bytes, recorder);
        ASSERT_FALSE(reading.refusal) << *reading.refusal;
        EXPECT_EQ(!reading.notice.empty(), row.converted);
        const std::vector<std::string> lines = {"ST Ст1 1.500000 @1", "BS Ст2 0.000000 @2",
                                                "SHOT П1 @3"};
        EXPECT_EQ(recorder.lines, lines);
        ASSERT_EQ(recorder.codes.size(), 1u);
        EXPECT_EQ(recorder.codes[0], "угол дома");
    }
}

TEST(DetailBookWriter, TypesAnglesToATenthOfASecondWithTheCarry) {
    const struct {
        double degrees;
        bool circle;
        const char* text;
    } rows[] = {
        {90.0, false, "90 00 00.0"},
        {7.0 + 5.0 / 60 + 12.5 / 3600, true, "7 05 12.5"},
        {10.0 + 59.0 / 60 + 59.96 / 3600, true, "11 00 00.0"},
        {359.0 + 59.0 / 60 + 59.96 / 3600, true, "0 00 00.0"},
        {359.0 + 59.0 / 60 + 59.96 / 3600, false, "360 00 00.0"},
        {-0.5, false, "-0 30 00.0"},
        {-1e-6, false, "0 00 00.0"},
        {123.0 + 45.0 / 60 + 30.04 / 3600, true, "123 45 30.0"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(survey::BookAngle(row.degrees, row.circle), row.text) << row.degrees;
    }
}

// Every value written reads back as it was written: written again it gives
// the same text, and it is within half the written unit of the value.
TEST(DetailBookWriter, WritesValuesThatReadBackAsWritten) {
    std::mt19937_64 random(20270103);
    std::uniform_real_distribution<double> circle(0.0, 360.0);
    std::uniform_real_distribution<double> zenith(0.0, 180.0);
    std::uniform_real_distribution<double> vertical(-90.0, 90.0);
    std::uniform_real_distribution<double> length(0.001, 2000.0);
    std::uniform_real_distribution<double> height(-5.0, 5.0);

    MemoryFileSystem files;
    std::vector<BookShot> written;
    std::vector<std::string> names;
    std::vector<std::string> codes = {"", "дом", "=A1+1", "a\tb  "};
    {
        TextFile file(files, std::string(survey::kDetailBookFile));
        file.OpenForWriting();
        survey::BookWriter writer(file);
        writer.Station("Ст1", 1.4567);
        writer.Sight("Ст2", 359.99999);
        for (int i = 0; i < 400; ++i) {
            names.push_back("p" + std::to_string(i));
        }
        for (int i = 0; i < 400; ++i) {
            BookShot shot;
            shot.point = names[static_cast<std::size_t>(i)];
            shot.circle = circle(random);
            shot.verticalKind = i % 3 == 0 ? VerticalKind::Vertical : VerticalKind::Zenith;
            shot.vertical =
                shot.verticalKind == VerticalKind::Zenith ? zenith(random) : vertical(random);
            shot.distanceKind = i % 5 == 0 ? DistanceKind::Horizontal : DistanceKind::Slope;
            shot.distance = length(random);
            shot.targetHeight = height(random);
            shot.code = codes[static_cast<std::size_t>(i) % codes.size()];
            writer.Shot(shot);
            written.push_back(shot);
        }
        file.Close();
    }
    BookRecorder recorder;
    const survey::BookReading reading = survey::ReadDetailBook(files, "UTF-8", recorder);
    ASSERT_FALSE(reading.refusal) << *reading.refusal;
    EXPECT_EQ(recorder.lines[0], "ST Ст1 1.457000 @1");
    EXPECT_EQ(recorder.lines[1], "BS Ст2 0.000000 @2");
    ASSERT_EQ(recorder.shots.size(), written.size());
    const double halfTenth = 0.05 / 3600.0 + 1e-12;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const BookShot& in = written[i];
        const BookShot& out = recorder.shots[i];
        EXPECT_EQ(recorder.names[i], names[i]);
        EXPECT_EQ(recorder.codes[i], in.code) << i;
        EXPECT_EQ(out.verticalKind, in.verticalKind) << i;
        EXPECT_EQ(out.distanceKind, in.distanceKind) << i;
        EXPECT_EQ(survey::BookAngle(out.circle, true), survey::BookAngle(in.circle, true)) << i;
        EXPECT_EQ(survey::BookAngle(out.vertical, false), survey::BookAngle(in.vertical, false))
            << i;
        EXPECT_LE(std::fabs(out.vertical - in.vertical), halfTenth) << i;
        EXPECT_NEAR(out.distance, in.distance, 0.0005 + 1e-12) << i;
        EXPECT_NEAR(out.targetHeight, in.targetHeight, 0.0005 + 1e-12) << i;
    }
}

}  // namespace
}  // namespace vemra::test
