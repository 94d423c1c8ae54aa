#include "cli/ConsoleRun.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ConsoleWindow.h"

namespace vemra::cli {
namespace {

std::string_view PaneHeader(ControlId pane) {
    switch (pane) {
        case ControlId::Memo1:
            return "=== Memo1: каталог ===";
        case ControlId::Memo2:
            return "=== Memo2: ведомость ===";
        default:
            return "=== Memo3: вычисления и отчёт ===";
    }
}

void ShowChangedPanes(ConsoleWindow& window, std::ostream& out) {
    for (ControlId pane : window.TakeChangedPanes()) {
        out << PaneHeader(pane) << '\n';
        for (const std::string& line : window.Lines(pane)) {
            out << line << '\n';
        }
    }
    out << std::flush;
}

// The status of a command that ran: the worst of its boxes' roles.
ExitStatus StatusOfCommand(ConsoleWindow& window) {
    const std::vector<BoxRole> roles = window.TakeRoles();
    if (window.Ended()) {
        return ExitStatus::Abandoned;
    }
    ExitStatus status = ExitStatus::Success;
    for (const BoxRole role : roles) {
        switch (role) {
            case BoxRole::Notice:
                break;
            case BoxRole::Verdict:
                status = Worse(status, ExitStatus::OutOfTolerance);
                break;
            case BoxRole::Refusal:
                status = Worse(status, ExitStatus::Refused);
                break;
        }
    }
    return status;
}

void RunCommand(ConsoleWindow& window, const ConsoleCommand& command) {
    for (const EditText& edit : command.edits) {
        window.SetText(edit.edit, edit.text);
        if (window.Ended()) {  // a change handler was abandoned
            return;
        }
    }
    window.Commands().Run(command.button);
}

}  // namespace

ExitStatus RunCommands(ConsoleWindow& window, std::span<const ConsoleCommand> commands,
                       bool showPanes, std::ostream& out, std::ostream& err) {
    ExitStatus worst = ExitStatus::Success;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        RunCommand(window, commands[i]);
        const ExitStatus status = StatusOfCommand(window);
        if (showPanes) {
            ShowChangedPanes(window, out);
        }
        worst = Worse(worst, status);
        if (status == ExitStatus::Refused || status == ExitStatus::Abandoned) {
            if (i + 1 < commands.size()) {
                err << "vemra-cli: команда " << commands[i].name
                    << " не выполнена до конца; следующие команды не выполнялись\n";
            }
            break;
        }
    }
    return worst;
}

}  // namespace vemra::cli
