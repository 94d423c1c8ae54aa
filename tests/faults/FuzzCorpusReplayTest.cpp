#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "fuzz/Properties.h"
#include "fuzz/Reference.h"

// The inputs the fuzz targets keep (the seeds from the test example and the
// inputs that once showed a fault), run through the targets' properties in
// the ordinary test build, so that a fault found once stays fixed even where
// no fuzzer runs.
namespace vemra::test {
namespace {

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> Inputs(const std::string& target) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(VEMRA_FUZZ_CORPUS_DIR) / target)) {
        paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string Check(const std::string& target, const std::string& input) {
    if (target == "number") {
        return fuzz::CheckNumbers(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(input.data()), input.size()));
    }
    if (target == "catalog") {
        return fuzz::CheckCatalogNormalisation(input);
    }
    if (target == "sheet") {
        return fuzz::CheckSheetNormalisation(input);
    }
    if (target == "gsi") {
        return fuzz::CheckLeicaGsi(input);
    }
    if (target == "sdr33") {
        return fuzz::CheckSokkiaSdr33(input);
    }
    if (target == "nikon") {
        return fuzz::CheckNikonRaw(input);
    }
    if (target == "rw5") {
        return fuzz::CheckCarlsonRw5(input);
    }
    if (target == "gts7") {
        return fuzz::CheckTopconGts7(input);
    }
    if (target == "fbk") {
        return fuzz::CheckCarlsonFbk(input);
    }
    if (target == "zeiss") {
        return fuzz::CheckZeiss(input);
    }
    if (target == "geodimeter") {
        return fuzz::CheckGeodimeterLabels(input);
    }
    if (target == "tcr705") {
        return fuzz::CheckLeicaTcr705(input);
    }
    if (target == "system") {
        return fuzz::CheckSystemReading(input);
    }
    if (target == "heights") {
        return fuzz::CheckHeightSheetReading(input);
    }
    if (target == "detail") {
        return fuzz::CheckDetailBook(input);
    }
    return fuzz::CheckCompute(input);
}

class FuzzCorpusReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzCorpusReplay, EveryKeptInputHoldsTheProperty) {
    const std::vector<std::filesystem::path> inputs = Inputs(GetParam());
    ASSERT_FALSE(inputs.empty());
    for (const std::filesystem::path& path : inputs) {
        EXPECT_EQ(Check(GetParam(), Bytes(path)), "") << path.filename();
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpusReplay,
                         ::testing::Values("number", "catalog", "sheet", "compute", "system",
                                           "heights", "detail", "gsi", "sdr33", "nikon", "rw5",
                                           "gts7", "fbk", "zeiss", "geodimeter", "tcr705"));

std::string Fixture(std::string_view name) {
    return Bytes(std::filesystem::path(VEMRA_FIXTURES_DIR) / "test_example" / name);
}

// The model the targets hold the program to gives the hand-built fixtures
// of the test example, so it is not merely the program's own reading.
TEST(FuzzReference, NormalisesTheTestCatalogIntoTheFixture) {
    const fuzz::CatalogResult result = fuzz::NormaliseCatalogReference(Fixture("Obcat.input.txt"));
    EXPECT_FALSE(result.readError);
    EXPECT_EQ(result.catalog, Fixture("Obcat.normalised.txt"));
    EXPECT_EQ(result.count, 7);
    EXPECT_TRUE(fuzz::CatalogWithinLimits(result.catalog));
}

TEST(FuzzReference, NormalisesTheTestSheetIntoTheFixture) {
    const fuzz::SheetResult result = fuzz::NormaliseSheetReference(Fixture("Thdat.input.txt"));
    EXPECT_FALSE(result.readError);
    EXPECT_EQ(fuzz::CrLfJoin(result.lines), Fixture("Thdat.normalised.txt"));
    EXPECT_EQ(result.pointCount, 7);
    EXPECT_TRUE(fuzz::SheetWithinLimits(fuzz::CrLfJoin(result.lines)));
}

// The field reader's special cases, as the rules state them.
TEST(FuzzReference, ReadsNumbersAsTheRulesSay) {
    fuzz::ReferenceReader twoNumbers("  12.5\r\n\r\n");
    EXPECT_EQ(twoNumbers.ReadNumber(), 12.5);
    EXPECT_EQ(twoNumbers.ReadNumber(), 0.0);
    EXPECT_THROW(twoNumbers.ReadNumber(), fuzz::ReadError);
    fuzz::ReferenceReader ctrlZ("  \x1a 5");
    EXPECT_THROW(ctrlZ.ReadNumber(), fuzz::ReadError);
    fuzz::ReferenceReader name("Helen123456 1\r\n");
    EXPECT_EQ(name.ReadName(8), "Helen123");
    EXPECT_EQ(name.ReadNumber(), 456.0);
}

// A word where a number belongs is the read error for the model and for the
// program alike, and the property then holds with the catalog unchanged.
TEST(FuzzReference, AWordWhereANumberBelongsIsTheReadErrorForBoth) {
    EXPECT_TRUE(fuzz::NormaliseCatalogReference("1\r\nA 1 x 3\r\n").readError);
    EXPECT_EQ(fuzz::CheckCatalogNormalisation("1\r\nA 1 x 3\r\n"), "");
}

}  // namespace
}  // namespace vemra::test
