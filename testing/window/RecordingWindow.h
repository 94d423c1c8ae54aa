#pragma once

#include <deque>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "window/MemoryWindow.h"

namespace vemra {

// The kinds of modal box a command can show; an information box is logged
// by its role (notice, refusal, tolerance verdict).
enum class BoxKind {
    Notice,
    Refusal,
    Verdict,
    Question,
    Error,
    TextQuestion,
    FileDialog,
    FolderDialog,
};

// One box as the command showed it. The caption is the question's own
// caption; information and error boxes carry none (the front end adds the
// program's title). A text question logs its prompt, a file dialog its
// filter, a folder dialog the folder it opens in, each with its caption.
struct BoxRecord {
    BoxKind kind;
    std::string text;
    std::string caption;
    friend bool operator==(const BoxRecord&, const BoxRecord&) = default;
};
void PrintTo(const BoxRecord& box, std::ostream* out);

// A window for command tests: no toolkit, everything in memory.
//
// It starts as the real window starts: the enabled states and the edit texts
// of the form, the help texts in the three panes (all read-only), the listing
// layout, point count 0, separators "." and "," unless the test gives others
// (the edits' initial numbers are then shown with them). It owns the dispatcher its
// buttons run through; bind the commands with
//     RegisterCommands(window.Commands(), window, files);
// or bind single rows with window.Commands().Bind(...).
//
// Boxes: every box is logged in order (Boxes(), Informations()). Questions
// and error boxes take their answers from queues the test fills beforehand
// (AnswerQuestions, AnswerErrorBox); a box with no answer waiting fails the
// test and is answered No / OK. Answers still waiting when the window is
// destroyed fail the test too: the command did not ask what the test said.
class RecordingWindow : public MemoryWindow {
  public:
    explicit RecordingWindow(NumberSeparators separators = {".", ","});
    ~RecordingWindow() override;
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    // --- The user --------------------------------------------------------
    // Clicks a button or a menu item through the dispatcher, as the user
    // does; clicking a disabled control fails the test (the user cannot) and
    // does nothing.
    void Click(ControlId button);
    // Types a text into an edit (replacing its text); fails the test on a
    // disabled edit.
    void Type(ControlId edit, std::string_view text);

    // --- Scripting -------------------------------------------------------
    void AnswerQuestions(std::initializer_list<bool> yesAnswers);
    void AnswerQuestion(bool yes) { AnswerQuestions({yes}); }
    void AnswerErrorBox(ErrorBoxAnswer answer);
    // The next text question's answer (nothing: Cancel) and the next file
    // dialog's (nothing: Cancel); a dialog with no answer waiting fails the
    // test and is cancelled.
    void AnswerText(std::optional<std::string> text) { textAnswers_.push_back(std::move(text)); }
    void AnswerFileDialog(std::optional<std::string> path) {
        fileAnswers_.push_back(std::move(path));
    }
    // The next folder dialog's answer (nothing: Cancel), as the file dialog's.
    void AnswerFolderDialog(std::optional<std::string> path) {
        folderAnswers_.push_back(std::move(path));
    }
    // A command option as the console hands it (Window::Option).
    void SetOption(std::string name, std::string text) {
        options_.emplace_back(std::move(name), std::move(text));
    }
    // Changes the separators after the start; the edits keep their texts.
    using MemoryWindow::SetSeparators;
    // Whether OpenInViewer reports a viewer started (it does by default).
    void SetViewerOpens(bool opens) { viewerOpens_ = opens; }

    // --- What happened ---------------------------------------------------
    const std::vector<BoxRecord>& Boxes() const { return boxes_; }
    // The texts of the information boxes of every role, in order.
    std::vector<std::string> Informations() const;
    // The buttons pressed in code by commands, in order (not the user's clicks).
    const std::vector<ControlId>& Presses() const { return presses_; }
    bool EndRequested() const { return endRequested_; }
    // The full paths the commands asked a viewer to open, in order.
    const std::vector<std::string>& Opened() const { return opened_; }
    // The caption and the folder tooltip as ShowWorkingFolder last set them
    // (the form's caption and no tooltip before).
    const std::string& Caption() const { return caption_; }
    const std::string& FolderToolTipText() const { return toolTip_; }
    // What each file dialog and text question started with, in order: the
    // dialog's folder, the question's text in its field.
    const std::vector<std::string>& Starts() const { return starts_; }
    // Forgets the boxes, starts and presses logged so far.
    void ClearLog();

    // --- Window: the boxes, the presses, the end ------------------------
    // A role outside the three fails the test and throws std::invalid_argument.
    void ShowInformation(BoxRole role, std::string_view text) override;
    bool AskQuestion(std::string_view text, std::string_view caption) override;
    ErrorBoxAnswer ShowErrorBox(std::string_view text) override;
    void Press(ControlId button) override;
    void EndProgram() override;
    bool OpenInViewer(std::string_view fullPath) override;
    std::optional<std::string> ChooseFileToOpen(std::string_view caption, std::string_view filter,
                                                std::string_view initial) override;
    std::optional<std::string> AskText(std::string_view prompt, std::string_view caption,
                                       std::string_view initial) override;
    std::optional<std::string> ChooseFolder(std::string_view caption,
                                            std::string_view initial) override;
    void ShowWorkingFolder(std::string_view fullPath) override;
    std::optional<std::string> Option(std::string_view name) const override;

  private:
    std::deque<bool> questionAnswers_;
    std::deque<ErrorBoxAnswer> errorAnswers_;
    std::deque<std::optional<std::string>> textAnswers_;
    std::deque<std::optional<std::string>> fileAnswers_;
    std::deque<std::optional<std::string>> folderAnswers_;
    std::string caption_;
    std::string toolTip_;
    std::vector<std::pair<std::string, std::string>> options_;
    std::vector<BoxRecord> boxes_;
    std::vector<std::string> starts_;
    std::vector<ControlId> presses_;
    bool endRequested_ = false;
    std::vector<std::string> opened_;
    bool viewerOpens_ = true;
};

}  // namespace vemra
