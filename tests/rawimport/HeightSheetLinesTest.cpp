// The legs of an import merged into the height sheet "Thprv.txt": the
// lines of the same legs replaced in either direction, every other line
// kept byte for byte with its own line end, the new legs at the end.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "rawimport/HeightSheetLines.h"

namespace vemra::rawimport {
namespace {

const std::string kAB = "A        B              1.234     -1.233";
const std::string kBC = "B        C             -0.500";

struct MergeCase {
    const char* name;
    std::optional<std::string> old;
    std::string merged;
};

void PrintTo(const MergeCase& row, std::ostream* out) {
    *out << row.name;
}

class MergeHeightSheetCase : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeHeightSheetCase, KeepsTheOtherLegsAndReplacesThese) {
    const MergeCase& row = GetParam();
    const auto merged = MergeHeightSheet(row.old, {kAB, kBC});
    ASSERT_EQ(merged.index(), 0u) << std::get<1>(merged);
    EXPECT_EQ(std::get<0>(merged), row.merged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeHeightSheetCase,
    ::testing::Values(MergeCase{"NoFile", std::nullopt, kAB + "\r\n" + kBC + "\r\n"},
                      MergeCase{"EmptyFile", "", kAB + "\r\n" + kBC + "\r\n"},
                      // Other legs in their own spacing, tabs and line ends, blank lines.
                      MergeCase{"OtherLegsKept", "X\tY  0.5\n\r\n  P Q 1 -1.0001\r\n",
                                "X\tY  0.5\n\r\n  P Q 1 -1.0001\r\n" + kAB + "\r\n" + kBC + "\r\n"},
                      MergeCase{"SameLegReplacedInPlace", "P Q 1\r\nA B 9 -9\nP2 Q2 2\r\n",
                                "P Q 1\r\n" + kAB + "\nP2 Q2 2\r\n" + kBC + "\r\n"},
                      MergeCase{"ReversedLegReplaced", "C\tB 0.4 -0.4\r\nB A -1.3 1.3\r\n",
                                kBC + "\r\n" + kAB + "\r\n"},
                      MergeCase{"LastLineWithoutEnd", "P Q 1",
                                "P Q 1\r\n" + kAB + "\r\n" + kBC + "\r\n"},
                      MergeCase{"ReplacedLastLineKeepsNoEnd", "P Q 1\r\nB C 7",
                                "P Q 1\r\n" + kBC + "\r\n" + kAB + "\r\n"},
                      MergeCase{"MarkOfUtf8Kept", "\xEF\xBB\xBFП1 П2 0.1\r\n",
                                "\xEF\xBB\xBFП1 П2 0.1\r\n" + kAB + "\r\n" + kBC + "\r\n"},
                      MergeCase{"LaterLineOfTheLegDropped", "A B 1\r\nP Q 1\r\nB A -1\r\n",
                                kAB + "\r\nP Q 1\r\n" + kBC + "\r\n"},
                      // A name that only begins like the leg's is another point.
                      MergeCase{"NamesCompareWhole", "AA B 1\r\nA BB 1\r\n",
                                "AA B 1\r\nA BB 1\r\n" + kAB + "\r\n" + kBC + "\r\n"}),
    [](const ::testing::TestParamInfo<MergeCase>& row) { return std::string(row.param.name); });

// A route that runs a leg twice, out along a spur and back: the leg's first
// line is written, once.
TEST(MergeHeightSheet, TakesALegOnce) {
    const std::string again = "B        A             -1.230      1.231";
    const auto merged = MergeHeightSheet("P Q 1\r\nA B 2\r\n", {kAB, kBC, again});
    ASSERT_EQ(merged.index(), 0u);
    EXPECT_EQ(std::get<0>(merged), "P Q 1\r\n" + kAB + "\r\n" + kBC + "\r\n");
    const auto fresh = MergeHeightSheet(std::nullopt, {kAB, again});
    EXPECT_EQ(std::get<0>(fresh), kAB + "\r\n");
}

TEST(MergeHeightSheet, RefusesAFileNotInUtf8) {
    for (const std::string& old :
         {std::string("\xCF\xF3\xED\xEA\xF2 Q 1\r\n"), std::string("\xFF\xFE"
                                                                   "A\0 \0B\0",
                                                                   8)}) {
        const auto merged = MergeHeightSheet(old, {kAB});
        ASSERT_EQ(merged.index(), 1u);
        EXPECT_NE(std::get<1>(merged).find("Thprv.txt не в кодировке UTF-8"), std::string::npos);
    }
}

}  // namespace
}  // namespace vemra::rawimport
