#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "heights/HeightSheet.h"
#include "support/MemoryFileSystem.h"
#include "textio/WorkingFiles.h"

namespace vemra::heights {
namespace {

HeightSheet Parsed(const std::vector<std::string>& lines) {
    return ParseHeightSheet(lines);
}

TEST(HeightSheet, ReadsLegsInFreeLayoutPassingOverBlankLines) {
    const HeightSheet sheet =
        Parsed({"", "  ПТ16\t1   +5.28 -5.35", "1 2 -4.17", "   ", "3\t\t2 0.26  -0.30"});
    ASSERT_EQ(sheet.legs.size(), 3u);
    EXPECT_EQ(sheet.legs[0].from, "ПТ16");
    EXPECT_EQ(sheet.legs[0].to, "1");
    EXPECT_DOUBLE_EQ(sheet.legs[0].forward, 5.28);
    EXPECT_DOUBLE_EQ(*sheet.legs[0].back, -5.35);
    EXPECT_EQ(sheet.legs[0].line, 2u);
    EXPECT_FALSE(sheet.legs[1].back.has_value());
    EXPECT_EQ(sheet.legs[2].line, 5u);
}

TEST(HeightSheet, FindsALegGivenTheOtherWayTurnedRound) {
    const HeightSheet sheet = Parsed({"3 2 0.26 -0.30", "1 2 -4.17"});
    const auto ahead = FindLeg(sheet, "3", "2");
    ASSERT_TRUE(ahead);
    EXPECT_DOUBLE_EQ(ahead->forward, 0.26);
    const auto turned = FindLeg(sheet, "2", "3");
    ASSERT_TRUE(turned);
    EXPECT_DOUBLE_EQ(turned->forward, -0.26);
    EXPECT_DOUBLE_EQ(*turned->back, 0.30);
    EXPECT_EQ(turned->line, 1u);
    const auto oneWay = FindLeg(sheet, "2", "1");
    ASSERT_TRUE(oneWay);
    EXPECT_DOUBLE_EQ(oneWay->forward, 4.17);
    EXPECT_FALSE(oneWay->back);
    EXPECT_FALSE(FindLeg(sheet, "1", "3"));
}

struct RefusalCase {
    std::vector<std::string> lines;
    std::string message;
};

TEST(HeightSheet, RefusesAMalformedLineNamingIt) {
    const std::vector<RefusalCase> cases = {
        {{"A B"},
         "Thprv.txt, строка 1: нужно 3 или 4 поля (ОТКУДА КУДА h_прямое [h_обратное]), а их 2"},
        {{"A B 1 -1 7"},
         "Thprv.txt, строка 1: нужно 3 или 4 поля (ОТКУДА КУДА h_прямое [h_обратное]), а их 5"},
        {{"", "A B 1,25"}, "Thprv.txt, строка 2: \"1,25\" - не число"},
        {{"A B 1.25 x"}, "Thprv.txt, строка 1: \"x\" - не число"},
        {{"A B 1e999"}, "Thprv.txt, строка 1: \"1e999\" - не число"},
        {{"A B nan"}, "Thprv.txt, строка 1: \"nan\" - не число"},
        {{"LONGNAME9 B 1"}, "Thprv.txt, строка 1: имя \"LONGNAME9\" длиннее 8 байт"},
        {{"A A 1"}, "Thprv.txt, строка 1: сторона от пункта \"A\" к нему же"},
        {{"A B 1", "B C 2", "A B 1"},
         "Thprv.txt, строка 3: сторона \"A\" - \"B\" уже дана в строке 1"},
        {{"A B 1", "", "B A -1"}, "Thprv.txt, строка 3: сторона \"B\" - \"A\" уже дана в строке 1"},
    };
    for (const RefusalCase& c : cases) {
        test::MemoryFileSystem files;
        std::string bytes;
        for (const std::string& line : c.lines) {
            bytes += line + "\r\n";
        }
        files.Put(kHeightSheetFile, bytes);
        const auto read = ReadHeightSheet(files, "CP1251");
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.message;
        EXPECT_EQ(std::get<std::string>(read), c.message);
        EXPECT_EQ(files.Get(kHeightSheetFile), bytes);
    }
}

// The same sheet in each encoding the other inputs take gives the same legs.
TEST(HeightSheet, ReadsEveryEncodingOfTheOtherInputs) {
    const std::string utf8 = "ПТ16 1 5.28 -5.35\r\n";
    const std::string cp1251 =
        "\xcf\xd2"
        "16 1 5.28 -5.35\r\n";
    std::string utf16 = "\xff\xfe";
    for (const char32_t c : std::u32string(U"ПТ16 1 5.28 -5.35\r\n")) {
        const auto unit = static_cast<unsigned>(c);
        utf16 += static_cast<char>(unit & 0xff);
        utf16 += static_cast<char>(unit >> 8);
    }
    for (const std::string& bytes : {utf8, "\xef\xbb\xbf" + utf8, cp1251, utf16}) {
        test::MemoryFileSystem files;
        files.Put(kHeightSheetFile, bytes);
        const auto read = ReadHeightSheet(files, "CP1251");
        ASSERT_TRUE(std::holds_alternative<HeightSheet>(read));
        const HeightSheet& sheet = std::get<HeightSheet>(read);
        ASSERT_EQ(sheet.legs.size(), 1u);
        EXPECT_EQ(sheet.legs[0].from, "ПТ16");
        EXPECT_DOUBLE_EQ(*sheet.legs[0].back, -5.35);
    }
}

TEST(HeightSheet, RefusesALegBetweenPointsOfNoTraverseComputed) {
    const HeightSheet sheet = Parsed({"A 1 1.0", "1 B 2.0", "1 X 0.5"});
    const std::vector<std::vector<std::string>> traverses = {{"A", "1", "B"}};
    const auto refusal = CheckSheetStations(sheet, traverses);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->line, 3u);
    EXPECT_EQ(refusal->what, "пункт \"X\" не станция ни одного вычисляемого хода");
    EXPECT_FALSE(CheckSheetStations(Parsed({"A 1 1.0", "B A 2.0"}), traverses));
}

}  // namespace
}  // namespace vemra::heights
