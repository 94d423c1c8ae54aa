#include "cli/ConsoleRun.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandVerbs.h"
#include "cli/ConsoleWindow.h"
#include "reports/ListingOrReport.h"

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
        const PaneText& lines = window.LinesOf(pane);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            out << lines[i] << '\n';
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

// The console's own refusals, where the window would have kept the button
// disabled: a report is made once from each computation listing, and the
// copy for the word processor only from a report.
constexpr std::string_view kReportAlreadyMade =
    "В файле  Thlst.txt уже записан отчет для печати, а не ведомость вычислений. Необходимо "
    "выполнить \"ВЫЧИСЛИТЬ в файл Vemra.txt\"";
constexpr std::string_view kReportNotYetMade =
    "В файле  Thlst.txt ведомость вычислений, отчет для печати еще не сформирован. Необходимо "
    "выполнить \"Сформировать отчет для печати в файл  Thlst.txt\"";

// The refusal of a command whose button the window would have disabled for
// what "Thlst.txt" now holds; empty when the command may run. A missing file
// is left to the command, which has its own refusal for it.
std::string_view ListingRefusal(ListingNeed need, FileSystem& files) {
    if (need == ListingNeed::Any) {
        return {};
    }
    const ListingFileContent content = WhatListingFileHolds(files);
    if (need == ListingNeed::Listing && content == ListingFileContent::Other) {
        return kReportAlreadyMade;
    }
    if (need == ListingNeed::Report && content == ListingFileContent::Listing) {
        return kReportNotYetMade;
    }
    return {};
}

void PressButton(ConsoleWindow& window, FileSystem& files, const ConsoleCommand& command) {
    const Verb* verb = FindVerb(command.name);
    const std::string_view refusal =
        verb == nullptr ? std::string_view() : ListingRefusal(verb->listingNeed, files);
    if (!refusal.empty()) {
        window.ShowInformation(BoxRole::Refusal, refusal);
        return;
    }
    window.Commands().Run(command.button);
}

void RunCommand(ConsoleWindow& window, FileSystem& files, const ConsoleCommand& command) {
    for (const EditText& edit : command.edits) {
        window.SetText(edit.edit, edit.text);
        if (window.Ended()) {  // a change handler was abandoned
            return;
        }
    }
    // A failed look at the file is a run-time error like any other: the
    // error box, as the dispatcher shows it for the commands.
    window.SetOptions(command.options);
    window.Commands().RunAction([&] { PressButton(window, files, command); });
    window.SetOptions({});
}

}  // namespace

ExitStatus RunCommands(ConsoleWindow& window, FileSystem& files,
                       std::span<const ConsoleCommand> commands, bool showPanes, std::ostream& out,
                       std::ostream& err) {
    ExitStatus worst = ExitStatus::Success;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        RunCommand(window, files, commands[i]);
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
