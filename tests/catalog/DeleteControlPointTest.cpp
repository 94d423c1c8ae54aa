/*
 * Drives the delete command through a recorded window and a working folder, then compares the
 * files, the pane, the boxes and the presses with what is expected. A test writes the catalog,
 * calls Delete, and reads the results back. On a readable catalog the command rewrites the file
 * without the matching records and then presses Button7, so the final file has the normalised
 * layout even when no record matched. A missing catalog or an unreadable record ends the run
 * before that press. The DeleteByName cases fix how a typed name is compared with the names in the
 * file.
 */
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

class DeleteControlPoint : public CatalogCommandTest {
  protected:
    // The name has to be in Edit5 before the click, because the command takes it from there while
    // Button5 is handled.
    void Delete(const std::string& name) {
        window_.Type(ControlId::Edit5, name);
        ClickEnabled(ControlId::Button5);
    }
};

TEST_F(DeleteControlPoint, RemovesTheRecordAndNormalises) {
    WriteCatalog(TestExampleFixture("Obcat.normalised.txt"));

    Delete("pp3333");

    std::vector<std::string> kept = kNormalisedRecords;
    // Index 4 is pp3333: the records run Helen, BazaQRX0, pp1111, pp2222, pp3333, and so on.
    // Removing it leaves six of seven.
    kept.erase(kept.begin() + 4);
    const std::string expected = NormalisedCatalog(kept);
    EXPECT_EQ(Catalog(), expected);
    // Checks the header as literal bytes, apart from the NormalisedCatalog helper that built the
    // expected text.
    EXPECT_TRUE(Catalog().starts_with("     6\r\n"));
    EXPECT_EQ(Memo1(), ShownWithCount(expected, 6));
    EXPECT_EQ(Memo1().back(), "- Всего пунктов: 6");
    EXPECT_THAT(window_.Boxes(), IsEmpty());
    // The list holds the press made by the command itself, not the click on Button5 that started
    // it.
    EXPECT_THAT(window_.Presses(), ElementsAre(ControlId::Button7));
    // The normalisation replaced the backup: it holds the catalog as the
    // delete wrote it, with the count from before the deletion and the
    // records in the entry layout.
    EXPECT_EQ(folder_.ReadBytes(kBackup),
              CrLfFile({"     7", "   Helen    588240.000   2254100.000   325.000",
                        "BazaQRX0    593500.000   2325500.000   215.700",
                        "  pp1111    593718.950   2324953.470   225.123",
                        "  pp2222    593951.780   2325309.070   205.321",
                        "  pp4444    593420.500   2325596.930   255.000",
                        "  pp5555    593350.650   2325201.120   235.222"}));
    EXPECT_THAT(folder_.Names(), ElementsAre("Obcat.bak", "Obcat.txt"));
}

struct DeleteCase {
    const char* name;
    std::string catalog;
    std::string typedName;  // into Edit5
    // Whole record lines in file order, without the header; NormalisedCatalog puts the count above
    // them.
    std::vector<std::string> keptRecords;
    // Texts of the information boxes, empty when a record matched.
    std::vector<std::string> informations;
};

void PrintTo(const DeleteCase& row, std::ostream* out) {
    *out << row.name;
}

class DeleteByName : public DeleteControlPoint, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteByName, RemovesEveryRecordOfThatName) {
    WriteCatalog(GetParam().catalog);

    Delete(GetParam().typedName);

    EXPECT_EQ(Catalog(), NormalisedCatalog(GetParam().keptRecords));
    EXPECT_EQ(window_.Informations(), GetParam().informations);
    // The same press is expected for each row, so an absent name is reported and the catalog is
    // still normalised.
    EXPECT_THAT(window_.Presses(), ElementsAre(ControlId::Button7));
}

// The normalised columns are 8 characters for the name, then 11, 12 and 10 for the three numbers
// with three decimals. "A 1 2 3" therefore becomes seven blanks and A, then 1.000 after six
// blanks.
const std::string kA1 = "       A      1.000       2.000     3.000";
const std::string kB = "       B      4.000       5.000     6.000";
const std::string kA2 = "       A      7.000       8.000     9.000";
const std::string kNoName = "              1.000       1.000     1.000";

