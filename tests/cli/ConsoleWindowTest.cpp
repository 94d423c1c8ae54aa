#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/ConsoleWindow.h"
#include "errors/RunTimeError.h"
#include "files/LocalFileSystem.h"
#include "support/TemporaryFolder.h"
#include "window/HelpTexts.h"

namespace vemra::cli {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A console window on string streams.
class ConsoleWindowTest : public ::testing::Test {
  protected:
    explicit ConsoleWindowTest(QuestionPolicy questions = QuestionPolicy::Ask,
                               bool terminal = false, std::string input = {})
        : in_(std::move(input)), window_(questions, {in_, terminal, err_}) {}

    std::istringstream in_;
    std::ostringstream err_;
    ConsoleWindow window_;
};

TEST_F(ConsoleWindowTest, StartsAsTheWindowStarts) {
    EXPECT_EQ(window_.Text(ControlId::Edit24), "20");
    EXPECT_EQ(window_.Text(ControlId::Edit13), "И.И. Примеров");
    EXPECT_FALSE(window_.IsEnabled(ControlId::Button4));
    EXPECT_TRUE(window_.IsReadOnly(ControlId::Memo2));
    EXPECT_EQ(window_.Lines(ControlId::Memo1).size(), HelpLines(ControlId::Memo1).size());
    EXPECT_EQ(window_.PointCount(), 0);
    EXPECT_EQ(window_.CurrentRightLayout(), RightLayout::Listing);
    EXPECT_FALSE(window_.Ended());
}

// Without --show the console keeps of each pane its first line only, the
// one a command reads back, whatever it was given and however.
TEST(ConsoleWindowPanesTest, KeepOnlyTheFirstLineWhenNotShown) {
    test::TemporaryFolder folder;
    LocalFileSystem files(folder.Path());
    folder.WriteBytes("Thlst.txt", "first\r\nsecond\r\nthird\r\n");
    std::istringstream in;
    std::ostringstream err;
    ConsoleWindow window(QuestionPolicy::No, {in, false, err}, PaneKeeping::FirstLineOnly);

    EXPECT_EQ(window.FirstLine(ControlId::Memo1), std::string(HelpLines(ControlId::Memo1)[0]));
    window.SetLinesFromFile(ControlId::Memo3, files, "Thlst.txt");
    EXPECT_EQ(window.FirstLine(ControlId::Memo3), "first");
    window.AddLine(ControlId::Memo3, "added");
    EXPECT_EQ(window.FirstLine(ControlId::Memo3), "first");
    window.SetLines(ControlId::Memo2, {"a", "b"});
    EXPECT_EQ(window.FirstLine(ControlId::Memo2), "a");
    window.ClearLines(ControlId::Memo2);
    EXPECT_EQ(window.FirstLine(ControlId::Memo2), std::nullopt);
    window.AddLine(ControlId::Memo2, "c");
    EXPECT_EQ(window.FirstLine(ControlId::Memo2), "c");
    EXPECT_THROW(window.Lines(ControlId::Memo3), std::logic_error);
    // A file that cannot be read is the error, and the pane keeps its line.
    EXPECT_THROW(window.SetLinesFromFile(ControlId::Memo3, files, "Vemra.txt"), RunTimeError);
    EXPECT_EQ(window.FirstLine(ControlId::Memo3), "first");
    EXPECT_EQ(window.TakeChangedPanes(), (std::vector{ControlId::Memo2, ControlId::Memo3}));
}

// "." whatever the locale, and no thousands separator.
TEST_F(ConsoleWindowTest, TypedNumbersTakeThePoint) {
    EXPECT_EQ(window_.Separators().decimal, ".");
    EXPECT_EQ(window_.Separators().thousands, "");
    EXPECT_EQ(window_.Text(ControlId::Edit26), "0.10");
}

// Enabled states are only data: a disabled button still runs when pressed.
TEST_F(ConsoleWindowTest, DisabledButtonRunsWhenPressed) {
    int runs = 0;
    window_.Commands().Bind(ControlId::Button4, [&runs] { ++runs; });

    window_.Commands().Run(ControlId::Button4);
    window_.Press(ControlId::Button4);

    EXPECT_EQ(runs, 2);
}

TEST_F(ConsoleWindowTest, TextIsCutToTheEditAndRunsTheChangeHandler) {
    int changes = 0;
    window_.Commands().Bind(ControlId::Edit1, [&changes] { ++changes; });

    window_.SetText(ControlId::Edit1, "ABCDEFGHIJ");
    window_.SetText(ControlId::Edit1, "ABCDEFGH");  // unchanged: no handler

    EXPECT_EQ(window_.Text(ControlId::Edit1), "ABCDEFGH");
    EXPECT_EQ(changes, 1);
}

TEST_F(ConsoleWindowTest, InformationOnOneLineInOrder) {
    window_.ShowInformation(BoxRole::Notice, "first");
    window_.ShowInformation(BoxRole::Verdict, "two\r\nlines and\nmore\rend");

    EXPECT_EQ(err_.str(), "first\ntwo lines and more end\n");
    EXPECT_THAT(window_.TakeRoles(), ElementsAre(BoxRole::Notice, BoxRole::Verdict));
    EXPECT_THAT(window_.TakeRoles(), IsEmpty());
    EXPECT_THROW(window_.ShowInformation(static_cast<BoxRole>(-1), "x"), std::invalid_argument);
}

// The dispatcher shows the error box; Cancel ends the program, so the
// console runs nothing more.
TEST_F(ConsoleWindowTest, ErrorBoxPrintsTheMessageAndEndsTheProgram) {
    window_.Commands().Bind(ControlId::Button7, [] { throw RunTimeError("File not found"); });
    window_.Commands().Bind(ControlId::Button3, [this] { window_.Press(ControlId::Button7); });

    window_.Commands().Run(ControlId::Button3);

    EXPECT_EQ(err_.str(), "Ошибка: File not found.\n");
    EXPECT_TRUE(window_.Ended());
}

TEST_F(ConsoleWindowTest, ChangedPanesInTheirOrder) {
    window_.AddLine(ControlId::Memo3, "x");
    window_.SetLines(ControlId::Memo1, {"a"});
    window_.SetReadOnly(ControlId::Memo2, false);  // not a change of the lines

    EXPECT_THAT(window_.TakeChangedPanes(), ElementsAre(ControlId::Memo1, ControlId::Memo3));
    EXPECT_THAT(window_.TakeChangedPanes(), IsEmpty());
}

TEST(ErrorMessageOf, DropsTheLinesAboutTheButtons) {
    EXPECT_EQ(ErrorMessageOf(ErrorBoxText("Disk Full")), "Disk Full.");
    EXPECT_EQ(ErrorMessageOf(ErrorBoxText("\"0,05\" is an invalid float")),
              "\"0,05\" is an invalid float.");
    EXPECT_EQ(ErrorMessageOf("Other\r\ntext"), "Other text");
}

struct ReplyCase {
    const char* reply;
    std::optional<bool> answer;
};

void PrintTo(const ReplyCase& row, std::ostream* out) {
    *out << '"' << row.reply << '"';
}

class AnswerOfReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(AnswerOfReplyTest, ReadsYesOrNo) {
    EXPECT_EQ(AnswerOfReply(GetParam().reply), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerOfReplyTest,
    ::testing::Values(ReplyCase{"д", true}, ReplyCase{"Да", true}, ReplyCase{"ДА", true},
                      ReplyCase{"y", true}, ReplyCase{" YES \r", true}, ReplyCase{"н", false},
                      ReplyCase{"Нет", false}, ReplyCase{"НЕТ", false}, ReplyCase{"N", false},
                      ReplyCase{"no", false}, ReplyCase{"", std::nullopt},
                      ReplyCase{"yes please", std::nullopt}, ReplyCase{"дa", std::nullopt}));

// A question under each policy and terminal: the answer, and what the error
// stream shows.
struct QuestionCase {
    const char* name;
    QuestionPolicy questions;
    bool terminal;
    const char* input;
    bool answer;
    const char* shown;
};

void PrintTo(const QuestionCase& row, std::ostream* out) {
    *out << row.name;
}

class QuestionTest : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(QuestionTest, AnswersAndShows) {
    const QuestionCase& row = GetParam();
    std::istringstream in(row.input);
    std::ostringstream err;
    ConsoleWindow window(row.questions, {in, row.terminal, err});

