// The points' codes of a total station's file through vemra-cli: imported
// with the side shots into "Thpik.txt", then computed by the detail survey
// into "Vemra_pik.txt", byte for byte, in every format whose records carry
// a code: Topcon GTS-7 ("_*"), Carlson FBK (the quoted description), Zeiss
// R5 (the text code of three characters), Geodimeter (label 4), Leica GSI
// (the code block, word 71), Nikon RAW (the feature code), Carlson RW5 (the
// note), Sokkia SDR33 (the code of the observation). Codes of
// Latin and Cyrillic letters, with blanks inside, from files in UTF-8 and
// in Windows-1251.
//
// One station ST1 (X 1000, Y 2000, H 100 in the catalog) oriented on BK1
// due north (circle 0), instrument and targets at 1.5 m, three side shots
// level at 90, 180 and 270 degrees of the circle, 10, 20 and 30 m away:
// PK1 at 1000, 2010; PK2 at 980, 2000; PK3 at 1000, 1970, all at H 100.000
// (the curvature and refraction at 30 m is 0.06 mm). PK3 has no code.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli/CliProgramTest.h"

namespace vemra::test {
namespace {

struct CodeCase {
    const char* name;
    const char* file;  // its name in the folder
    std::string bytes;
    const char* codePage;  // the system's, for a file not in UTF-8; empty: none given
    std::string first;     // PK1's code, in UTF-8, as the book and the coordinates hold it
    std::string second;    // PK2's
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

std::string Gts7(const std::string& first, const std::string& second) {
    return Lines({
        "_'ST1_(STN_)1.500_",
        "_+BK1_ ?+00100000m0900000+0000000d+00000000t00+00_*_,1.500_",
        "_+PK1_ ?+00010000m0900000+0900000d+00000000t00+00_*" + first + "_,1.500_",
        "_+PK2_ ?+00020000m0900000+1800000d+00000000t00+00_*" + second + "_,1.500_",
        "_+PK3_ ?+00030000m0900000+2700000d+00000000t00+00_*_,1.500_",
    });
}

std::string Fbk(const std::string& first, const std::string& second) {
    return Lines({
        "NE ST1 1000.0000 2000.0000 100.0000 \"STA\"",
        "BK ST1 BK1 0.00000",
        "LS 1.5000 1.5000",
        "F1 VA BK1 0.00000 100.0000 90.00000",
        "AD VA PK1 90.00000 10.0000 90.00000 \"" + first + "\"",
        "AD VA PK2 180.00000 20.0000 90.00000 \"" + second + "\"",
        "AD VA PK3 270.00000 30.0000 90.00000",
    });
}

// The text code takes three characters (bytes) before the point number.
std::string ZeissR5(const std::string& first, const std::string& second) {
    return Lines({
        "For R5|Adr 0001|TI STA  ST1|ih        1.500 m   |",
        "For R5|Adr 0002|TI         |th        1.500 m   |",
        "For R5|Adr 0003|TR TRV  BK1|SD      100.000 m   |Hz       0.0000 gon |V1     100.0000 "
        "gon |",
        "For R5|Adr 0004|TR " + first +
            "  PK1|SD       10.000 m   |Hz     100.0000 gon |V1     100.0000 gon |",
        "For R5|Adr 0005|TR " + second +
            "  PK2|SD       20.000 m   |Hz     200.0000 gon |V1     100.0000 gon |",
        "For R5|Adr 0006|TR      PK3|SD       30.000 m   |Hz     300.0000 gon |V1     100.0000 "
        "gon |",
    });
}

std::string Geodimeter(const std::string& first, const std::string& second) {
    return Lines({"0=JOB CODES", "50=CODES",   "23=1111",    "2=ST1",      "3=1.500",   "62=BK1",
                  "5=BK1",       "6=1.500",    "7=0.0000",   "8=100.0000", "9=100.000", "5=PK1",
                  "4=" + first,  "6=1.500",    "7=100.0000", "8=100.0000", "9=10.000",  "5=PK2",
                  "4=" + second, "6=1.500",    "7=200.0000", "8=100.0000", "9=20.000",  "5=PK3",
                  "6=1.500",     "7=300.0000", "8=100.0000", "9=30.000"});
}

// GSI-16 words: the data padded with zeros on the left to 16 characters.
std::string Gsi16(const std::vector<std::pair<std::string, std::string>>& words) {
    std::string block = "*";
    for (const auto& [head, data] : words) {
        block += head + "+" + std::string(16 - data.size(), '0') + data + " ";
    }
    return block;
}

// PK1's code in a code block before it, PK2's in its remark (word 71).
std::string LeicaGsi(const std::string& first, const std::string& second) {
    return Lines({
        Gsi16({{"110001", "ST1"}, {"84..10", "0"}, {"85..10", "0"}, {"88..10", "1500"}}),
        Gsi16({{"110002", "BK1"},
               {"21.103", "0"},
               {"22.103", "9000000"},
               {"31..00", "100000"},
               {"87..10", "1500"}}),
        Gsi16({{"410003", first}}),
        Gsi16({{"110004", "PK1"},
               {"21.103", "9000000"},
               {"22.103", "9000000"},
               {"31..00", "10000"},
               {"87..10", "1500"}}),
        Gsi16({{"110005", "PK2"},
               {"21.103", "18000000"},
               {"22.103", "9000000"},
               {"31..00", "20000"},
               {"87..10", "1500"},
               {"71....", second}}),
        Gsi16({{"110006", "PK3"},
               {"21.103", "27000000"},
               {"22.103", "9000000"},
               {"31..00", "30000"},
               {"87..10", "1500"}}),
    });
}

// The feature code after the time of a side shot.
std::string NikonRaw(const std::string& first, const std::string& second) {
    return Lines({
        "CO,Nikon RAW data format V2.00",
        "CO,Dist Units: Metres",
        "CO,Angle Units: DDDMMSS",
        "CO,Zero VA: Zenith",
        "ST,ST1,,BK1,,1.500,0.0000,0.0000",
        "F1,BK1,1.500,100.000,0.0000,90.0000,12:00:00",
        "SS,PK1,1.500,10.000,90.0000,90.0000,12:01:00," + first,
        "SS,PK2,1.500,20.000,180.0000,90.0000,12:02:00," + second,
        "SS,PK3,1.500,30.000,270.0000,90.0000,12:03:00,",
    });
}

// The note of a side shot, "--" after its fields.
std::string CarlsonRw5(const std::string& first, const std::string& second) {
    return Lines({
        "MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0",
        "OC,OPST1,N 1000.000,E 2000.000,EL100.000",
        "BK,OPST1,BPBK1,BS0.0000,BC0.0000",
        "LS,HI1.500,HR1.500",
        "BD,OPST1,FPBK1,AR0.0000,ZE90.0000,SD100.000,--",
        "SS,OPST1,FPPK1,AR90.0000,ZE90.0000,SD10.000,--" + first,
        "SS,OPST1,FPPK2,AR180.0000,ZE90.0000,SD20.000,--" + second,
        "SS,OPST1,FPPK3,AR270.0000,ZE90.0000,SD30.000",
    });
}

// Alphanumeric names: fields of 16 characters, the code last in 09.
std::string SokkiaSdr33(const std::string& first, const std::string& second) {
    const auto field = [](std::string text, bool right) {
        const std::string blanks(16 - text.size(), ' ');
        return right ? blanks + text : text + blanks;
    };
    const auto observation = [&](const std::string& target, const std::string& slope,
                                 const std::string& circle, const std::string& code) {
        return "09F1" + field("ST1", true) + field(target, true) + field(slope, false) +
               field("90.0000", false) + field(circle, false) + code;
    };
    return Lines({
        "00NM" + field("SDR33 V04-04.02", false) + "    " + field("01-Jan-27 12:00", false) +
            "111111",
        "02TP" + field("ST1", true) + field("1000.000", false) + field("2000.000", false) +
            field("100.000", false) + field("1.500", false),
        "03NM" + field("1.500", false),
        "07TP" + field("ST1", true) + field("BK1", true) + field("0.0000", false) +
            field("0.0000", false),
        observation("BK1", "100.000", "0.0000", ""),
        observation("PK1", "10.000", "90.0000", first),
        observation("PK2", "20.000", "180.0000", second),
        observation("PK3", "30.000", "270.0000", ""),
    });
}

// "угол дома" and "Л 6" in Windows-1251.
const std::string kCornerCp1251 = "\xF3\xE3\xEE\xEB \xE4\xEE\xEC\xE0";
const std::string kLineCp1251 = "\xCB 6";

const CodeCase kCases[] = {
    {"Gts7Cp1251", "job.gt7", Gts7("TOPO", kCornerCp1251), "CP1251", "TOPO", "угол дома"},
    {"Gts7Utf8", "job.gt7", Gts7("ЛЭП  10кВ", "дом"), "", "ЛЭП  10кВ", "дом"},
    {"FbkCp1251", "job.fbk", Fbk("TOPO", kCornerCp1251), "CP1251", "TOPO", "угол дома"},
    {"FbkUtf8", "job.fbk", Fbk("fence post", "  колодец "), "", "fence post", "колодец"},
    {"ZeissR5Cp1251", "job.r5", ZeissR5("TOP", kLineCp1251), "CP1251", "TOP", "Л 6"},
    {"GeodimeterCp1251", "job.job", Geodimeter("TOPO", kCornerCp1251), "CP1251", "TOPO",
     "угол дома"},
    {"GeodimeterUtf8", "job.job", Geodimeter("ЛЭП  10кВ", "дом"), "", "ЛЭП  10кВ", "дом"},
    {"LeicaGsiCp1251", "job.gsi", LeicaGsi("TOPO", kCornerCp1251), "CP1251", "TOPO", "угол дома"},
    {"LeicaGsiUtf8", "job.gsi", LeicaGsi("ЛЭП  10кВ", "дом"), "", "ЛЭП  10кВ", "дом"},
    {"NikonRawCp1251", "job.raw", NikonRaw("TOPO", kCornerCp1251), "CP1251", "TOPO", "угол дома"},
    {"NikonRawUtf8", "job.raw", NikonRaw("fence post", " колодец "), "", "fence post", "колодец"},
    {"CarlsonRw5Cp1251", "job.rw5", CarlsonRw5("TOPO", kCornerCp1251), "CP1251", "TOPO",
     "угол дома"},
    {"CarlsonRw5Utf8", "job.rw5", CarlsonRw5("ЛЭП  10кВ", "дом"), "", "ЛЭП  10кВ", "дом"},
    {"SokkiaSdr33Cp1251", "job.sdr", SokkiaSdr33("TOPO", kCornerCp1251), "CP1251", "TOPO",
     "угол дома"},
    {"SokkiaSdr33Utf8", "job.sdr", SokkiaSdr33("ЛЭП  10кВ", "дом"), "", "ЛЭП  10кВ", "дом"},
};

std::string AfterBlank(const std::string& code) {
    return code.empty() ? std::string() : " " + code;
}

class DetailCodesFlow : public CliProgramTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(DetailCodesFlow, CodesReachTheBookAndTheCoordinatesAsTheyWere) {
    const CodeCase& c = GetParam();
    folder_.WriteBytes("Obcat.txt",
                       "2\r\nST1 1000.000 2000.000 100.000\r\n"
                       "BK1 1100.000 2000.000 100.000\r\n");
    folder_.WriteBytes(c.file, c.bytes);
    std::vector<std::string> import;
    if (*c.codePage != '\0') {
        import = {"--code-page", c.codePage};
    }
    import.insert(import.end(), {"import-raw", c.file});
    const ProgramResult imported = Run(import);
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(folder_.ReadBytes("Thpik.txt"), "# " + std::string(c.file) + "\r\n" +
                                                  "ST ST1 1.500\r\n"
                                                  "BS BK1 0 00 00.0\r\n"
                                                  "PK1 90 00 00.0 90 00 00.0 10.000 1.500" +
                                                  AfterBlank(c.first) +
                                                  "\r\n"
                                                  "PK2 180 00 00.0 90 00 00.0 20.000 1.500" +
                                                  AfterBlank(c.second) +
                                                  "\r\n"
                                                  "PK3 270 00 00.0 90 00 00.0 30.000 1.500\r\n");

