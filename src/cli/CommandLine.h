#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "numbers/TypedNumber.h"
#include "window/ControlId.h"

namespace vemra::cli {

// How the questions of the commands (overwrite a file?) are answered.
enum class QuestionPolicy {
    Ask,  // on the terminal; No when standard input is not a terminal
    Yes,  // --yes
    No,   // --no
};

// A text a command types into an edit before it presses its button.
struct EditText {
    ControlId edit;
    std::string text;
    friend bool operator==(const EditText&, const EditText&) = default;
};

// A value a command takes beyond the edits (Window::Option).
struct OptionText {
    std::string name;
    std::string text;
    friend bool operator==(const OptionText&, const OptionText&) = default;
};

// One console command as the call gave it: its name, the edits it fills,
// the button it presses and the options beyond the edits it was given.
struct ConsoleCommand {
    std::string name;
    std::vector<EditText> edits;
    ControlId button;
    std::vector<OptionText> options = {};
    friend bool operator==(const ConsoleCommand&, const ConsoleCommand&) = default;
};

// A call of vemra-cli, parsed.
struct CommandLine {
    bool help = false;     // --help: print the help and do nothing else
    bool version = false;  // --version: print the name and version and do nothing else
    std::filesystem::path folder = ".";
    QuestionPolicy questions = QuestionPolicy::Ask;
    bool showPanes = false;
    std::optional<std::string> codePage;  // --code-page; the system's when absent
    std::vector<ConsoleCommand> commands;
};

// What is wrong with a command line, in Russian, for the user.
struct UsageError {
    std::string message;
    friend bool operator==(const UsageError&, const UsageError&) = default;
};

// The separators of every number the console reads, whatever the regional
// settings: a decimal point, no thousands separator.
NumberSeparators ConsoleSeparators();

// Parses the arguments after the program name:
//     [-C DIR] [--yes | --no] [--show] [--code-page NAME] [-h | --help] [--version]
//     COMMAND [ARGS]...
// The general options come before the first command (the later -C, the later
// --code-page wins); then one or more commands, each with its positional
// arguments taken as they stand (a coordinate may be "-12.5") and its
// options as "--name VALUE" or "--name=VALUE" (the later one wins) before,
// between or after them. A word starting with "--" is always an option, so
// one the command lacks is refused. An argument longer than its edit holds is
// refused rather than cut. A numeric option (ValueKind) that is not a number
// of its kind, written with a point, is refused naming the option; the
// positional numbers (a new point's coordinates) are not checked here: one
// that does not convert stops the command with its conversion error, as in
// the window.
std::variant<CommandLine, UsageError> ParseCommandLine(std::span<const std::string> arguments);

}  // namespace vemra::cli
