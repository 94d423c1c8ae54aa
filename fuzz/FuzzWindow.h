#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "window/MemoryWindow.h"

namespace vemra::fuzz {

// A window without a toolkit for the fuzz targets: it starts as the real
// window starts (enabled states, edit texts, help texts in the panes, point
// count 0, separators "." and ","), answers every question No and every error
// box OK, and logs every box. Unlike the recording window of the tests it
// never fails on an unexpected box: what a box means is for the property to
// judge.
class FuzzWindow final : public MemoryWindow {
  public:
    // An information box is logged by its role.
    enum class BoxKind { Notice, Refusal, Verdict, Question, Error };
    struct Box {
        BoxKind kind;
        std::string text;
    };

    FuzzWindow() : MemoryWindow(NumberSeparators{".", ","}) {}

    // The user's click: runs the button's command through the dispatcher.
    void Click(ControlId button) { Commands().Run(button); }
    const std::vector<Box>& Boxes() const { return boxes_; }

    void ShowInformation(BoxRole role, std::string_view text) override;
    bool AskQuestion(std::string_view text, std::string_view caption) override;
    ErrorBoxAnswer ShowErrorBox(std::string_view text) override;
    void EndProgram() override {}

  private:
    std::vector<Box> boxes_;
};

}  // namespace vemra::fuzz
