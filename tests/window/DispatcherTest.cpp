/*
 * Checks how commands bound to buttons run, nest and fail, with a RecordingWindow in place of a
 * real one. The tests bind lambdas through Commands(), start them with Click as a user would or
 * with Press from inside another command, and read back what the window recorded. An error thrown
 * in a nested command unwinds through its caller and is reported once, at the outermost click. The
 * answer to an error box is set before the click, because the box is answered while the click
 * runs.
 */
#include <gtest/gtest.h>

#include "errors/RunTimeError.h"
#include "window/Dispatcher.h"
#include "window/RecordingWindow.h"

namespace vemra {
namespace {

// A compute-like command presses a normalisation in code; the normalisation
// fails half-way. Both leave marks in Memo1 so that the test sees where each
// stopped.
class NestedFailure : public ::testing::Test {
  protected:
    NestedFailure() {
        // The tests compare the whole of Memo1, so it has to start empty.
        window.ClearLines(ControlId::Memo1);
        window.Commands().Bind(ControlId::Button3, [this] {
            window.AddLine(ControlId::Memo1, "compute: start");
            // The throw in Button7's command leaves through this call, so neither the line after
            // it nor the enabling of Button6 is reached.
            window.Press(ControlId::Button7);
            window.AddLine(ControlId::Memo1, "compute: after the normalisation");
            window.SetEnabled(ControlId::Button6, true);
        });
        window.Commands().Bind(ControlId::Button7, [this] {
            window.AddLine(ControlId::Memo1, "normalise: start");
            throw RunTimeError("Invalid input");
        });
        window.Commands().Bind(ControlId::Button1,
                               [this] { window.AddLine(ControlId::Memo1, "show catalog"); });
    }

    RecordingWindow window;
};

TEST_F(NestedFailure, AbandonsTheOutermostCommandAndShowsTheErrorBoxOnce) {
    window.AnswerErrorBox(ErrorBoxAnswer::Ok);
    window.Click(ControlId::Button3);

    EXPECT_EQ(window.Lines(ControlId::Memo1),
              (std::vector<std::string>{"compute: start", "normalise: start"}));
    // A second sign that the outer command stopped: its last step would have enabled Button6.
    EXPECT_FALSE(window.IsEnabled(ControlId::Button6));
    const std::vector<BoxRecord> expected = {
        {BoxKind::Error,
         "Invalid input.\r\n\r\nPress OK to ignore and risk data corruption.\r\n"
         "Press Cancel to kill the program.",
         ""},
    };
    EXPECT_EQ(window.Boxes(), expected);
    // Only the press made in code is listed; the click on Button3 that began it is not.
    EXPECT_EQ(window.Presses(), std::vector<ControlId>{ControlId::Button7});
}

TEST_F(NestedFailure, OkLeavesTheWindowUsable) {
    window.AnswerErrorBox(ErrorBoxAnswer::Ok);
    window.Click(ControlId::Button3);
    EXPECT_FALSE(window.EndRequested());
    EXPECT_FALSE(window.Commands().EndedByErrorBox());
    EXPECT_FALSE(window.Commands().IsRunning());

    window.Click(ControlId::Button1);
    EXPECT_EQ(window.Lines(ControlId::Memo1).back(), "show catalog");
    // The next failure is again the user's click to report.
    window.AnswerErrorBox(ErrorBoxAnswer::Ok);
    // Clicked directly this time, with no outer command around it, so the failure brings a box of
    // its own, the second in all.
    window.Click(ControlId::Button7);
    EXPECT_EQ(window.Boxes().size(), 2u);
}

TEST_F(NestedFailure, CancelEndsTheProgram) {
    EXPECT_FALSE(window.Commands().EndedByErrorBox());
    window.AnswerErrorBox(ErrorBoxAnswer::Cancel);
    window.Click(ControlId::Button3);
    EXPECT_TRUE(window.EndRequested());
    // Nothing is kept at the end of a program so ended.
    EXPECT_TRUE(window.Commands().EndedByErrorBox());
}

TEST(Dispatcher, NestedPressLetsTheErrorPassToTheCallingCommand) {
    RecordingWindow window;
    bool passedThrough = false;
    window.Commands().Bind(ControlId::Button8, [] { throw RunTimeError("File not found"); });
    window.Commands().Bind(ControlId::Button3, [&] {
        try {
            window.Press(ControlId::Button8);
        } catch (const RunTimeError&) {
            passedThrough = true;
            // The rethrow carries the error on to the click; swallowed here, it would bring no box
            // and the size check below would fail.
            throw;
        }
    });
    window.AnswerErrorBox(ErrorBoxAnswer::Ok);
    window.Click(ControlId::Button3);
    EXPECT_TRUE(passedThrough);
    ASSERT_EQ(window.Boxes().size(), 1u);
    EXPECT_TRUE(window.Boxes()[0].text.starts_with("File not found.\r\n"));
}

TEST(Dispatcher, OtherFailuresGetTheSameBox) {
    RecordingWindow window;
    // Not a RunTimeError: the box takes its first line from the exception's what() text, "vector",
    // and adds the full stop.
    window.Commands().Bind(ControlId::Button10, [] { throw std::out_of_range("vector"); });
    window.AnswerErrorBox(ErrorBoxAnswer::Ok);
    window.Click(ControlId::Button10);
    ASSERT_EQ(window.Boxes().size(), 1u);
    EXPECT_TRUE(window.Boxes()[0].text.starts_with("vector.\r\n\r\n"));
}

TEST(Dispatcher, ButtonWithoutACommandDoesNothing) {
    RecordingWindow window;
    // Compared with its own earlier content, so the test need not know what Memo3 shows at the
    // start.
    const auto before = window.Lines(ControlId::Memo3);
    EXPECT_FALSE(window.Commands().IsBound(ControlId::Button3));
    window.Click(ControlId::Button3);
    window.Press(ControlId::Button18);  // also in code, disabled or not
    EXPECT_TRUE(window.Boxes().empty());
    EXPECT_EQ(window.Lines(ControlId::Memo3), before);
}

TEST(Dispatcher, PressRunsTheCommandAtOnceAndToCompletion) {
    RecordingWindow window;
    std::vector<std::string> steps;
    window.Commands().Bind(ControlId::Button7, [&] { steps.push_back("normalise catalog"); });
    window.Commands().Bind(ControlId::Button8, [&] { steps.push_back("normalise sheet"); });
    window.Commands().Bind(ControlId::Button3, [&] {
        window.Press(ControlId::Button7);
        window.Press(ControlId::Button8);
        steps.push_back("first pass");
    });
    window.Click(ControlId::Button3);
    // "first pass" comes last only if both presses finish before they return; presses put off
    // until later would leave it first.
    EXPECT_EQ(steps,
              (std::vector<std::string>{"normalise catalog", "normalise sheet", "first pass"}));
}

TEST(Dispatcher, RebindingReplacesAndAnEmptyCommandUnbinds) {
    RecordingWindow window;
    int runs = 0;
    window.Commands().Bind(ControlId::Button1, [&] { runs += 1; });
    // The different increments tell the outcomes apart: 10 means replaced, 1 that the first
    // command stayed, 11 that both ran.
    window.Commands().Bind(ControlId::Button1, [&] { runs += 10; });
    window.Click(ControlId::Button1);
    EXPECT_EQ(runs, 10);
    window.Commands().Bind(ControlId::Button1, nullptr);
    EXPECT_FALSE(window.Commands().IsBound(ControlId::Button1));
    window.Click(ControlId::Button1);
    EXPECT_EQ(runs, 10);
}

}  // namespace
}  // namespace vemra