// The typed name is trimmed and compared with the name as normalising would write it, not as it
// stands in the file. So "pp 11 1 2 3" is deleted by "11 pp", since the words of a name come out
// reversed, and "Helen_long" by its first eight bytes, "Helen_lo". An empty name is a real search
// key: it removes "1 1 1", whose three words are all numbers and leave no name. Removing the only
// record leaves a catalog with just its header.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteByName,
    ::testing::Values(
        DeleteCase{"AbsentNameIsReportedAndTheCatalogNormalised",
                   TestExampleFixture("Obcat.input.txt"),
                   "pp9999",
                   kNormalisedRecords,
                   {"В файле Obcat.txt нет точки с именем pp9999"}},
        DeleteCase{"SharedNameRemovesBoth",
                   CrLfFile({"3", "A 1 2 3", "B 4 5 6", "A 7 8 9"}),
                   "A",
                   {kB},
                   {}},
        DeleteCase{"NameIsTrimmed",
                   CrLfFile({"3", "A 1 2 3", "B 4 5 6", "A 7 8 9"}),
                   "  B ",
                   {kA1, kA2},
                   {}},
        DeleteCase{"LetterCaseMatters",
                   CrLfFile({"3", "A 1 2 3", "B 4 5 6", "A 7 8 9"}),
                   "a",
                   {kA1, kB, kA2},
                   {"В файле Obcat.txt нет точки с именем a"}},
        DeleteCase{"NameOfSeveralWordsAsNormalised",
                   CrLfFile({"2", "pp 11 1 2 3", "B 4 5 6"}),
                   "11 pp",
                   {kB},
                   {}},
        DeleteCase{
            "LongNameAsCut", CrLfFile({"2", "Helen_long 1 2 3", "B 4 5 6"}), "Helen_lo", {kB}, {}},
        DeleteCase{"EmptyNameRemovesRecordsWithoutName",
                   CrLfFile({"2", "1 1 1", "B 4 5 6"}),
                   "",
                   {kB},
                   {}},
        DeleteCase{"EmptyNameWithoutSuchRecordIsReportedWithNoName",
                   CrLfFile({"1", "B 4 5 6"}),
                   "",
                   {kB},
                   {"В файле Obcat.txt нет точки с именем "}},
        DeleteCase{"LastRecord", CrLfFile({"2", "A 1 2 3", "B 4 5 6"}), "B", {kA1}, {}},
        DeleteCase{"OnlyRecord", CrLfFile({"1", "B 4 5 6"}), "B", {}, {}}),
    [](const ::testing::TestParamInfo<DeleteCase>& row) { return row.param.name; });

TEST_F(DeleteControlPoint, MissingCatalogIsRefused) {
    Delete("pp3333");

    EXPECT_THAT(window_.Boxes(), ElementsAre(Refusal("В каталоге нет файла Obcat.txt")));
    // Neither a catalog nor a backup may be created by the refusal.
    EXPECT_TRUE(folder_.Names().empty());
    EXPECT_THAT(window_.Presses(), IsEmpty());
}

// The record to delete is the first one and reads well, yet it must survive: the x in a later
// record stops the run before the catalog is replaced.
TEST_F(DeleteControlPoint, UnreadableRecordLeavesTheCatalogAndDoesNotNormalise) {
    const std::string input =
        CrLfFile({"7", "Helen 588240 2254100 325", "pp3333 593816.32 x 200.555", "B 4 5 6"});
    WriteCatalog(input);
    // The answer is set up first because the box appears during the click.
    window_.AnswerErrorBox(ErrorBoxAnswer::Ok);

    Delete("Helen");

    EXPECT_THAT(window_.Boxes(), ElementsAre(ErrorBox("Invalid input")));
    EXPECT_EQ(Catalog(), input);
    // The backup is written before the records are read, so it exists even though the run failed.
    EXPECT_EQ(folder_.ReadBytes(kBackup), input);
    EXPECT_THAT(folder_.Names(), ElementsAre("Obcat.bak", "Obcat.txt"));
    // The pane shows 3, the number of record lines in the file, and not the 7 that the header
    // claims.
    EXPECT_EQ(Memo1(), ShownWithCount(input, 3));
    EXPECT_THAT(window_.Presses(), IsEmpty());
}

// Reading must stop at the line end. Taken across it, "12 5" and "B 4 5 6" would give six words
// ending in three numbers, which could pass for one record.
TEST_F(DeleteControlPoint, ShortRecordIsNotMergedWithTheNextLine) {
    const std::string input = CrLfFile({"2", "12 5", "B 4 5 6"});
    WriteCatalog(input);
    window_.AnswerErrorBox(ErrorBoxAnswer::Ok);

    Delete("B");

    EXPECT_THAT(window_.Boxes(), ElementsAre(ErrorBox("Invalid input")));
    EXPECT_EQ(Catalog(), input);
}

}  // namespace
}  // namespace vemra::test::catalog
