#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sheet/SheetCommandTest.h"

namespace vemra {
namespace {

using enum ControlId;
using test::CrLfFile;
using test::CrLfLines;
using test::ErrorBox;
using test::Notice;
using test::Question;
using test::Refusal;
using test::TestExampleFixture;

const std::string kUnlockQuestion =
    "ВНИМАНИЕ! Открываем доступ к редактированию Ведомости линейно-угловых измерений";
const std::string kUnlockCaption =
    "Открываем доступ к редактированию Ведомости линейно-угловых измерений";
const std::string kUnlocked =
    "Доступ к редактированию Ведомости линейно-угловых измерений открыт. Выполните необходимые "
    "изменения, строго придерживаясь структуры записей, и завершите редактирование нажатием "
    "кнопки Правка: ЗАПР";

class SheetEditLockTest : public test::SheetCommandTest {
  protected:
    // The test sheet normalised: Memo2 shows it with the summary lines, and
    // the edit lock can be lifted.
    void NormaliseTheTestSheet() {
        folder_.WriteBytes("Thdat.txt", TestExampleFixture("Thdat.input.txt"));
        window_.Click(Button8);
        ASSERT_TRUE(window_.IsEnabled(Button16));
        window_.ClearLog();
    }
};

TEST_F(SheetEditLockTest, ShowSheetLoadsTheFileAndClosesTheEditLock) {
    NormaliseTheTestSheet();
    folder_.WriteBytes("Thdat.txt", "pp2222\r\n\r\n  pp1111  56 25 48\nlast");

    window_.Click(Button2);

    EXPECT_EQ(window_.Lines(Memo2),
              (std::vector<std::string>{"pp2222", "", "  pp1111  56 25 48", "last"}));
    EXPECT_FALSE(window_.IsEnabled(Button16));
    EXPECT_EQ(window_.Boxes(), std::vector<BoxRecord>{});
}

TEST_F(SheetEditLockTest, ShowSheetWithoutASheetSaysSoAndStillClosesTheEditLock) {
    NormaliseTheTestSheet();
    std::filesystem::remove(folder_.Path() / "Thdat.txt");
    const std::vector<std::string> memo2 = window_.Lines(Memo2);

    window_.Click(Button2);

    EXPECT_EQ(window_.Boxes(), std::vector<BoxRecord>{Refusal("В каталоге нет файла  Thdat.txt")});
    EXPECT_EQ(window_.Lines(Memo2), memo2);
    EXPECT_FALSE(window_.IsEnabled(Button16));
}

TEST_F(SheetEditLockTest, UnlockReloadsTheSheetWithoutTheSummaryAndMakesMemo2Editable) {
    NormaliseTheTestSheet();
    window_.AnswerQuestion(true);

    window_.Click(Button16);

    EXPECT_EQ(window_.Boxes(), (std::vector<BoxRecord>{Question(kUnlockQuestion, kUnlockCaption),
                                                       Notice(kUnlocked)}));
    EXPECT_EQ(window_.Lines(Memo2), CrLfLines(TestExampleFixture("Thdat.normalised.txt")));
    EXPECT_FALSE(window_.IsReadOnly(Memo2));
    for (ControlId off : {Button2, Button8, Button3, Button16, MenuItem5}) {
        EXPECT_FALSE(window_.IsEnabled(off)) << ControlName(off);
    }
    EXPECT_TRUE(window_.IsEnabled(Button17));
}

TEST_F(SheetEditLockTest, NoToTheUnlockQuestionChangesNothing) {
    NormaliseTheTestSheet();
    const std::vector<std::string> memo2 = window_.Lines(Memo2);
    window_.AnswerQuestion(false);

    window_.Click(Button16);

    EXPECT_EQ(window_.Boxes(), std::vector<BoxRecord>{Question(kUnlockQuestion, kUnlockCaption)});
    EXPECT_EQ(window_.Lines(Memo2), memo2);
    EXPECT_TRUE(window_.IsReadOnly(Memo2));
    EXPECT_TRUE(window_.IsEnabled(Button16));
    EXPECT_TRUE(window_.IsEnabled(Button8));
    EXPECT_FALSE(window_.IsEnabled(Button17));
}

TEST_F(SheetEditLockTest, UnlockWithoutASheetAsksNothingAndShowsTheOpenError) {
    NormaliseTheTestSheet();
    std::filesystem::remove(folder_.Path() / "Thdat.txt");
    const std::vector<std::string> memo2 = window_.Lines(Memo2);
    window_.AnswerErrorBox(ErrorBoxAnswer::Ok);

    window_.Click(Button16);

    EXPECT_EQ(window_.Boxes(),
              std::vector<BoxRecord>{ErrorBox("Unable to open file \"Thdat.txt\"")});
    EXPECT_EQ(window_.Boxes().front().text,
              "Unable to open file \"Thdat.txt\".\r\n\r\nPress OK to ignore and risk data "
              "corruption.\r\nPress Cancel to kill the program.");
    EXPECT_EQ(window_.Lines(Memo2), memo2);
    EXPECT_TRUE(window_.IsReadOnly(Memo2));
    EXPECT_TRUE(window_.IsEnabled(Button16));
    EXPECT_TRUE(window_.IsEnabled(Button2));
    EXPECT_FALSE(window_.IsEnabled(Button17));
}

TEST_F(SheetEditLockTest, EditAndLockSavesTheEditedLinesButNotTheSummary) {
    NormaliseTheTestSheet();
    window_.AnswerQuestion(true);
    window_.Click(Button16);
    // The user corrects T1's angle in the pane.
    std::vector<std::string> edited = window_.Lines(Memo2);
    ASSERT_EQ(edited[3], "      T1 232 31 48");
    edited[3] = "      T1 232 31 50";
    window_.SetLines(Memo2, edited);

    window_.Click(Button17);

    std::string expected = TestExampleFixture("Thdat.normalised.txt");
    expected.replace(expected.find("T1 232 31 48"), 12, "T1 232 31 50");
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), expected);
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Thdat.bak", "Thdat.txt"}));
    EXPECT_TRUE(window_.IsReadOnly(Memo2));
    EXPECT_FALSE(window_.IsEnabled(Button17));
    EXPECT_FALSE(window_.IsEnabled(Button16));
    for (ControlId on : {Button2, Button8, Button3, MenuItem5}) {
        EXPECT_TRUE(window_.IsEnabled(on)) << ControlName(on);
    }

    // The saved sheet normalises like any other.
    window_.Click(Button8);
    EXPECT_EQ(window_.PointCount(), 7);
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), expected);
}

TEST_F(SheetEditLockTest, LockEndsEveryLineWithCrLfTheLastOneToo) {
    folder_.WriteBytes("Thdat.txt", "pp2222\r\npp4444");  // as the entry leaves it
    window_.SetEnabled(Button16, true);
    window_.AnswerQuestion(true);
    window_.Click(Button16);
    ASSERT_EQ(window_.Lines(Memo2), (std::vector<std::string>{"pp2222", "pp4444"}));
    window_.SetLines(Memo2, {"pp2222", "", "pp4444  "});

    window_.Click(Button17);

    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), "pp2222\r\n\r\npp4444  \r\n");
}

TEST_F(SheetEditLockTest, LockWithAnEmptyPaneLeavesAnEmptySheet) {
    folder_.WriteBytes("Thdat.txt", CrLfFile({"pp2222"}));
    window_.SetEnabled(Button16, true);
    window_.AnswerQuestion(true);
    window_.Click(Button16);
    window_.SetLines(Memo2, {});

    window_.Click(Button17);

    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), "");
}

}  // namespace
}  // namespace vemra
