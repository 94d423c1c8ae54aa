#include "window/RecordingWindow.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <utility>

#include "window/FormDefinition.h"
#include "window/HelpTexts.h"

namespace vemra {
namespace {

void RequireEdit(ControlId control) {
    if (!IsEdit(control)) {
        throw std::invalid_argument(std::string(ControlName(control)) + " is not an edit");
    }
}

void RequirePane(ControlId control) {
    if (!IsPane(control)) {
        throw std::invalid_argument(std::string(ControlName(control)) + " is not a pane");
    }
}

// The first `characters` UTF-8 characters of `text`, as an edit with a
// maximum length keeps them.
std::string CutToCharacters(std::string_view text, int characters) {
    std::size_t end = 0;
    for (int kept = 0; end < text.size(); ++end) {
        const bool startsCharacter = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
        if (startsCharacter && kept++ == characters) {
            break;
        }
    }
    return std::string(text.substr(0, end));
}

const char* KindName(BoxKind kind) {
    switch (kind) {
        case BoxKind::Information:
            return "Information";
        case BoxKind::Question:
            return "Question";
        case BoxKind::Error:
            return "Error";
    }
    return "?";
}

}  // namespace

void PrintTo(const BoxRecord& box, std::ostream* out) {
    *out << KindName(box.kind) << "{\"" << box.text << "\"";
    if (!box.caption.empty()) {
        *out << ", caption \"" << box.caption << "\"";
    }
    *out << "}";
}

RecordingWindow::RecordingWindow() {
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<ControlId>(i);
        const FormControl& row = FormControlOf(control);
        enabled_[i] = row.enabledAtStart;
        maxLengths_[i] = row.maxLength;
        if (IsEdit(control)) {
            texts_[i] = row.text;
        }
        if (IsPane(control)) {
            for (std::string_view line : HelpLines(control)) {
                lines_[i].emplace_back(line);
            }
            readOnly_[i] = true;
        }
    }
}

RecordingWindow::~RecordingWindow() {
    EXPECT_TRUE(questionAnswers_.empty())
        << questionAnswers_.size() << " scripted question answer(s) left unused";
    EXPECT_TRUE(errorAnswers_.empty())
        << errorAnswers_.size() << " scripted error box answer(s) left unused";
}

void RecordingWindow::Click(ControlId button) {
    if (!IsButton(button)) {
        throw std::invalid_argument(std::string(ControlName(button)) + " is not a button");
    }
    if (!IsEnabled(button)) {
        ADD_FAILURE() << "clicked the disabled " << ControlName(button);
        return;
    }
    dispatcher_.Run(button);
}

void RecordingWindow::Type(ControlId edit, std::string_view text) {
    RequireEdit(edit);
    if (!IsEnabled(edit)) {
        ADD_FAILURE() << "typed into the disabled " << ControlName(edit);
        return;
    }
    SetText(edit, text);
}

void RecordingWindow::AnswerQuestions(std::initializer_list<bool> yesAnswers) {
    questionAnswers_.insert(questionAnswers_.end(), yesAnswers.begin(), yesAnswers.end());
}

void RecordingWindow::AnswerErrorBox(ErrorBoxAnswer answer) {
    errorAnswers_.push_back(answer);
}

std::vector<std::string> RecordingWindow::Informations() const {
    std::vector<std::string> texts;
    for (const BoxRecord& box : boxes_) {
        if (box.kind == BoxKind::Information) {
            texts.push_back(box.text);
        }
    }
    return texts;
}

void RecordingWindow::ClearLog() {
    boxes_.clear();
    presses_.clear();
}

void RecordingWindow::SetEnabled(ControlId control, bool enabled) {
    enabled_[IndexOf(control)] = enabled;
}

bool RecordingWindow::IsEnabled(ControlId control) const {
    return enabled_[IndexOf(control)];
}

std::string RecordingWindow::Text(ControlId edit) const {
    RequireEdit(edit);
    return texts_[IndexOf(edit)];
}

void RecordingWindow::SetText(ControlId edit, std::string_view text) {
    RequireEdit(edit);
    const int maxLength = maxLengths_[IndexOf(edit)];
    std::string kept = maxLength > 0 ? CutToCharacters(text, maxLength) : std::string(text);
    if (kept == texts_[IndexOf(edit)]) {
        return;
    }
    texts_[IndexOf(edit)] = std::move(kept);
    // The change handler runs as in the real window, nested when a command
    // set the text.
    dispatcher_.Run(edit);
}

void RecordingWindow::ClearLines(ControlId pane) {
    RequirePane(pane);
    lines_[IndexOf(pane)].clear();
}

void RecordingWindow::AddLine(ControlId pane, std::string_view line) {
    RequirePane(pane);
    lines_[IndexOf(pane)].emplace_back(line);
}

void RecordingWindow::SetLines(ControlId pane, const std::vector<std::string>& lines) {
    RequirePane(pane);
    lines_[IndexOf(pane)] = lines;
}

std::vector<std::string> RecordingWindow::Lines(ControlId pane) const {
    RequirePane(pane);
    return lines_[IndexOf(pane)];
}

void RecordingWindow::SetReadOnly(ControlId pane, bool readOnly) {
    RequirePane(pane);
    readOnly_[IndexOf(pane)] = readOnly;
}

bool RecordingWindow::IsReadOnly(ControlId pane) const {
    RequirePane(pane);
    return readOnly_[IndexOf(pane)];
}

void RecordingWindow::ShowInformation(std::string_view text) {
    boxes_.push_back({BoxKind::Information, std::string(text), {}});
}

bool RecordingWindow::AskQuestion(std::string_view text, std::string_view caption) {
    boxes_.push_back({BoxKind::Question, std::string(text), std::string(caption)});
    if (questionAnswers_.empty()) {
        ADD_FAILURE() << "unscripted question \"" << text << "\" (caption \"" << caption
                      << "\"); answered No";
        return false;
    }
    const bool yes = questionAnswers_.front();
    questionAnswers_.pop_front();
    return yes;
}

ErrorBoxAnswer RecordingWindow::ShowErrorBox(std::string_view text) {
    boxes_.push_back({BoxKind::Error, std::string(text), {}});
    if (errorAnswers_.empty()) {
        ADD_FAILURE() << "unscripted error box \"" << text << "\"; answered OK";
        return ErrorBoxAnswer::Ok;
    }
    const ErrorBoxAnswer answer = errorAnswers_.front();
    errorAnswers_.pop_front();
    return answer;
}

void RecordingWindow::Press(ControlId button) {
    if (!IsButton(button)) {
        throw std::invalid_argument(std::string(ControlName(button)) + " is not a button");
    }
    presses_.push_back(button);
    dispatcher_.Run(button);
}

void RecordingWindow::EndProgram() {
    endRequested_ = true;
}

void RecordingWindow::SetRightLayout(RightLayout layout) {
    layout_ = layout;
}

}  // namespace vemra
