#include "cli/CommandLine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "cli/CommandVerbs.h"
#include "errors/RunTimeError.h"
#include "rawimport/SheetFileName.h"
#include "text/DisplayName.h"
#include "window/FormDefinition.h"

namespace vemra::cli {
namespace {

// Serves only to word the message for a general option placed after a command. ParseGeneralOption
// spells the names out again, so a new option has to be added in both places.
constexpr std::string_view kGeneralOptions[] = {"-C", "--yes", "--no", "--show", "--code-page"};

bool IsHelp(std::string_view argument) {
    return argument == "-h" || argument == "--help";
}

bool IsGeneralOption(std::string_view argument) {
    // Without a '=', find gives npos and the whole argument is the name; "--code-page=X" is cut to
    // "--code-page".
    const std::string_view name = argument.substr(0, argument.find('='));
    for (std::string_view option : kGeneralOptions) {
        if (name == option) {
            return true;
        }
    }
    return false;
}

// A lone "-" is not an option, but "-12.5" looks like one, so positional arguments are taken
// without this test.
bool LooksLikeOption(std::string_view argument) {
    return argument.size() > 1 && argument.front() == '-';
}

// A number as the console reads them; nothing when it does not convert.
std::optional<long double> ConsoleNumber(std::string_view text) {
    try {
        return NumberFromEdit(text, ConsoleSeparators());
    } catch (const RunTimeError&) {
        return std::nullopt;
    }
}

std::string Quoted(std::string_view text) {
    return "«" + ShownInMessage(text) + "»";
}

// Characters, not bytes: an edit's maximum length counts what the user can
// type, and a Cyrillic letter is two bytes of UTF-8.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char byte : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped. "Я1" is D0 AF 31: AF
        // masked with C0 gives 80, so the count is 2.
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

// The arguments one at a time, with the position of the next one.
class ArgumentStream {
  public:
    explicit ArgumentStream(std::span<const std::string> arguments) : arguments_(arguments) {}

    bool AtEnd() const { return next_ == arguments_.size(); }
    // Neither Peek nor Take checks for the end, so callers test AtEnd first. The views point into
    // the caller's strings, which must outlive the parse.
    std::string_view Peek() const { return arguments_[next_]; }
    std::string_view Take() { return arguments_[next_++]; }

  private:
    std::span<const std::string> arguments_;
    std::size_t next_ = 0;
};

// A parse that stops at the first fault, which it keeps.
class Parser {
  public:
    explicit Parser(std::span<const std::string> arguments) : arguments_(arguments) {}

    std::variant<CommandLine, UsageError> Run() {
        // After help or version the remaining arguments are not looked at, so a fault in them is
        // not reported.
        if (ParseGeneralOptions() && !line_.help && !line_.version) {
            ParseCommands();
        }
        if (error_) {
            return *error_;
        }
        // The line is moved out, so a Parser is good for one run.
        return std::move(line_);
    }

  private:
    // Returns false so that a step can record its error and stop with a single return statement.
    bool Fail(std::string message) {
        error_ = UsageError{std::move(message)};
        return false;
    }

    // The value of "--name=VALUE" or of "--name VALUE".
    bool TakeValue(std::string_view argument, std::string_view name, std::string& value,
                   std::string_view missing) {
        // The argument must begin with the name. "--mb=20" has '=' at index 4 and gives "20";
        // "--mb=" gives an empty value, which is accepted here.
        if (argument.size() > name.size() && argument[name.size()] == '=') {
            value = std::string(argument.substr(name.size() + 1));
            return true;
        }
        if (arguments_.AtEnd()) {
            return Fail("после " + std::string(name) + " нужно " + std::string(missing));
        }
        // The next argument is the value whatever it looks like, so "--mb -5" gives "-5" and an
        // option name in this place is swallowed as text.
        value = std::string(arguments_.Take());
        return true;
    }

    bool ParseGeneralOptions() {
        while (!arguments_.AtEnd() && LooksLikeOption(arguments_.Peek())) {
            const std::string_view argument = arguments_.Take();
            if (IsHelp(argument)) {
                line_.help = true;
                return true;
            }
            if (argument == "--version") {
                line_.version = true;
                return true;
            }
            if (!ParseGeneralOption(argument)) {
                return false;
            }
        }
        // Options alone are not a call: "--show" with nothing after it fails here, as does an
        // empty argument list. Help and version have returned before this point and need no
        // command.
        if (arguments_.AtEnd()) {
            return Fail("не задана команда");
        }
        return true;
    }

