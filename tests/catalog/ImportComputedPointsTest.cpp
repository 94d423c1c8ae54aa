#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "catalog/CatalogCommandTest.h"

namespace vemra::test::catalog {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kRuler = "---------------------------";

// The seven new points of the test example's traverse, normalised (H 0).
const std::vector<std::string> kNewPointRecords = {
    "      T1 593669.632 2325068.457     0.000", "      T2 593602.971 2325085.390     0.000",
    "      T3 593532.064 2325076.923     0.000", "      T4 593432.571 2325036.705     0.000",
    "      T5 593374.361 2325038.829     0.000", "      T6 593336.256 2325066.352     0.000",
    "      T7 593288.636 2325148.902     0.000",
};

class ImportComputedPoints : public CatalogCommandTest {
  protected:
    void Import() { ClickEnabled(ControlId::Button18); }
};

TEST_F(ImportComputedPoints, AppendsTheNewPointsAndNormalises) {
    WriteCatalog(TestExampleFixture("Obcat.normalised.txt"));
    folder_.WriteBytes(kComputedPoints, TestExampleFixture("Vemra.txt"));
    std::vector<std::string> listing = window_.Lines(ControlId::Memo3);

    Import();

    std::vector<std::string> records = kNormalisedRecords;
    records.insert(records.end(), kNewPointRecords.begin(), kNewPointRecords.end());
    const std::string expected = NormalisedCatalog(records);
    EXPECT_EQ(Catalog(), expected);
    EXPECT_TRUE(Catalog().starts_with("     14\r\n"));
    EXPECT_EQ(Memo1(), ShownWithCount(expected, 14));
    EXPECT_EQ(Memo1().back(), "- Всего пунктов: 14");
    listing.push_back(kRuler);
    EXPECT_EQ(window_.Lines(ControlId::Memo3), listing);
    EXPECT_FALSE(window_.IsEnabled(ControlId::Button18));
    EXPECT_TRUE(window_.IsEnabled(ControlId::Button5));
    EXPECT_THAT(window_.Presses(), ElementsAre(ControlId::Button7));
    EXPECT_THAT(window_.Boxes(), IsEmpty());
    // The lines were appended unchanged: the backup of the normalisation
    // holds them as the coordinate file has them.
    const std::string coordinates = TestExampleFixture("Vemra.txt");
    EXPECT_EQ(folder_.ReadBytes(kBackup), TestExampleFixture("Obcat.normalised.txt") +
                                              coordinates.substr(coordinates.find("\r\n") + 2));
    EXPECT_THAT(folder_.Names(), ElementsAre("Obcat.bak", "Obcat.txt", "Vemra.txt"));
}

TEST_F(ImportComputedPoints, OnlyTheCountLineAppendsNothingButStillNormalises) {
    WriteCatalog(TestExampleFixture("Obcat.input.txt"));
    folder_.WriteBytes(kComputedPoints, "         0\r\n");

    Import();

    EXPECT_EQ(Catalog(), TestExampleFixture("Obcat.normalised.txt"));
    EXPECT_EQ(window_.Lines(ControlId::Memo3).back(), kRuler);
    EXPECT_FALSE(window_.IsEnabled(ControlId::Button18));
}

TEST_F(ImportComputedPoints, LastLineWithoutLineEndIsEndedFirst) {
    WriteCatalog("     1\r\n  pp1111 593718.950 2324953.470   225.123");
    folder_.WriteBytes(kComputedPoints, TestExampleFixture("Vemra.txt"));

    Import();

    std::vector<std::string> records = {"  pp1111 593718.950 2324953.470   225.123"};
    records.insert(records.end(), kNewPointRecords.begin(), kNewPointRecords.end());
    EXPECT_EQ(Catalog(), NormalisedCatalog(records));
}

TEST_F(ImportComputedPoints, SameNamesAreAddedAgain) {
    WriteCatalog(TestExampleFixture("Obcat.normalised.txt"));
    folder_.WriteBytes(kComputedPoints, TestExampleFixture("Vemra.txt"));
    Import();
    Import();

    std::vector<std::string> records = kNormalisedRecords;
    records.insert(records.end(), kNewPointRecords.begin(), kNewPointRecords.end());
    records.insert(records.end(), kNewPointRecords.begin(), kNewPointRecords.end());
    EXPECT_EQ(Catalog(), NormalisedCatalog(records));
}

struct MissingFileCase {
    const char* name;
    bool catalog;
    bool coordinates;
    std::string message;
};

void PrintTo(const MissingFileCase& row, std::ostream* out) {
    *out << row.name;
}

class ImportWithMissingFile : public ImportComputedPoints,
                              public ::testing::WithParamInterface<MissingFileCase> {};

TEST_P(ImportWithMissingFile, IsRefusedAndChangesNothing) {
    const std::string normalised = TestExampleFixture("Obcat.normalised.txt");
    if (GetParam().catalog) {
        WriteCatalog(normalised);
    }
    if (GetParam().coordinates) {
        folder_.WriteBytes(kComputedPoints, TestExampleFixture("Vemra.txt"));
    }
    const std::vector<std::string> listing = window_.Lines(ControlId::Memo3);
    const std::vector<std::string> namesBefore = folder_.Names();

    Import();

    EXPECT_THAT(window_.Boxes(), ElementsAre(Refusal(GetParam().message)));
    EXPECT_EQ(folder_.Names(), namesBefore);
    if (GetParam().catalog) {
        EXPECT_EQ(Catalog(), normalised);
    }
    EXPECT_EQ(window_.Lines(ControlId::Memo3), listing);
    EXPECT_TRUE(window_.IsEnabled(ControlId::Button18));
}

// Two blanks before the file name, as the import has always shown them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportWithMissingFile,
    ::testing::Values(
        MissingFileCase{"Catalog", false, true, "В каталоге нет файла  Obcat.txt"},
        MissingFileCase{"CoordinateFile", true, false, "В каталоге нет файла  Vemra.txt"},
        MissingFileCase{"BothAsksForTheCatalog", false, false, "В каталоге нет файла  Obcat.txt"}),
    [](const ::testing::TestParamInfo<MissingFileCase>& row) { return row.param.name; });

// A catalog record the normalisation after the import could not read: the
// import is refused before the catalog changes, and the button stays.
TEST_F(ImportComputedPoints, CatalogWithAnUnreadableRecordIsRefusedBeforeTheImport) {
    const std::string input = CrLfFile({"1", "A 1 x 3"});
    WriteCatalog(input);
    folder_.WriteBytes(kComputedPoints, TestExampleFixture("Vemra.txt"));
    Import();

    EXPECT_THAT(window_.Boxes(),
                ElementsAre(Refusal("Файл Obcat.txt, строка 2: \"x\" - не число (запись "
                                    "каталога: имя, X, Y, H)")));
    EXPECT_EQ(Catalog(), input);
    EXPECT_THAT(folder_.Names(), ElementsAre("Obcat.txt", "Vemra.txt"));
    EXPECT_TRUE(window_.IsEnabled(ControlId::Button18));
}

}  // namespace
}  // namespace vemra::test::catalog
