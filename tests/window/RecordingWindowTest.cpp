#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "window/HelpTexts.h"
#include "window/RecordingWindow.h"

namespace vemra {
namespace {

TEST(RecordingWindow, StartsAsTheRealWindowStarts) {
    RecordingWindow window;
    EXPECT_TRUE(window.IsEnabled(ControlId::Button3));
    EXPECT_FALSE(window.IsEnabled(ControlId::Button4));
    EXPECT_FALSE(window.IsEnabled(ControlId::Edit14));
    EXPECT_EQ(window.Text(ControlId::Edit13), "И.И. Примеров");
    EXPECT_EQ(window.Text(ControlId::Edit1), "");
    EXPECT_EQ(window.Lines(ControlId::Memo1).size(), HelpLines(ControlId::Memo1).size());
    EXPECT_TRUE(window.IsReadOnly(ControlId::Memo2));
    EXPECT_EQ(window.CurrentRightLayout(), RightLayout::Listing);
    EXPECT_EQ(window.PointCount(), 0);
    EXPECT_EQ(window.Separators().decimal, ".");
}

// The default tolerance is shown with the window's decimal separator; a
// later change of the separators leaves the texts as they are.
TEST(RecordingWindow, InitialNumbersFollowTheSeparatorsItStartsWith) {
    RecordingWindow comma({",", "\u00a0"});
    EXPECT_EQ(comma.Text(ControlId::Edit26), "0,10");
    EXPECT_EQ(comma.Text(ControlId::Edit17), "125.122");
    comma.SetSeparators({".", ","});
    EXPECT_EQ(comma.Text(ControlId::Edit26), "0,10");
    EXPECT_EQ(RecordingWindow().Text(ControlId::Edit26), "0.10");
}

TEST(RecordingWindow, NameEditsKeepEightCharacters) {
    RecordingWindow window;
    window.Type(ControlId::Edit1, "Helen123456");
    EXPECT_EQ(window.Text(ControlId::Edit1), "Helen123");
    window.Type(ControlId::Edit5, "Пункт1234");  // characters, not bytes
    EXPECT_EQ(window.Text(ControlId::Edit5), "Пункт123");
}

TEST(RecordingWindow, ScriptedAnswersAreTakenInOrderAndLogged) {
    RecordingWindow window;
    window.AnswerQuestions({true, false});
    EXPECT_TRUE(window.AskQuestion("first?", "TEST"));
    window.ShowInformation(BoxRole::Notice, "done");
    EXPECT_FALSE(window.AskQuestion("second?", "TEST"));
    window.ShowInformation(BoxRole::Refusal, "no file");
    window.ShowInformation(BoxRole::Verdict, "out of tolerance");
    const std::vector<BoxRecord> expected = {
        {BoxKind::Question, "first?", "TEST"},      {BoxKind::Notice, "done", ""},
        {BoxKind::Question, "second?", "TEST"},     {BoxKind::Refusal, "no file", ""},
        {BoxKind::Verdict, "out of tolerance", ""},
    };
    EXPECT_EQ(window.Boxes(), expected);
    EXPECT_EQ(window.Informations(),
              (std::vector<std::string>{"done", "no file", "out of tolerance"}));
}

TEST(RecordingWindow, UnscriptedBoxesAndDisabledClicksFailTheTest) {
    RecordingWindow window;
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(window.AskQuestion("Перезаписать?", "TEST")),
                            "unscripted question");
    EXPECT_NONFATAL_FAILURE(window.ShowErrorBox("x"), "unscripted error box");
    EXPECT_NONFATAL_FAILURE(window.Click(ControlId::Button4), "disabled Button4");
    EXPECT_NONFATAL_FAILURE(window.Type(ControlId::Edit14, "pp"), "disabled Edit14");
}

// Every information box says whether it is a notice, a refusal or a
// verdict; a box without one of the three roles is a programming error.
TEST(RecordingWindow, InformationBoxWithoutARoleFailsTheTest) {
    RecordingWindow window;
    EXPECT_NONFATAL_FAILURE(
        EXPECT_THROW(window.ShowInformation(static_cast<BoxRole>(7), "x"), std::invalid_argument),
        "without a role");
    EXPECT_TRUE(window.Boxes().empty());
}

TEST(RecordingWindow, WrongKindOfControlIsAProgrammingError) {
    RecordingWindow window;
    EXPECT_THROW(window.Text(ControlId::Button1), std::invalid_argument);
    EXPECT_THROW(window.Lines(ControlId::Edit1), std::invalid_argument);
    EXPECT_THROW(window.Press(ControlId::Memo1), std::invalid_argument);
}

}  // namespace
}  // namespace vemra
