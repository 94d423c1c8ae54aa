#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "window/Dispatcher.h"
#include "window/PaneText.h"
#include "window/Window.h"

namespace vemra {

// A window held in memory, with no toolkit: the enabled states, the texts of
// the edits (cut to their maximum length, the change handler run when a text
// changes), the lines of the panes, the layout and the point count. It
// starts as the real window starts: the form's enabled states and texts, the
// help texts in the three read-only panes, the listing layout, point count 0.
// It owns the dispatcher its buttons run through.
//
// Its regional separators are given when it is made, and the edits start with
// the form's texts as InitialText shows them with those separators (the
// default tolerance "0.10" reads "0,10" where the decimal separator is a
// comma). A later change of the separators leaves the edits' texts alone.
//
// The boxes and the end of the program are left to the windows built on it:
// the console window of vemra-cli and the windows of the tests and fuzz
// targets.
//
// Its panes hold their lines compactly (PaneText). A window whose panes no
// one looks at (the console without --show) keeps only each pane's first
// line, the one line a command reads back from a pane it did not fill
// itself (the add command's reminder), so that its memory does not grow
// with the length of a listing; asking such a window for all the lines of
// a pane is a programming error (std::logic_error).
enum class PaneKeeping { AllLines, FirstLineOnly };

class MemoryWindow : public Window {
  public:
    explicit MemoryWindow(NumberSeparators separators, PaneKeeping keeping = PaneKeeping::AllLines);
    MemoryWindow(const MemoryWindow&) = delete;
    MemoryWindow& operator=(const MemoryWindow&) = delete;

    Dispatcher& Commands() { return dispatcher_; }

    void SetEnabled(ControlId control, bool enabled) override;
    bool IsEnabled(ControlId control) const override;
    std::string Text(ControlId edit) const override;
    void SetText(ControlId edit, std::string_view text) override;
    void ClearLines(ControlId pane) override;
    void AddLine(ControlId pane, std::string_view line) override;
    void SetLines(ControlId pane, std::vector<std::string> lines) override;
    void SetLinesFromFile(ControlId pane, FileSystem& files, std::string_view name) override;
    std::vector<std::string> Lines(ControlId pane) const override;
    std::optional<std::string> FirstLine(ControlId pane) const override;
    // The lines of a pane without a copy (throws as Lines does).
    const PaneText& LinesOf(ControlId pane) const;
    void SetReadOnly(ControlId pane, bool readOnly) override;
    bool IsReadOnly(ControlId pane) const override;
    // The focus moves to an enabled control other than a menu item; a
    // control disabled while it has the focus leaves the window without one.
    void FocusControl(ControlId control) override;
    // The control with the focus, none before any FocusControl.
    std::optional<ControlId> FocusedControl() const { return focus_; }
    // Runs the button's command through the dispatcher, nested when a command
    // presses it.
    void Press(ControlId button) override;
    void SetRightLayout(RightLayout layout) override { layout_ = layout; }
    RightLayout CurrentRightLayout() const override { return layout_; }
    int PointCount() const override { return pointCount_; }
    void SetPointCount(int count) override { pointCount_ = count; }
    NumberSeparators Separators() const override { return separators_; }

  protected:
    // As when the user changes the regional settings while the program runs.
    void SetSeparators(NumberSeparators separators) { separators_ = std::move(separators); }
    // Called after a pane's lines were cleared, added to or replaced.
    virtual void PaneChanged(ControlId /*pane*/) {}

  private:
    std::array<bool, kControlCount> enabled_{};
    std::array<std::string, kControlCount> texts_;
    std::array<int, kControlCount> maxLengths_{};
    // Replaces a pane's lines (PaneChanged runs).
    void Replace(ControlId pane, PaneText lines);
    // True when the pane holds as many lines as it keeps.
    bool Full(const PaneText& lines) const {
        return keeping_ == PaneKeeping::FirstLineOnly && !lines.empty();
    }

    PaneKeeping keeping_;
    std::array<PaneText, kControlCount> lines_;
    std::array<bool, kControlCount> readOnly_{};
    RightLayout layout_ = RightLayout::Listing;
    std::optional<ControlId> focus_;
    int pointCount_ = 0;
    NumberSeparators separators_;
    Dispatcher dispatcher_{*this};
};

}  // namespace vemra
