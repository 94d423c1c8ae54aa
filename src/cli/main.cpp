// vemra-cli: the commands of the window run in a folder, for batch work and
// scripts where no window can open. See Usage.cpp for the command line.

#include <cerrno>
#include <clocale>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ConsoleRun.h"
#include "cli/ConsoleSystem.h"
#include "cli/ConsoleWindow.h"
#include "cli/ExitStatus.h"
#include "cli/Usage.h"
#include "commands/RegisterCommands.h"
#include "errors/RunTimeError.h"
#include "files/LocalFileSystem.h"
#include "text/CodePage.h"

namespace {

using vemra::cli::ExitStatus;

int UsageFailure(const std::string& message) {
    std::cerr << "vemra-cli: " << message << '\n' << vemra::cli::UsageText();
    return ToInt(ExitStatus::Usage);
}

std::string Utf8Name(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

// The folder of -C, opened; a usage error when it is not a folder.
std::unique_ptr<vemra::LocalFileSystem> OpenFolder(const std::filesystem::path& folder,
                                                   std::string& error) {
    try {
        // No name is no folder, not the current one.
        if (folder.empty()) {
            throw vemra::FolderNotOpened(ENOENT);
        }
        return std::make_unique<vemra::LocalFileSystem>(folder);
    } catch (const vemra::FolderNotOpened& failure) {
        error = failure.Error() == ENOENT || failure.Error() == ENOTDIR
                    ? "нет каталога «" + Utf8Name(folder) + "»"
                    : "каталог «" + Utf8Name(folder) + "» не открывается: " + failure.what();
        return nullptr;
    }
}

// The system's code page as the commands take it (the printable report, and
// a catalog or sheet not saved in UTF-8); a usage error when iconv does not
// know the name given.
bool ChosenCodePage(const std::optional<std::string>& given, std::string& codePage,
                    std::string& error) {
    if (!given) {
        codePage = vemra::SystemCodePage();
        return true;
    }
    try {
        (void)vemra::ToCodePage("", *given);  // throws for an unknown code page
    } catch (const vemra::RunTimeError&) {
        error = "неизвестная кодировка «" + *given + "»";
        return false;
    }
    codePage = *given;
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The system's code page (report, input files not in UTF-8) comes from
    // the character set of the user's locale. Only LC_CTYPE is taken:
    // numbers are never formatted or read through the C locale.
    std::setlocale(LC_CTYPE, "");
    vemra::cli::UseUtf8StandardStreams();

    const std::vector<std::string> arguments = vemra::cli::ProgramArguments(argc, argv);
    auto parsed = vemra::cli::ParseCommandLine(arguments);
    if (const auto* error = std::get_if<vemra::cli::UsageError>(&parsed)) {
        return UsageFailure(error->message);
    }
    const vemra::cli::CommandLine& line = std::get<vemra::cli::CommandLine>(parsed);
    if (line.help) {
        std::cout << vemra::cli::HelpText();
        return ToInt(ExitStatus::Success);
    }
    if (line.version) {
        std::cout << vemra::cli::VersionText();
        return ToInt(ExitStatus::Success);
    }

    std::string error;
    std::string codePage;
    if (!ChosenCodePage(line.codePage, codePage, error)) {
        return UsageFailure(error);
    }
    const std::unique_ptr<vemra::LocalFileSystem> files = OpenFolder(line.folder, error);
    if (!files) {
        return UsageFailure(error);
    }

    vemra::cli::ConsoleWindow window(
        line.questions, {std::cin, vemra::cli::InputIsTerminal(), std::cerr},
        line.showPanes ? vemra::PaneKeeping::AllLines : vemra::PaneKeeping::FirstLineOnly);
    vemra::RegisterCommands(window.Commands(), window, *files, codePage);
    return ToInt(vemra::cli::RunCommands(window, *files, line.commands, line.showPanes, std::cout,
                                         std::cerr));
}
