#include "window/RecordingWindow.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <utility>

#include "window/FormDefinition.h"

namespace vemra {
namespace {

void RequireEdit(ControlId control) {
    if (!IsEdit(control)) {
        throw std::invalid_argument(std::string(ControlName(control)) + " is not an edit");
    }
}

const char* KindName(BoxKind kind) {
    switch (kind) {
        case BoxKind::Notice:
            return "Notice";
        case BoxKind::Refusal:
            return "Refusal";
        case BoxKind::Verdict:
            return "Verdict";
        case BoxKind::Question:
            return "Question";
        case BoxKind::Error:
            return "Error";
        case BoxKind::TextQuestion:
            return "TextQuestion";
        case BoxKind::FileDialog:
            return "FileDialog";
        case BoxKind::FolderDialog:
            return "FolderDialog";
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

RecordingWindow::RecordingWindow(NumberSeparators separators)
    : MemoryWindow(std::move(separators)), caption_(WindowCaption()) {}

RecordingWindow::~RecordingWindow() {
    EXPECT_TRUE(questionAnswers_.empty())
        << questionAnswers_.size() << " scripted question answer(s) left unused";
    EXPECT_TRUE(errorAnswers_.empty())
        << errorAnswers_.size() << " scripted error box answer(s) left unused";
    EXPECT_TRUE(textAnswers_.empty())
        << textAnswers_.size() << " scripted text answer(s) left unused";
    EXPECT_TRUE(fileAnswers_.empty())
        << fileAnswers_.size() << " scripted file dialog answer(s) left unused";
    EXPECT_TRUE(folderAnswers_.empty())
        << folderAnswers_.size() << " scripted folder dialog answer(s) left unused";
}

void RecordingWindow::Click(ControlId button) {
    if (!IsCommandControl(button)) {
        throw std::invalid_argument(std::string(ControlName(button)) + " is not a button");
    }
    if (!IsEnabled(button)) {
        ADD_FAILURE() << "clicked the disabled " << ControlName(button);
        return;
    }
    FocusControl(button);  // a click gives a button the focus
    Commands().Run(button);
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
        if (box.kind != BoxKind::Question && box.kind != BoxKind::Error) {
            texts.push_back(box.text);
        }
    }
    return texts;
}

void RecordingWindow::ClearLog() {
    boxes_.clear();
    starts_.clear();
    presses_.clear();
}

void RecordingWindow::ShowInformation(BoxRole role, std::string_view text) {
    if (!IsBoxRole(role)) {
        ADD_FAILURE() << "information box \"" << text << "\" shown without a role";
        RequireBoxRole(role);
    }
    const BoxKind kind = role == BoxRole::Notice    ? BoxKind::Notice
                         : role == BoxRole::Refusal ? BoxKind::Refusal
                                                    : BoxKind::Verdict;
    boxes_.push_back({kind, std::string(text), {}});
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
    if (!IsCommandControl(button)) {
        throw std::invalid_argument(std::string(ControlName(button)) + " is not a button");
    }
    presses_.push_back(button);
    MemoryWindow::Press(button);
}

void RecordingWindow::EndProgram() {
    endRequested_ = true;
}

bool RecordingWindow::OpenInViewer(std::string_view fullPath) {
    opened_.emplace_back(fullPath);
    return viewerOpens_;
}

std::optional<std::string> RecordingWindow::ChooseFileToOpen(std::string_view caption,
                                                             std::string_view filter,
                                                             std::string_view initial) {
    boxes_.push_back({BoxKind::FileDialog, std::string(filter), std::string(caption)});
    starts_.emplace_back(initial);
    if (fileAnswers_.empty()) {
        ADD_FAILURE() << "a file dialog with no scripted answer: " << caption;
        return std::nullopt;
    }
    std::optional<std::string> answer = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
    return answer;
}

std::optional<std::string> RecordingWindow::ChooseFolder(std::string_view caption,
                                                         std::string_view initial) {
    boxes_.push_back({BoxKind::FolderDialog, std::string(initial), std::string(caption)});
    if (folderAnswers_.empty()) {
        ADD_FAILURE() << "a folder dialog with no scripted answer: " << caption;
        return std::nullopt;
    }
    std::optional<std::string> answer = std::move(folderAnswers_.front());
    folderAnswers_.pop_front();
    return answer;
}

void RecordingWindow::ShowWorkingFolder(std::string_view fullPath) {
    caption_ = CaptionWithFolder(fullPath);
    toolTip_ = FolderToolTip(fullPath);
}

std::optional<std::string> RecordingWindow::AskText(std::string_view prompt,
                                                    std::string_view caption,
                                                    std::string_view initial) {
    boxes_.push_back({BoxKind::TextQuestion, std::string(prompt), std::string(caption)});
    starts_.emplace_back(initial);
    if (textAnswers_.empty()) {
        ADD_FAILURE() << "a text question with no scripted answer: " << prompt;
        return std::nullopt;
    }
    std::optional<std::string> answer = std::move(textAnswers_.front());
    textAnswers_.pop_front();
    return answer;
}

std::optional<std::string> RecordingWindow::Option(std::string_view name) const {
    for (const auto& [each, text] : options_) {
        if (each == name) {
            return text;
        }
    }
    return Window::Option(name);  // what a menu command chose for the run
}

}  // namespace vemra