    bool ParseGeneralOption(std::string_view argument) {
        // The whole argument is compared, so the folder can only be the next argument; "-C=DIR"
        // ends as an unknown option.
        if (argument == "-C") {
            std::string folder;
            if (!TakeValue(argument, "-C", folder, "имя каталога")) {
                return false;
            }
            // The folder's name is UTF-8 (on Windows too, see ConsoleSystem.h).
            line_.folder = std::filesystem::path(std::u8string(folder.begin(), folder.end()));
            return true;
        }
        if (argument == "--yes" || argument == "--no") {
            const QuestionPolicy policy =
                argument == "--yes" ? QuestionPolicy::Yes : QuestionPolicy::No;
            // Ask means that neither option has been seen yet. Repeating the same one is accepted;
            // only the opposite one fails.
            if (line_.questions != QuestionPolicy::Ask && line_.questions != policy) {
                return Fail("--yes и --no не задаются вместе");
            }
            line_.questions = policy;
            return true;
        }
        if (argument == "--show") {
            line_.showPanes = true;
            return true;
        }
        // 11 is the length of "--code-page". The character after it must be '=' or absent, so
        // "--code-pages" falls through to the unknown option message.
        if (argument.starts_with("--code-page") && (argument.size() == 11 || argument[11] == '=')) {
            std::string codePage;
            if (!TakeValue(argument, "--code-page", codePage, "имя кодировки")) {
                return false;
            }
            line_.codePage = std::move(codePage);
            return true;
        }
        return Fail("неизвестный параметр " + Quoted(argument));
    }

    void ParseCommands() {
        while (!arguments_.AtEnd()) {
            std::string name(arguments_.Take());
            const Verb* verb = FindVerb(name);
            const std::string subcommands = SubcommandsOf(name);
            if (verb == nullptr && !subcommands.empty()) {
                // "export csv": the second word names the subcommand.
                if (arguments_.AtEnd()) {
                    Fail("после " + name + " нужно указать одно из: " + subcommands);
                    return;
                }
                name += " " + std::string(arguments_.Take());
                verb = FindVerb(name);
            }
            if (verb == nullptr) {
                Fail("неизвестная команда " + Quoted(name));
                return;
            }
            ConsoleCommand command{name, {}, verb->button};
            if (!ParseArguments(*verb, command)) {
                return;
            }
            line_.commands.push_back(std::move(command));
        }
    }

    // A command's words up to the next command: its positional arguments in
    // order, its options before, between or after them. A word starting with
    // "--" is always an option, so one the command lacks is refused rather
    // than taken for an argument or for the next command; a word such as
    // "-12.5" fills the next positional argument while one is still needed.
    bool ParseArguments(const Verb& verb, ConsoleCommand& command) {
        StartFromTheDefaults(verb, command);
        std::size_t positional = 0;
        while (!arguments_.AtEnd()) {
            const std::string_view argument = arguments_.Peek();
            const bool needsPositional = positional < verb.positional.size();
            if (!argument.starts_with("--") && (needsPositional || !LooksLikeOption(argument))) {
                if (!needsPositional) {
                    break;  // the next command
                }
                arguments_.Take();
                if (!TakePositional(verb, verb.positional[positional], argument, command)) {
                    return false;
                }
                ++positional;
                continue;
            }
            arguments_.Take();
            if (IsHelp(argument)) {
                line_.help = true;
                return false;
            }
            if (!TakeOption(verb, argument, command)) {
                return false;
            }
        }
        if (positional < verb.positional.size()) {
            std::string names;
            for (const VerbArgument& each : verb.positional) {
                names += " " + std::string(each.name);
            }
            return Fail("команде " + std::string(verb.name) + " нужны аргументы:" + names);
        }
        CompleteTheFlags(verb, command);
        return true;
    }

    bool TakePositional(const Verb& verb, const VerbArgument& argument, std::string_view text,
                        ConsoleCommand& command) {
        if (!argument.windowOption.empty()) {
            SetOption(command, argument.windowOption, std::string(text));
            return true;
        }
        if (!FitsEdit(verb, argument, text)) {
            return false;
        }
        command.edits.push_back({argument.edit, std::string(text)});
        return true;
    }

    // Every option's edit gets a text: the one given or its initial text.
    static void StartFromTheDefaults(const Verb& verb, ConsoleCommand& command) {
        for (const VerbArgument& option : verb.options) {
            if (option.windowOption.empty()) {
                command.edits.push_back(
                    {option.edit, std::string(FormControlOf(option.edit).text)});
            }
        }
    }