    const ProgramResult detail = Run({"detail"});
    ASSERT_EQ(detail.status, 0) << detail.err;
    EXPECT_EQ(folder_.ReadBytes("Vemra_pik.txt"),
              "         3\r\n"
              "     PK1      1000.000      2010.000   100.000" +
                  AfterBlank(c.first) +
                  "\r\n"
                  "     PK2       980.000      2000.000   100.000" +
                  AfterBlank(c.second) +
                  "\r\n"
                  "     PK3      1000.000      1970.000   100.000\r\n");
}

// Codes in a code page other than the system's (here UTF-8), with names
// that are plain ASCII: the points are imported all the same, the codes left out with a
// notice (a description never refuses the points it describes).
class DetailCodesOfAnotherCodePage : public CliProgramTest {};

TEST_F(DetailCodesOfAnotherCodePage, AreLeftOutAndThePointsImported) {
    folder_.WriteBytes("Obcat.txt",
                       "2\r\nST1 1000.000 2000.000 100.000\r\n"
                       "BK1 1100.000 2000.000 100.000\r\n");
    folder_.WriteBytes("job.rw5", CarlsonRw5("TOPO", kCornerCp1251));
    // A system of UTF-8 (on Windows too: its ANSI code page would read them).
    const ProgramResult imported = Run({"--code-page", "UTF-8", "import-raw", "job.rw5"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE((imported.out + imported.err).find("Коды точек не перенесены в Thpik.txt"),
              std::string::npos)
        << imported.out << imported.err;
    EXPECT_EQ(folder_.ReadBytes("Thpik.txt"),
              "# job.rw5\r\nST ST1 1.500\r\nBS BK1 0 00 00.0\r\n"
              "PK1 90 00 00.0 90 00 00.0 10.000 1.500\r\n"
              "PK2 180 00 00.0 90 00 00.0 20.000 1.500\r\n"
              "PK3 270 00 00.0 90 00 00.0 30.000 1.500\r\n");
}

INSTANTIATE_TEST_SUITE_P(Formats, DetailCodesFlow, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CodeCase>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace vemra::test
