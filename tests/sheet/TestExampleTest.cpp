/*
 * Checks Button10, which asks for confirmation, then writes the example catalog to Obcat.txt and
 * the example sheet to Thdat.txt, with one more question for each of them that already exists. A
 * table pairs the files present and the answers given with the boxes and files that must follow.
 * Two more tests pass the written sheet on to Button8 and make the write of the sheet fail.
 * Answers are queued before the click, in the order in which the questions will use them.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "sheet/SheetCommandTest.h"
#include "support/FaultyFileSystem.h"

namespace vemra {
namespace {

using enum ControlId;
using test::ErrorBox;
using test::Notice;
using test::Question;
using test::TestExampleFixture;

const BoxRecord kCreateQuestion =
    Question("Создать тестовый пример в файлах Obcat.txt и Thdat.txt ?", "TEST");
const BoxRecord kCatalogQuestion =
    Question("В каталоге уже есть файл Obcat.txt Перезаписать?", "TEST");
const BoxRecord kSheetQuestion =
    Question("В каталоге уже есть файл Thdat.txt Перезаписать?", "TEST");
// Expected whenever the sheet has been written, even if the old catalog was kept; it is left out
// when the sheet is declined, even if the catalog is new.
const BoxRecord kCreated = Notice("В каталоге созданы тестовые файлы Obcat.txt и Thdat.txt");

// The old contents make a file that was kept distinguishable from one that was written again.
const std::string kOldCatalog = "     1\r\n     OLD   1.000   2.000   3.000\r\n";
const std::string kOldSheet = "old sheet\r\n";

// What is in the folder before, what the user answers, and what follows.
struct AnswersCase {
    const char* name;
    bool catalogExists;
    bool sheetExists;
    // One answer for each question in `boxes`, in the same order: creation, then the catalog if it
    // exists, then the sheet if it exists. A first answer of no ends the run.
    std::vector<bool> answers;
    std::vector<BoxRecord> boxes;
    // False covers both a kept file and one that never existed; `catalogExists` tells which of the
    // two is checked, and the sheet's flags work the same way.
    bool catalogWritten;
    bool sheetWritten;
};

void PrintTo(const AnswersCase& row, std::ostream* out) {
    *out << row.name;
}

class TestExampleAnswers : public test::SheetCommandTest,
                           public ::testing::WithParamInterface<AnswersCase> {};

TEST_P(TestExampleAnswers, WritesWhatTheAnswersAllow) {
    const AnswersCase& row = GetParam();
    if (row.catalogExists) {
        folder_.WriteBytes("Obcat.txt", kOldCatalog);
    }
    if (row.sheetExists) {
        folder_.WriteBytes("Thdat.txt", kOldSheet);
    }
    window_.SetEnabled(Button16, true);  // as after a normalisation
    const std::vector<std::string> memo1 = window_.Lines(Memo1);
    const std::vector<std::string> memo2 = window_.Lines(Memo2);
    for (bool yes : row.answers) {
        window_.AnswerQuestion(yes);
    }

    window_.Click(Button10);

    EXPECT_EQ(window_.Boxes(), row.boxes);
    const std::string catalog = TestExampleFixture("Obcat.input.txt");
    const std::string sheet = TestExampleFixture("Thdat.input.txt");
    if (row.catalogWritten) {
        EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), catalog);
    } else if (row.catalogExists) {
        EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), kOldCatalog);
    } else {
        EXPECT_FALSE(folder_.Contains("Obcat.txt"));
    }
    if (row.sheetWritten) {
        EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), sheet);
    } else if (row.sheetExists) {
        EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), kOldSheet);
    } else {
        EXPECT_FALSE(folder_.Contains("Thdat.txt"));
    }
    // Button16 is disabled once the sheet is written, and only then.
    EXPECT_EQ(window_.IsEnabled(Button16), !row.sheetWritten);
    // Nothing is shown and nothing is normalised.
    EXPECT_EQ(window_.Lines(Memo1), memo1);
    EXPECT_EQ(window_.Lines(Memo2), memo2);
    EXPECT_EQ(window_.PointCount(), 0);
}

// The meaning of the second answer depends on the folder. With {true, false} it declines the
// catalog if only the catalog exists, and the sheet if only the sheet exists. Declining the
// catalog does not end the run, as the sheet is still handled after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TestExampleAnswers,
    ::testing::Values(
        AnswersCase{
            "EmptyFolderOneYes", false, false, {true}, {kCreateQuestion, kCreated}, true, true},
        AnswersCase{"NoWritesNothing", true, true, {false}, {kCreateQuestion}, false, false},
        AnswersCase{"NoInAnEmptyFolderWritesNothing",
                    false,
                    false,
                    {false},
                    {kCreateQuestion},
                    false,
                    false},
        AnswersCase{"YesNoYesKeepsTheCatalogAndReplacesTheSheet",
                    true,
                    true,
                    {true, false, true},
                    {kCreateQuestion, kCatalogQuestion, kSheetQuestion, kCreated},
                    false,
                    true},
        AnswersCase{"YesYesNoReplacesTheCatalogAndKeepsTheSheet",
                    true,
                    true,
                    {true, true, false},
                    {kCreateQuestion, kCatalogQuestion, kSheetQuestion},
                    true,
                    false},
        AnswersCase{"YesYesYesReplacesBoth",
                    true,
                    true,
                    {true, true, true},
                    {kCreateQuestion, kCatalogQuestion, kSheetQuestion, kCreated},
                    true,
                    true},
        AnswersCase{"OnlyACatalogKeptAndANewSheet",
                    true,
                    false,
                    {true, false},
                    {kCreateQuestion, kCatalogQuestion, kCreated},
                    false,
                    true},
        AnswersCase{"OnlyASheetKeptAfterANewCatalog",
                    false,
                    true,
                    {true, false},
                    {kCreateQuestion, kSheetQuestion},
                    true,
                    false}),
    [](const ::testing::TestParamInfo<AnswersCase>& row) { return row.param.name; });

class TestExampleTest : public test::SheetCommandTest {};

TEST_F(TestExampleTest, TheWrittenSheetNormalisesIntoTheNormalisedTestSheet) {
    // One answer is enough, because in an empty folder there is nothing to overwrite.
    window_.AnswerQuestion(true);
    window_.Click(Button10);

    window_.Click(Button8);

    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), TestExampleFixture("Thdat.normalised.txt"));
    EXPECT_EQ(window_.PointCount(), 7);
    const std::vector<std::string> memo2 = window_.Lines(Memo2);
    // The 19 sheet lines take indices 0 to 18, followed by the rule and the count. The test stops
    // on another size, since the lines below index the list directly.
    ASSERT_EQ(memo2.size(), 21U);
    EXPECT_EQ(memo2[19], "-----------------------");
    EXPECT_EQ(memo2[20], "Всего точек:     7");
    // The catalog is the input the catalog normalisation turns into the
    // normalised test catalog.
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), TestExampleFixture("Obcat.input.txt"));
}

TEST_F(TestExampleTest, AFailedSheetLeavesTheOldSheetAndTheWrittenCatalog) {
    folder_.WriteBytes("Thdat.txt", kOldSheet);
    window_.SetEnabled(Button16, true);
    test::FaultyFileSystem faulty(files_);
    // Write 1, the catalog, goes through, and write 2, the first one for the sheet, fails.
    faulty.FailFrom(test::FileCall::Write, 2, ENOSPC);  // the catalog is one write
    // Registers the commands on the fixture's window again, so that the click works through the
    // failing file system.
    RegisterSheetCommands(window_.Commands(), window_, faulty);
    // Two answers, as only the sheet exists: one for the creation and one for overwriting
    // Thdat.txt.
    window_.AnswerQuestions({true, true});
    window_.AnswerErrorBox(ErrorBoxAnswer::Ok);

    window_.Click(Button10);

    EXPECT_EQ(window_.Boxes(),
              (std::vector<BoxRecord>{kCreateQuestion, kSheetQuestion, ErrorBox("Disk Full")}));
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), TestExampleFixture("Obcat.input.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), kOldSheet);
    // The catalog is not taken back when the sheet fails, and no temporary file remains.
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Obcat.txt", "Thdat.txt"}));
    // The old sheet is still in place, so the button keeps its state.
    EXPECT_TRUE(window_.IsEnabled(Button16));
}

}  // namespace
}  // namespace vemra
