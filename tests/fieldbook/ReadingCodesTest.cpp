#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fieldbook/FieldBook.h"

// The point's code of a reading in the readers whose records carry it
// beside the measurement: Leica GSI (the code block before the measurement,
// word 41, or the block's own remark, word 71), Nikon RAW (the feature code
// after the time of SS and CP), Carlson RW5 (the note of a shot record) and
// Sokkia SDR33 (the 16 characters after the horizontal circle of 09). Bytes
// as in the file: Latin, Windows-1251, blanks inside.
namespace vemra::test {
namespace {

using Codes = std::vector<std::optional<std::string>>;

const std::string kCornerCp1251 = "\xF3\xE3\xEE\xEB \xE4\xEE\xEC\xE0";  // "угол дома"

// A GSI word: index and information, then the data padded with zeros on the
// left to `width`.
std::string Word(const std::string& head, const std::string& data, std::size_t width) {
    return head + "+" + std::string(width - data.size(), '0') + data + " ";
}

std::string Gsi8(const std::vector<std::pair<std::string, std::string>>& words) {
    std::string block;
    for (const auto& [head, data] : words) {
        block += Word(head, data, 8);
    }
    return block + "\r\n";
}

std::string Gsi16(const std::vector<std::pair<std::string, std::string>>& words) {
    std::string block = "*";
    for (const auto& [head, data] : words) {
        block += Word(head, data, 16);
    }
    return block + "\r\n";
}

std::string Pad(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

std::string Name16(const std::string& name) {
    return std::string(16 - name.size(), ' ') + name;
}

std::string Name4(const std::string& name) {
    return std::string(4 - name.size(), ' ') + name;
}

const std::string kSdrHeader =
    "00NM" + Pad("SDR33 V04-04.02", 16) + "    " + Pad("01-Jan-27 12:00", 16) + "111111\r\n";

std::string Sdr16(const std::string& target, const std::string& code) {
    return "09F1" + Name16("S1") + Name16(target) + Pad("50.0", 16) + Pad("90", 16) +
           Pad("12", 16) + code + "\r\n";
}

std::string Sdr4(const std::string& target, const std::string& code) {
    return "09F1" + Name4("1") + Name4(target) + Pad("50.0", 10) + Pad("90", 10) + Pad("12", 10) +
           code + "\r\n";
}

const std::string kNikonHeader =
    "CO,Nikon RAW data format V2.00\r\nCO,Dist Units: Metres\r\nCO,Angle Units: DDDMMSS\r\n"
    "CO,Zero VA: Zenith\r\nST,S1,,B1,,1.500,0.0000,0.0000\r\n";

const std::string kRw5Header =
    "MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0\r\nOC,OPS1,N 5000.000,E 5000.000,EL100.000\r\n"
    "LS,HI1.500,HR1.600\r\n";

struct CodeCase {
    const char* name;
    std::string file;
    Codes codes;  // of the readings of every setup, in file order
};

const std::string kGsiStation =
    Gsi8({{"110001", "S1"}, {"84..10", "0"}, {"85..10", "0"}, {"86..10", "0"}, {"88..10", "1500"}});

std::string GsiShot(const std::string& block, const std::string& target,
                    const std::string& extra = {}) {
    return "11" + block + "+" + std::string(8 - target.size(), '0') + target +
           " 21.103+09000000 22.103+09000000 31..00+00010000 " + extra + "\r\n";
}

const CodeCase kCases[] = {
    // The code block describes the next measurement only; a block's own
    // remark is its code; information words are the code's attributes.
    {"GsiCodeBlockAndRemark",
     kGsiStation + Gsi8({{"410002", "TREE"}, {"42....", "12"}}) + GsiShot("0003", "P1") +
         GsiShot("0004", "P2") + GsiShot("0005", "P3", "71....+000WELL1 ") +
         Gsi8({{"410006", "TREE"}}) + GsiShot("0007", "P4", "71....+000FENCE "),
     {"TREE", std::nullopt, "WELL1", "FENCE"}},
    // A code of zeros, or of dashes, is none; a station in between ends it.
    {"GsiNoCode",
     kGsiStation + Gsi8({{"410002", "0"}}) + GsiShot("0003", "P1") +
         GsiShot("0004", "P2", "71....+-------- ") + Gsi8({{"410005", "TREE"}}) + kGsiStation +
         GsiShot("0006", "P3"),
     {std::nullopt, std::nullopt, std::nullopt}},
    {"Gsi16Cp1251",
     Gsi16({{"110001", "S1"}, {"84..10", "0"}, {"85..10", "0"}, {"88..10", "1500"}}) +
         Gsi16({{"410002", kCornerCp1251}}) +
         Gsi16({{"110003", "P1"}, {"21.103", "9000000"}, {"31..00", "10000"}}) +
         Gsi16({{"110004", "P2"}, {"21.103", "9000000"}, {"71....", "LINE  6"}}),
     {kCornerCp1251, "LINE  6"}},
    {"NikonSideAndControlShots",
     kNikonHeader +
         "F1,B1,1.600,50.000,0.0000,90.0000,12:00:00\r\n"
         "SS,P1,1.600,50.000,90.0000,90.0000,12:01:00,fence post\r\n"
         "SS,P2,1.600,50.000,90.0000,90.0000,12:02:00," +
         kCornerCp1251 +
         "\r\n"
         "SS,P3,1.600,50.000,90.0000,90.0000,12:03:00,\r\n"
         "CP,P4,,1.600,50.000,90.0000,90.0000,12:04:00, TOPO \r\n"
         "SO,P5,P9,1.600,50.000,90.0000,90.0000,12:05:00,\r\n"
         "SS,P6,1.600,50.000,90.0000,90.0000,12:06:00\r\n",
     {std::nullopt, "fence post", kCornerCp1251, std::nullopt, "TOPO", std::nullopt, std::nullopt}},
    // The note of a shot is its description; a line of its own that is a
    // note describes no shot.
    {"Rw5Notes",
     kRw5Header +
         "BD,OPS1,FPB1,AR0.0000,ZE90.0000,SD50.000,--\r\n"
         "SS,OPS1,FPP1,AR90.0000,ZE90.0000,SD50.000,--fence post\r\n"
         "--TOPO\r\n"
         "SS,OPS1,FPP2,AR90.0000,ZE90.0000,SD50.000\r\n"
         "FD,OPS1,FPP3,AR90.0000,ZE90.0000,SD50.000,--" +
         kCornerCp1251 + " \r\n" + "TR,OPS1,FPP4,AR90.0000,ZE90.0000,SD50.000,-- LINE 6\r\n",
     {std::nullopt, "fence post", std::nullopt, kCornerCp1251, "LINE 6"}},
    {"Sdr33Alphanumeric",
     kSdrHeader + "02TP" + Name16("S1") + Pad("0", 16) + Pad("0", 16) + Pad("0", 16) +
         Pad("1.5", 16) + "\r\n" + Sdr16("P1", "fence post") + Sdr16("P2", kCornerCp1251) +
         Sdr16("P3", "") + Sdr16("P4", Pad("", 16)),
     {"fence post", kCornerCp1251, std::nullopt, std::nullopt}},
    {"Sdr33Numeric",
     kSdrHeader + "02TP" + Name4("1") + Pad("0", 10) + Pad("0", 10) + Pad("0", 10) +
         Pad("1.5", 10) + "\r\n" + Sdr4("2", "  TOPO  1") + Sdr4("3", ""),
     {"TOPO  1", std::nullopt}},
};

class ReadingCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ReadingCodes, AreTheBytesOfTheFile) {
    const CodeCase& c = GetParam();
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(c.file);
    Codes codes;
    for (const fieldbook::RawSetup& setup : book.setups) {
        for (const fieldbook::RawReading& reading : setup.readings) {
            codes.push_back(reading.code);
        }
    }
    EXPECT_EQ(codes, c.codes);
}

INSTANTIATE_TEST_SUITE_P(Readers, ReadingCodes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CodeCase>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace vemra::test
