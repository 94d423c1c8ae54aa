#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/FileSystem.h"
#include "numbers/TypedNumber.h"
#include "textio/FileLines.h"
#include "window/ControlId.h"
#include "window/RightLayout.h"

namespace vemra {

// What an information box tells the user about the command that shows it.
// The window shows all three alike (an OK box); the console's exit status
// and the tests follow the role, never the wording of the text.
enum class BoxRole {
    Notice,   // the command goes on: a file was created, a name was not found to delete
    Refusal,  // the command ends early: a missing file, a missing control point, ...
    Verdict,  // a tolerance failed; the computation goes on to its end
};

// True for the three roles above; anything else (a value cast from a stray
// integer) is a programming error that the windows reject.
constexpr bool IsBoxRole(BoxRole role) {
    return role == BoxRole::Notice || role == BoxRole::Refusal || role == BoxRole::Verdict;
}

// Throws std::invalid_argument unless `role` is one of the three roles.
inline void RequireBoxRole(BoxRole role) {
    if (!IsBoxRole(role)) {
        throw std::invalid_argument("an information box without a role");
    }
}

// The two answers of the error box.
enum class ErrorBoxAnswer {
    Ok,      // return to the window with the command abandoned
    Cancel,  // end the program
};

// The main window as the commands see it: standard C++ types only, no
// toolkit. Implemented by the Qt window TfMain, by the recording window of
// the tests and by the console front end.
//
// A call with a control of the wrong kind (the text of a button, the lines
// of an edit) is a programming error: implementations throw
// std::invalid_argument. Texts are UTF-8.
class Window {
  public:
    virtual ~Window() = default;

    // --- Any control ---------------------------------------------------------
    // A disabled button cannot be clicked by the user; a command can still
    // press it in code.
    virtual void SetEnabled(ControlId control, bool enabled) = 0;
    virtual bool IsEnabled(ControlId control) const = 0;

    // --- Edits ---------------------------------------------------------------
    virtual std::string Text(ControlId edit) const = 0;
    // Replaces the text, cut to the edit's maximum length; when the text
    // changes, the edit's change handler runs (as when the user types).
    virtual void SetText(ControlId edit, std::string_view text) = 0;

    // --- Panes Memo1..Memo3 --------------------------------------------------
    // A pane holds a list of lines; an empty pane holds no line at all, which
    // differs from a pane holding one empty line.
    virtual void ClearLines(ControlId pane) = 0;
    virtual void AddLine(ControlId pane, std::string_view line) = 0;
    // Replaces every line, e.g. by the lines of a file as they stand (the
    // command reads the file itself through the file layer).
    virtual void SetLines(ControlId pane, std::vector<std::string> lines) = 0;
    // Replaces every line by the lines of the file `name` of the working
    // folder as they stand (LoadLines, FileLines.h). A failure to read it is
    // the input/output error, and the pane keeps the lines it had. Windows
    // that hold many lines compactly read the file themselves, so that a long
    // listing never stands in memory as one string per line.
    virtual void SetLinesFromFile(ControlId pane, FileSystem& files, std::string_view name) {
        SetLines(pane, LoadLines(files, name));
    }
    // The lines as shown, including what the user typed into an editable pane.
    virtual std::vector<std::string> Lines(ControlId pane) const = 0;
    // The first of them; nothing for an empty pane.
    virtual std::optional<std::string> FirstLine(ControlId pane) const {
        std::vector<std::string> lines = Lines(pane);
        if (lines.empty()) {
            return std::nullopt;
        }
        return std::move(lines.front());
    }
    // All three panes start read-only; the sheet edit lock makes Memo2
    // editable and read-only again.
    virtual void SetReadOnly(ControlId pane, bool readOnly) = 0;
    virtual bool IsReadOnly(ControlId pane) const = 0;

    // --- Boxes (modal; the command waits for the answer) ---------------------
    // A notice, a refusal or a tolerance verdict, with an OK button. Every
    // call says which (see BoxRole); a role outside the three throws
    // std::invalid_argument.
    virtual void ShowInformation(BoxRole role, std::string_view text) = 0;
    // Yes/No with its own caption and no icon; true on Yes.
    virtual bool AskQuestion(std::string_view text, std::string_view caption) = 0;
    // The error box of an abandoned command; `text` is the complete text
    // (ErrorBoxText of the message). Only the dispatcher shows it.
    virtual ErrorBoxAnswer ShowErrorBox(std::string_view text) = 0;

