#include "cli/ConsoleWindow.h"

#include <istream>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "cli/CommandLine.h"
#include "errors/RunTimeError.h"
#include "text/Text.h"

namespace vemra::cli {
namespace {

constexpr std::string_view kYes = "да";
constexpr std::string_view kNo = "нет";
constexpr std::string_view kPrompt = " (д/н): ";
constexpr std::string_view kPromptAgain = "Ответьте «д» (да) или «н» (нет): ";

// Lower case for ASCII and for the capitals А..Я of UTF-8 (U+0410..U+042F),
// enough to read a reply.
std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const auto byte = static_cast<unsigned char>(lower[i]);
        if (byte >= 'A' && byte <= 'Z') {
            lower[i] = static_cast<char>(byte - 'A' + 'a');
        } else if (byte == 0xD0 && i + 1 < lower.size()) {
            const auto next = static_cast<unsigned char>(lower[i + 1]);
            if (next >= 0x90 && next <= 0x9F) {  // А..П -> а..п
                lower[i + 1] = static_cast<char>(next + 0x20);
                ++i;
            } else if (next >= 0xA0 && next <= 0xAF) {  // Р..Я -> р..я
                lower[i] = static_cast<char>(0xD1);
                lower[i + 1] = static_cast<char>(next - 0x20);
                ++i;
            }
        }
    }
    return lower;
}

}  // namespace

std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            line += ' ';
        } else {
            line += text[i];
        }
    }
    return line;
}

std::string ErrorMessageOf(std::string_view errorBoxText) {
    // The box adds the same lines to every message; they follow the message
    // and its closing ".", so the box of "." is "." and those lines.
    const std::string buttonLines = ErrorBoxText(".").substr(1);
    if (errorBoxText.ends_with(buttonLines)) {
        errorBoxText.remove_suffix(buttonLines.size());
    }
    return OneLine(errorBoxText);
}

std::optional<bool> AnswerOfReply(std::string_view reply) {
    const std::string answer = LowerCase(Trim(reply));
    if (answer == "д" || answer == kYes || answer == "y" || answer == "yes") {
        return true;
    }
    if (answer == "н" || answer == kNo || answer == "n" || answer == "no") {
        return false;
    }
    return std::nullopt;
}

ConsoleWindow::ConsoleWindow(QuestionPolicy questions, ConsoleStreams streams, PaneKeeping panes)
    : MemoryWindow(ConsoleSeparators(), panes), questions_(questions), streams_(streams) {}

std::vector<BoxRole> ConsoleWindow::TakeRoles() {
    return std::exchange(roles_, {});
}

std::vector<ControlId> ConsoleWindow::TakeChangedPanes() {
    std::vector<ControlId> panes;
    for (ControlId pane : {ControlId::Memo1, ControlId::Memo2, ControlId::Memo3}) {
        if (std::exchange(changed_[IndexOf(pane)], false)) {
            panes.push_back(pane);
        }
    }
    return panes;
}

void ConsoleWindow::ShowInformation(BoxRole role, std::string_view text) {
    RequireBoxRole(role);
    streams_.err << OneLine(text) << '\n';
    roles_.push_back(role);
}

bool ConsoleWindow::AskQuestion(std::string_view text, std::string_view caption) {
    const std::string question = OneLine(caption) + ": " + OneLine(text);
    switch (questions_) {
        case QuestionPolicy::Yes:
            streams_.err << question << " — " << kYes << " (--yes)\n";
            return true;
        case QuestionPolicy::No:
            streams_.err << question << " — " << kNo << " (--no)\n";
            return false;
        case QuestionPolicy::Ask:
            break;
    }
    if (!streams_.inIsTerminal) {
        // Never overwrite a file unasked.
        streams_.err << question << " — " << kNo << " (нет терминала)\n";
        return false;
    }
    return AskOnTerminal(question);
}

bool ConsoleWindow::AskOnTerminal(std::string_view question) {
    streams_.err << question << kPrompt << std::flush;
    std::string reply;
    while (std::getline(streams_.in, reply)) {
        if (const std::optional<bool> answer = AnswerOfReply(reply)) {
            return *answer;
        }
        streams_.err << kPromptAgain << std::flush;
    }
    // End of input (Ctrl+D): No, on a line of its own.
    streams_.err << kNo << '\n';
    return false;
}

ErrorBoxAnswer ConsoleWindow::ShowErrorBox(std::string_view text) {
    streams_.err << "Ошибка: " << ErrorMessageOf(text) << '\n';
    // Cancel: nothing after an abandoned command may run.
    return ErrorBoxAnswer::Cancel;
}

void ConsoleWindow::EndProgram() {
    ended_ = true;
}

std::optional<std::string> ConsoleWindow::Option(std::string_view name) const {
    for (const OptionText& option : options_) {
        if (option.name == name) {
            return option.text;
        }
    }
    return std::nullopt;
}

}  // namespace vemra::cli
