#pragma once

#include <span>
#include <string>
#include <string_view>

#include "window/ControlId.h"

namespace vemra::cli {

// What an option's value must be; the command line refuses any other.
enum class ValueKind {
    Text,         // taken as it stands (a name, a route, the project data)
    Positive,     // a finite number above zero: a tolerance, an accuracy
    NotNegative,  // a finite number, zero or above: a part of an accuracy that may be absent
    SheetName,    // the file name of a measurement sheet in the working folder
};

// An argument of a console command that the command types into an edit of
// the window before it presses its button.
struct VerbArgument {
    std::string_view name;       // "--fabs" for an option; "X" for a positional argument
    std::string_view valueName;  // "МЕТРЫ"; empty for a positional argument and a flag
    ControlId edit;         // with a window option: any, not used (a positional one goes there too)
    std::string_view help;  // Russian, for --help
    // An option that no edit holds: handed to the command as the window's
    // option of this name (Window::Option), and only when given; `edit` is
    // then not used, and `fallback` says in --help what the command takes
    // without it.
    std::string_view windowOption = {};
    std::string_view fallback = {};
    // An option of a window option that takes no value ("--force"): the
    // window option is "yes" when given and "no" when not, so the command
    // tells the console's "not given" from the window's "not asked".
    bool flag = false;
    ValueKind value = ValueKind::Text;
};

// What a command needs "Thlst.txt" to hold. The window lets the user press
// the report buttons only in the right order (it disables them); the console
// cannot see the enabled states of an earlier call, so it looks at the file.
enum class ListingNeed {
    Any,      // the command does not care, or makes its own checks
    Listing,  // the printable report is made from the computation listing
    Report,   // the word-processor copy is made from the printable report
};

// A console command: a button (or a menu item) of the window, and the edits
// its arguments fill. A name of two words ("export csv") is a command with a
// subcommand, given as two arguments. Positional arguments are required, in order; every option not
// given falls back to its edit's initial text, so a command never sees what an earlier command of
// the same call typed.
struct Verb {
    std::string_view name;  // "compute"
    ControlId button;
    std::span<const VerbArgument> positional;
    std::span<const VerbArgument> options;
    std::string_view help;  // Russian, one line, for --help
    ListingNeed listingNeed;
};

// Every console command, in the order --help lists them.
std::span<const Verb> Verbs();

// The command of that exact name; nullptr when there is none.
const Verb* FindVerb(std::string_view name);

// The subcommands of a two-word command, by its first word, separated by
// ", " ("csv, dxf" for "export"); empty when `name` has none.
std::string SubcommandsOf(std::string_view name);

// The option of `verb` of that exact name ("--fabs"); nullptr when there is none.
const VerbArgument* FindOption(const Verb& verb, std::string_view name);

}  // namespace vemra::cli