    // --- Command flow --------------------------------------------------------
    // Runs the click handler of another button (or menu item) at once and to
    // completion, as if the user had pressed it, also when it is disabled. A
    // run-time error inside it is not caught here: it abandons the outermost
    // command.
    virtual void Press(ControlId button) = 0;
    // Ends the program (Cancel in the error box): no question, nothing saved.
    virtual void EndProgram() = 0;
    // Opens a file (its full path) in the program the system keeps for its
    // kind, a viewer, without waiting for it; false when none was started.
    // A window without a display has no viewer: the default says so.
    virtual bool OpenInViewer(std::string_view /*fullPath*/) { return false; }
    // The platform's dialog for choosing a file to open: the full path of the
    // file chosen (UTF-8), nothing when the user cancels. `filter` is a list
    // of "Description (*.a *.b)" entries separated by ";;". It opens in the
    // folder `initial` (the working folder), never in the folder the dialog
    // was left in last; with `initial` empty, where the platform chooses. A
    // window without a display has no dialog: the default says the user
    // chose nothing.
    virtual std::optional<std::string> ChooseFileToOpen(std::string_view /*caption*/,
                                                        std::string_view /*filter*/,
                                                        std::string_view /*initial*/) {
        return std::nullopt;
    }
    // The platform's dialog for choosing a folder (an object's folder): the
    // full path chosen (UTF-8), nothing when the user cancels; it opens in
    // `initial`. A window without a display has no dialog: nothing chosen.
    virtual std::optional<std::string> ChooseFolder(std::string_view /*caption*/,
                                                    std::string_view /*initial*/) {
        return std::nullopt;
    }
    // Shows the working folder's full path: the caption becomes
    // CaptionWithFolder(fullPath) and the controls kFolderToolTipControls
    // get FolderToolTip(fullPath) (FormDefinition.h). The console shows no
    // caption.
    virtual void ShowWorkingFolder(std::string_view /*fullPath*/) {}
    // A line of text asked of the user (the order of a traverse's stations),
    // with `prompt` above the field and `initial` in it: the text typed on OK,
    // nothing on Cancel. The console asks nothing: the default is Cancel.
    virtual std::optional<std::string> AskText(std::string_view /*prompt*/,
                                               std::string_view /*caption*/,
                                               std::string_view /*initial*/) {
        return std::nullopt;
    }

    // --- Keyboard focus ------------------------------------------------------
    // Moves the keyboard focus to the control where the user types next. An
    // edit gets its whole text selected, as when Tab reaches it, so that the
    // next value typed replaces the one shown. A disabled control takes no
    // focus: the call then does nothing. The console has no focus.
    virtual void FocusControl(ControlId /*control*/) {}

    // --- Right-hand area -----------------------------------------------------
    // Moves Memo3 and Label6 to the layout's positions (Memo3 top, Memo3
    // height, Label6 top, in this order).
    virtual void SetRightLayout(RightLayout layout) = 0;
    virtual RightLayout CurrentRightLayout() const = 0;

    // --- Program-wide values -------------------------------------------------
    // The number of new points of the traverse, set by the sheet
    // normalisation and the import and read by the compute command; 0 at
    // start.
    virtual int PointCount() const = 0;
    virtual void SetPointCount(int count) = 0;
    // The heartbeat of a long command, at each leg the compute reads: a
    // window on a display paints meanwhile (PaintThrottle). The console and
    // the memory windows have nothing to paint.
    virtual void KeepPainting() {}
    // The regional decimal and thousands separators for numbers typed into
    // edits, as the operating system last announced them.
    virtual NumberSeparators Separators() const = 0;

    // --- Command options -----------------------------------------------------
    // A value a front end hands a command beyond the form's edits (the
    // console's "sigma-angle" of the rigorous adjustment), as typed. In the
    // windows, the values a menu command chose for the rest of the run (the
    // method and the tolerances of the heights); none for the others, whose
    // commands then take their documented defaults.
    virtual std::optional<std::string> Option(std::string_view name) const {
        const auto chosen = chosen_.find(name);
        if (chosen == chosen_.end()) {
            return std::nullopt;
        }
        return chosen->second;
    }
    // Keeps `value` as the option `name` for the commands that follow.
    void ChooseOption(std::string_view name, std::string value) {
        chosen_.insert_or_assign(std::string(name), std::move(value));
    }

  private:
    std::map<std::string, std::string, std::less<>> chosen_;
};

}  // namespace vemra
