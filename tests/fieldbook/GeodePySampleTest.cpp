#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fieldbook/DegreesMinutesSeconds.h"
#include "fieldbook/FieldBook.h"
#include "fieldbook/FieldBookTestSupport.h"

// The GSI-16 sample of the GeodePy project (Geoscience Australia, Apache
// License 2.0; tests/fixtures/fieldbook/NOTICE.md): five setups of a Leica
// total station observed in rounds, read as the instrument wrote it.
namespace vemra::test {
namespace {

std::string Sample() {
    std::ifstream file(std::filesystem::path(VEMRA_FIXTURES_DIR) / "fieldbook" / "gsisample.gsi",
                       std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(GeodePySample, ReadsEverySetupAndItsReadings) {
    const std::string sample = Sample();
    ASSERT_FALSE(sample.empty());
    const fieldbook::FieldBook book = fieldbook::ReadFieldBook(sample);
    EXPECT_EQ(book.format, fieldbook::RawFormat::LeicaGsi16);
    EXPECT_TRUE(book.passed.empty());
    // The station blocks (words 84-86 and 88) at lines 1, 32, 63, 94, 119,
    // each followed by its pointings up to the next.
    struct Expected {
        const char* station;
        std::size_t line;
        double instrumentHeight;
        std::size_t readings;
    };
    const Expected expected[] = {{"8", 1, 1.645, 30},
                                 {"10", 32, 0.0, 30},
                                 {"11", 63, 0.0, 30},
                                 {"6", 94, 0.0, 24},
                                 {"7", 119, 0.0, 28}};
    ASSERT_EQ(book.setups.size(), std::size(expected));
    for (std::size_t n = 0; n < book.setups.size(); ++n) {
        EXPECT_EQ(book.setups[n].station, expected[n].station) << n;
        EXPECT_EQ(book.setups[n].line, expected[n].line) << n;
        ExpectValue(book.setups[n].instrumentHeight, expected[n].instrumentHeight, "height");
        EXPECT_EQ(book.setups[n].readings.size(), expected[n].readings) << n;
    }
    // Line 2: *110002+...9 21.324+...35959561 22.324+...09325006
    // 31..06+...0578473 32..16+...0577445 87..16+...0014210.
    const fieldbook::RawReading& first = book.setups[0].readings.front();
    EXPECT_EQ(first.line, 2u);
    EXPECT_EQ(first.target, "9");
    ExpectValue(first.direction, Dms(359, 59, 56.1), "direction");
    ExpectValue(first.zenith, Dms(93, 25, 0.6), "zenith");
    ExpectValue(first.slopeDistance, 57.8473, "slope");
    ExpectValue(first.horizontalDistance, 57.7445, "horizontal");
    ExpectValue(first.targetHeight, 1.421, "target height");
    // Line 5, the same target on face II: 357 11' 52.5", 269 28' 12.9".
    const fieldbook::RawReading& faceTwo = book.setups[0].readings[3];
    EXPECT_EQ(faceTwo.line, 5u);
    EXPECT_EQ(faceTwo.target, "7");
    ExpectValue(faceTwo.direction, Dms(357, 11, 52.5), "direction");
    ExpectValue(faceTwo.zenith, Dms(269, 28, 12.9), "zenith");
    // The last line: *110178+...6 21.324+...17959554 22.324+...26655104
    // 31..06+...1308488 32..16+...1306599.
    const fieldbook::RawReading& last = book.setups.back().readings.back();
    EXPECT_EQ(last.line, 147u);
    EXPECT_EQ(last.target, "6");
    ExpectValue(last.direction, Dms(179, 59, 55.4), "direction");
    ExpectValue(last.zenith, Dms(266, 55, 10.4), "zenith");
    ExpectValue(last.slopeDistance, 130.8488, "slope");
    ExpectValue(last.horizontalDistance, 130.6599, "horizontal");
    ExpectValue(last.targetHeight, 0.0, "target height");
}

}  // namespace
}  // namespace vemra::test
