#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandLine.h"
#include "window/MemoryWindow.h"

namespace vemra::cli {

// The terminal the console window talks through.
struct ConsoleStreams {
    std::istream& in;   // answers to questions
    bool inIsTerminal;  // questions are asked only on a terminal
    std::ostream& err;  // boxes, questions and prompts, one line each
};

// The window of vemra-cli: the commands of the window run on it exactly as
// on the real one, with no display.
//
// It starts as the real window starts (the edit texts of the form, the help
// texts in the three panes, the listing layout, point count 0) but keeps the
// enabled states only as data: the console presses a button whenever a
// command is asked for, and a command pressing another button in code goes
// through the same dispatcher as in the window.
//
// Boxes are written to the error stream, one line each, in the order the
// commands show them:
//   - an information box: its text, line breaks replaced by blanks;
//   - a question: "<caption>: <text> — да|нет (<why>)" when answered by
//     --yes / --no or for want of a terminal, else a prompt on the terminal
//     that reads д/да/y/yes or н/нет/n/no (end of input: No);
//   - the error box: "Ошибка: <message>" without the window's lines about OK
//     and Cancel; the console answers Cancel, so the dispatcher ends the
//     program: Ended() turns true and nothing more must run.
// Typed numbers use "." whatever the locale and no thousands separator, so
// that scripts are portable; the default tolerance stays "0.10".
//
// The panes are kept whole only when they are printed (--show): otherwise
// each keeps its first line (PaneKeeping), and the console runs a
// computation of any length in the same memory.
class ConsoleWindow final : public MemoryWindow {
  public:
    ConsoleWindow(QuestionPolicy questions, ConsoleStreams streams,
                  PaneKeeping panes = PaneKeeping::AllLines);
    ConsoleWindow(const ConsoleWindow&) = delete;
    ConsoleWindow& operator=(const ConsoleWindow&) = delete;

    // The roles of the information boxes shown since the last call, in order.
    std::vector<BoxRole> TakeRoles();
    // The panes that were cleared, added to or replaced since the last call.
    std::vector<ControlId> TakeChangedPanes();
    // True once a run-time error abandoned a command (the error box was
    // answered Cancel and the dispatcher ended the program).
    bool Ended() const { return ended_; }

    // --- Window: the boxes and the end -----------------------------------
    void ShowInformation(BoxRole role, std::string_view text) override;
    bool AskQuestion(std::string_view text, std::string_view caption) override;
    ErrorBoxAnswer ShowErrorBox(std::string_view text) override;
    void EndProgram() override;

    // --- Window: the options of the command about to run ------------------
    std::optional<std::string> Option(std::string_view name) const override;
    void SetOptions(std::vector<OptionText> options) { options_ = std::move(options); }

  protected:
    void PaneChanged(ControlId pane) override { changed_[IndexOf(pane)] = true; }

  private:
    bool AskOnTerminal(std::string_view question);

    QuestionPolicy questions_;
    ConsoleStreams streams_;

    std::array<bool, kControlCount> changed_{};

    std::vector<BoxRole> roles_;
    std::vector<OptionText> options_;
    bool ended_ = false;
};

// A box text on one line: CR LF, CR and LF each become one blank.
std::string OneLine(std::string_view text);

// The message of the error box's text, without the lines the window adds
// about its OK and Cancel buttons.
std::string ErrorMessageOf(std::string_view errorBoxText);

// The answer in a reply typed at the prompt: Yes for "д", "да", "y", "yes",
// No for "н", "нет", "n", "no" (any letter case, blanks around ignored);
// nothing for anything else.
std::optional<bool> AnswerOfReply(std::string_view reply);

}  // namespace vemra::cli
