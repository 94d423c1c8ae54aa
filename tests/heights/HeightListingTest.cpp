#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "heights/HeightListing.h"
#include "support/MemoryFileSystem.h"
#include "support/TestFiles.h"
#include "textio/WorkingFiles.h"

namespace vemra::heights {
namespace {

std::string Expected(std::string_view name) {
    return test::ReadTestFile(std::string(VEMRA_HEIGHTS_EXPECTED_DIR) + "/" + std::string(name));
}

// A-1 both ways (1.234 / -1.240 over 150 m), 1-B one way (1.760 over
// 100 m), from H_A = 100 to H_B = 103: worked by hand in one_line.txt
// (means 1.237 and 1.760, f_h = -0.003, f_h,доп = 0.04 * 250 / sqrt(2) cm
// = 0.071 m, corrections +0.0018 and +0.0012, H_1 = 101.2388).
HeightLine OneLine() {
    const HeightSheet sheet = ParseHeightSheet({"A 1 1.234 -1.240", "1 B 1.760"});
    auto line = ComputeHeightLine({"Ход 1", {"A", "1", "B"}, {150, 100}, 100.0, 103.0}, sheet,
                                  HeightMethod::Trigonometric, {});
    return std::get<HeightLine>(line);
}

TEST(HeightListing, WritesALineInItsColumns) {
    test::MemoryFileSystem files;
    files.Put(kHeightListingFile, "old listing\r\n");
    WriteHeightListing(files, {OneLine()});
    EXPECT_EQ(files.Get(kHeightListingFile), Expected("one_line.txt"));
    EXPECT_EQ(files.Names(), std::vector<std::string>{std::string(kHeightListingFile)});
    EXPECT_EQ(files.OpenHandles(), 0u);
}

// Levelling names its tolerance by its own formula and judges no leg's
// difference; a line over its tolerance says so.
TEST(HeightListing, StatesTheMethodTheToleranceAndTheVerdict) {
    const HeightSheet sheet = ParseHeightSheet({"A 1 1.200 -1.100", "1 B 1.900"});
    const HeightLineInput input{"Ход 2", {"A", "1", "B"}, {150, 100}, 100.0, 103.0};
    test::MemoryFileSystem files;
    WriteHeightListing(
        files,
        {std::get<HeightLine>(ComputeHeightLine(input, sheet, HeightMethod::Levelling, {}))});
    const std::vector<std::string> lines = test::CrLfLines(*files.Get(kHeightListingFile));
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "Высоты по ходу Ход 2: техническое нивелирование");
    EXPECT_EQ(lines[5].substr(0, 45), "       A        1   150.000    1.200   -1.100");
    EXPECT_EQ(lines[5].size(), 98u);
    EXPECT_EQ(lines[12], "Допустимая невязка fh доп = 50 мм * sqrt(L), L в км =      0.025 м");
    EXPECT_EQ(lines[13], "Невязка превышает допустимую");
    EXPECT_EQ(lines[14], "Превышение только в одну сторону: 1 - B");
}

}  // namespace
}  // namespace vemra::heights
