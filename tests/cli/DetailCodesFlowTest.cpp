// The points' codes of a total station's file through vemra-cli: imported
// with the side shots into "Thpik.txt", then computed by the detail survey
// into "Vemra_pik.txt", byte for byte, in every format whose records carry
// a code: Topcon GTS-7 ("_*"), Carlson FBK (the quoted description), Zeiss
// R5 (the text code of three characters), Geodimeter (label 4). Codes of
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

INSTANTIATE_TEST_SUITE_P(Formats, DetailCodesFlow, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CodeCase>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace vemra::test