    // A flag not given is "no", so the command tells the console's "not
    // given" from the window's "not asked".
    static void CompleteTheFlags(const Verb& verb, ConsoleCommand& command) {
        for (const VerbArgument& option : verb.options) {
            const bool given = std::ranges::any_of(command.options, [&](const OptionText& each) {
                return each.name == option.windowOption;
            });
            if (option.flag && !given) {
                command.options.push_back({std::string(option.windowOption), "no"});
            }
        }
    }

    bool TakeOption(const Verb& verb, std::string_view argument, ConsoleCommand& command) {
        const VerbArgument* option = FindOption(verb, argument.substr(0, argument.find('=')));
        if (option == nullptr) {
            return Fail(UnknownOptionMessage(verb, argument));
        }
        if (option->flag) {
            if (argument != option->name) {
                return Fail("параметр " + std::string(option->name) + " задаётся без значения");
            }
            SetOption(command, option->windowOption, "yes");
            return true;
        }
        std::string value;
        if (!TakeOptionValue(argument, option->name, value) || !IsValueOfItsKind(*option, value)) {
            return false;
        }
        if (!option->windowOption.empty()) {
            SetOption(command, option->windowOption, std::move(value));
            return true;
        }
        if (!FitsEdit(verb, *option, value)) {
            return false;
        }
        for (EditText& edit : command.edits) {
            if (edit.edit == option->edit) {
                edit.text = std::move(value);
            }
        }
        return true;
    }

    // An option's value; the next word is none when it is an option itself
    // ("--route --force" lacks the route).
    bool TakeOptionValue(std::string_view argument, std::string_view name, std::string& value) {
        const bool separate = argument.size() == name.size();
        if (separate && !arguments_.AtEnd() && arguments_.Peek().starts_with("--")) {
            return Fail("после " + std::string(name) + " нужно значение");
        }
        return TakeValue(argument, name, value, "значение");
    }

    // A tolerance or an accuracy is a number above zero (an accuracy part may
    // be zero) that a double holds, written as the console reads numbers; anything else
    // would reach the computation as a tolerance nothing can meet or as an
    // infinite weight.
    bool IsValueOfItsKind(const VerbArgument& option, std::string_view value) {
        if (option.value == ValueKind::Text) {
            return true;
        }
        if (option.value == ValueKind::SheetName) {
            const std::optional<std::string> refusal = rawimport::SheetFileNameRefusal(value);
            return !refusal || Fail(*refusal);
        }
        const bool zeroTaken = option.value == ValueKind::NotNegative;
        if (const std::optional<long double> number = ConsoleNumber(value);
            number && std::isfinite(static_cast<double>(*number)) &&
            (*number > 0 || (zeroTaken && *number == 0))) {
            return true;
        }
        return Fail("значение параметра " + std::string(option.name) + " должно быть " +
                    (zeroTaken ? "неотрицательным" : "положительным") +
                    " числом с точкой: " + Quoted(value));
    }

    // The later of two values wins, as for the edits.
    static void SetOption(ConsoleCommand& command, std::string_view name, std::string value) {
        // Replacing an earlier entry keeps each name at most once in the list.
        for (OptionText& option : command.options) {
            if (option.name == name) {
                option.text = std::move(value);
                return;
            }
        }
        command.options.push_back({std::string(name), std::move(value)});
    }

    static std::string UnknownOptionMessage(const Verb& verb, std::string_view argument) {
        if (IsGeneralOption(argument)) {
            return "общий параметр " + Quoted(argument) + " задаётся перед первой командой";
        }
        return "у команды " + std::string(verb.name) + " нет параметра " + Quoted(argument);
    }

    // The window's edit would cut a longer text to its maximum length and
    // the command would then work on another name than the one given.
    bool FitsEdit(const Verb& verb, const VerbArgument& argument, std::string_view value) {
        const int maxLength = FormControlOf(argument.edit).maxLength;
        // A maximum of zero or less means no limit, and testing that first keeps the cast to an
        // unsigned type from seeing a negative number. With a maximum of 8, eight Cyrillic letters
        // pass although they take 16 bytes.
        if (maxLength > 0 && CharacterCount(value) > static_cast<std::size_t>(maxLength)) {
            return Fail("аргумент " + std::string(argument.name) + " команды " +
                        std::string(verb.name) + " длиннее " + std::to_string(maxLength) +
                        " знаков: " + Quoted(value));
        }
        return true;
    }

    ArgumentStream arguments_;
    CommandLine line_;
    // Empty after a stop for help, which is how that stop differs from a fault.
    std::optional<UsageError> error_;
};

}  // namespace

NumberSeparators ConsoleSeparators() {
    return {".", ""};
}

std::variant<CommandLine, UsageError> ParseCommandLine(std::span<const std::string> arguments) {
    return Parser(arguments).Run();
}

}  // namespace vemra::cli
