#include "FuzzWindow.h"

namespace vemra::fuzz {

void FuzzWindow::ShowInformation(BoxRole role, std::string_view text) {
    RequireBoxRole(role);
    const BoxKind kind = role == BoxRole::Notice    ? BoxKind::Notice
                         : role == BoxRole::Refusal ? BoxKind::Refusal
                                                    : BoxKind::Verdict;
    boxes_.push_back({kind, std::string(text)});
}

bool FuzzWindow::AskQuestion(std::string_view text, std::string_view) {
    boxes_.push_back({BoxKind::Question, std::string(text)});
    return false;
}

ErrorBoxAnswer FuzzWindow::ShowErrorBox(std::string_view text) {
    boxes_.push_back({BoxKind::Error, std::string(text)});
    return ErrorBoxAnswer::Ok;
}

}  // namespace vemra::fuzz
