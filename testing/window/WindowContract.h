#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/Dispatcher.h"
#include "window/Window.h"

namespace vemra {

// The window contract: what every implementation of the window (the memory
// window, the Qt window, the native Windows window) does alike, written once
// as cases of plain data and run by each window's own test program through a
// small driver. Each window's tests keep only what is its own (its widgets,
// fonts, keys and native messages).

// A box as a window showed it; kind is "information", "question" or "error".
struct ShownBox {
    std::string kind;
    std::string text;
    std::string caption;
};

// The hands and eyes a test program lends the cases for one fresh window.
class ContractDriver {
  public:
    virtual ~ContractDriver() = default;
    virtual Window& Subject() = 0;
    virtual Dispatcher& Commands() = 0;
    // The user clicks a button: a disabled one does nothing; "Выход" ends
    // the program.
    virtual void Click(ControlId button) = 0;
    // The user types the characters (UTF-8) at the end of an edit's text,
    // one key each.
    virtual void Type(ControlId edit, std::string_view characters) = 0;
    // False once the program was ended (the exit button, Cancel in the
    // error box).
    virtual bool IsOpen() = 0;
    // The answers the next boxes give, in order.
    virtual void AnswerQuestion(bool yes) = 0;
    virtual void AnswerErrorBox(ErrorBoxAnswer answer) = 0;
    // Every box shown so far, in order.
    virtual std::vector<ShownBox> Shown() = 0;
    // The folder of the test example's hand-made files (Thlst.txt, Vemra.txt).
    virtual std::filesystem::path TestExampleFixtures() = 0;

    // --- The keyboard focus ----------------------------------------------
    // The button or edit that has the keyboard focus in the window; none
    // when another control or no control has it.
    virtual std::optional<ControlId> FocusedControl() = 0;
    // The text selected in an edit, as the edit shows it (UTF-8).
    virtual std::string SelectedText(ControlId edit) = 0;

    // --- The object folders ---------------------------------------------
    // The answer the next folder dialog gives: a full path (UTF-8), nothing
    // for Cancel.
    virtual void AnswerFolderDialog(std::optional<std::string> path) = 0;
    // The window's caption as the window shows it (UTF-8).
    virtual std::string Caption() = 0;
    // A control's tooltip as the window shows it (UTF-8; empty for none).
    virtual std::string ToolTip(ControlId control) = 0;
    // The submenu "Недавние папки" of the pane's context menu as the window
    // shows it when the menu opens: whether the submenu can be opened, and
    // each entry's text (a full path) with its enabled state as `present`.
    virtual bool RecentFolderMenuEnabled(ControlId pane) = 0;
    virtual std::vector<RecentFolder> RecentFolderMenu(ControlId pane) = 0;
    // The user chooses the entry `index` of that submenu.
    virtual void ChooseRecentFolder(ControlId pane, std::size_t index) = 0;
};

// What a step does or checks. `control`, `text`, `lines`, `value` and
// `caption` of the step say with what.
enum class ContractAct {
    // --- The user and the commands ------------------------------------
    Click,        // control
    Type,         // control, text
    Press,        // control (Window::Press)
    SetText,      // control, text
    SetLines,     // control, lines
    AddLine,      // control, text
    ClearLines,   // control
    SetReadOnly,  // control, value (1 read-only)
    LoadFile,     // control, text: a file of the case's folder (Window::SetLinesFromFile)
    WriteFile,    // text: a file of the case's folder, lines: its lines; value 1: removed
    Ask,          // text, caption; the answer must be value (1 yes)
    Inform,       // text (a refusal)
    // --- Commands bound for the case ----------------------------------
    CountRuns,         // control: its command counts its runs
    Fail,              // control: its command throws RunTimeError(text)
    SetTextAndFinish,  // control: its command sets `lines[0]` into edit
                       // `value` (a ControlId), then counts as finished
    UseCommands,       // every command bound, in a fresh empty folder
    AnswerQuestion,    // value (1 yes)
    AnswerErrorBox,    // value (0 OK, 1 Cancel)
    // --- Checks -------------------------------------------------------
    OnlyDisabled,   // every control enabled but these (lines: their names)
    FormTexts,      // every edit shows the form's text (InitialText)
    Enabled,        // control, value
    Text,           // control, text ("{decimal}": the window's separator)
    Lines,          // control, lines
    FirstLine,      // control, text
    LinesOfFile,    // control holds the lines of file `text` of the folder
    ReadOnly,       // control, value
    Layout,         // value (a RightLayout)
    PointCount,     // value
    Runs,           // control, value
    Finished,       // value (1: the SetTextAndFinish command ended)
    BoxCount,       // value
    Box,            // value (index), lines[0] kind, text, caption
    Open,           // value
    Idle,           // no command is running
    Focus,          // control has the keyboard focus, an edit's text all selected
    SameAsFixture,  // file `text` of the folder, byte for byte
    // --- The object folders --------------------------------------------
    // In the texts of these steps and of Box, Caption and ToolTip,
    // "{folder:NAME}" stands for the full path of the case's folder NAME and
    // "{reason:ENOENT}" (or ENOTDIR) for the system's reason (SystemReason).
    UseFolders,          // every command and the folder commands; lines: the
                         // folders made, the program starting in the first
    AnswerFolderDialog,  // text (a path); value 1: Cancel
    Caption,             // text
    ToolTip,             // control, text
    RecentMenu,          // control (a pane), lines: each entry's path, with
                         // " (нет)" after a missing one; value 1: enabled
    ChooseRecent,        // control (a pane), value: the entry's index
    RemoveFolder,        // text: NAME
    KeepFiles,           // text: NAME; its files and their bytes kept ...
    SameFiles,           // text: NAME; ... and found as they were
    FileIn,              // text: "NAME/file"; value 1: present, 0: absent
};

struct ContractStep {
    ContractAct act;
    ControlId control = ControlId::Button1;
    std::string text = {};
    std::vector<std::string> lines = {};
    int value = 0;
    std::string caption = {};
};

struct ContractCase {
    std::string name;
    std::vector<ContractStep> steps;
};

// The cases, each for a fresh window.
const std::vector<ContractCase>& WindowContractCases();

// Runs a case against a fresh window; the failures, each saying its step,
// what was expected and what was found (none when the window keeps the
// contract). Commands the case bound are unbound at the end.
std::vector<std::string> RunContractCase(const ContractCase& contractCase, ContractDriver& driver);

}  // namespace vemra