    EXPECT_EQ(window.AskQuestion("Перезаписать?", "TEST"), row.answer);
    EXPECT_EQ(err.str(), row.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuestionTest,
    ::testing::Values(
        QuestionCase{"Yes", QuestionPolicy::Yes, true, "n\n", true,
                     "TEST: Перезаписать? — да (--yes)\n"},
        QuestionCase{"No", QuestionPolicy::No, true, "y\n", false,
                     "TEST: Перезаписать? — нет (--no)\n"},
        QuestionCase{"NoTerminal", QuestionPolicy::Ask, false, "y\n", false,
                     "TEST: Перезаписать? — нет (нет терминала)\n"},
        QuestionCase{"TerminalYes", QuestionPolicy::Ask, true, "да\n", true,
                     "TEST: Перезаписать? (д/н): "},
        QuestionCase{"TerminalNo", QuestionPolicy::Ask, true, "n\n", false,
                     "TEST: Перезаписать? (д/н): "},
        QuestionCase{"TerminalAsksAgain", QuestionPolicy::Ask, true, "maybe\n\ny\n", true,
                     "TEST: Перезаписать? (д/н): Ответьте «д» (да) или «н» (нет): Ответьте «д» "
                     "(да) или «н» (нет): "},
        QuestionCase{"TerminalEndOfInput", QuestionPolicy::Ask, true, "", false,
                     "TEST: Перезаписать? (д/н): нет\n"}),
    [](const ::testing::TestParamInfo<QuestionCase>& row) { return row.param.name; });

}  // namespace
}  // namespace vemra::cli
