#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heights/StationHeights.h"
#include "support/MemoryFileSystem.h"
#include "textio/WorkingFiles.h"

namespace vemra::heights {
namespace {

const HeightLineInput kLine{"Ход 1", {"A", "1", "B"}, {150, 100}, 100.0, 103.0};

StationHeights Traverse(test::MemoryFileSystem& files) {
    return ComputeTraverseHeights(files, "CP1251", kLine, HeightMethod::Trigonometric, {});
}

TEST(StationHeights, WithoutTheSheetNothingIsReadOrWritten) {
    test::MemoryFileSystem files;
    const StationHeights outcome = Traverse(files);
    EXPECT_FALSE(outcome.sheetFound);
    EXPECT_TRUE(outcome.heights.empty());
    EXPECT_EQ(outcome.message, "");
    EXPECT_TRUE(files.Names().empty());
}

TEST(StationHeights, ComputesTheTraverseAndWritesItsListing) {
    test::MemoryFileSystem files;
    files.Put(kHeightSheetFile, "A 1 1.234 -1.240\r\n1 B 1.760\r\n");
    const StationHeights outcome = Traverse(files);
    EXPECT_TRUE(outcome.sheetFound);
    EXPECT_EQ(outcome.message, "");
    ASSERT_EQ(outcome.heights.size(), 1u);
    EXPECT_NEAR(outcome.heights.at("1"), 101.2388, 1e-9);
    EXPECT_TRUE(files.Get(kHeightListingFile));
    EXPECT_EQ(files.OpenHandles(), 0u);
}

// A sheet that cannot give the heights leaves the old listing as it was.
TEST(StationHeights, ASheetThatGivesNoHeightsSaysWhyAndWritesNothing) {
    struct Case {
        std::string sheet;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"A 1 1.234 -1.240\r\nA 1 1.0\r\n",
         "Thprv.txt, строка 2: сторона \"A\" - \"1\" уже дана в строке 1"},
        {"A 1 1.234 -1.240\r\n1 X 1.0\r\n",
         "Thprv.txt, строка 2: пункт \"X\" не станция ни одного вычисляемого хода"},
        {"A 1 1.234 -1.240\r\n",
         "Высоты хода не вычислены: в файле Thprv.txt нет превышения по стороне \"1\" - \"B\""},
    };
    for (const Case& c : cases) {
        test::MemoryFileSystem files;
        files.Put(kHeightSheetFile, c.sheet);
        files.Put(kHeightListingFile, "old\r\n");
        const StationHeights outcome = Traverse(files);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_TRUE(outcome.heights.empty());
        EXPECT_EQ(files.Get(kHeightListingFile), "old\r\n");
    }
}

TEST(StationHeights, ComputesASystemWithItsJunctions) {
    test::MemoryFileSystem files;
    files.Put(kHeightSheetFile,
              "A 1 3.010 -3.010\r\n1 J 2.000 -2.000\r\nJ 2 3.000 -3.000\r\n"
              "K 2 -4.000 4.000\r\nK 3 4.000 -4.000\r\n3 B 3.980 -3.980\r\n");
    const std::vector<SystemLineInput> lines = {{"1", {"A", "1", "J"}, {200, 300}},
                                                {"2", {"J", "2", "K"}, {400, 400}},
                                                {"3", {"K", "3", "B"}, {300, 200}}};
    const StationHeights outcome = ComputeSystemStationHeights(
        files, "CP1251", lines, {{"A", 100.0}, {"B", 120.0}}, HeightMethod::Trigonometric, {});
    EXPECT_EQ(outcome.message, "");
    ASSERT_EQ(outcome.heights.size(), 5u);
    EXPECT_NEAR(outcome.heights.at("J"), 105.0127778, 1e-7);
    EXPECT_NEAR(outcome.heights.at("2"), 108.015, 1e-7);
    EXPECT_EQ(outcome.junctions.size(), 2u);
    const std::string listing = *files.Get(kHeightListingFile);
    EXPECT_EQ(listing.rfind("Узловые точки\r\n", 0), 0u);
}

}  // namespace
}  // namespace vemra::heights
