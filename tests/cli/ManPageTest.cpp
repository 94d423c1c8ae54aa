// The manual pages of vemra-cli against the program itself: every command of
// the command table with its arguments and options, every general option of
// --help and every exit status appears in each page, and the pages list
// nothing the program does not have, so that the two cannot drift apart.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandVerbs.h"
#include "cli/ExitStatus.h"
#include "cli/Usage.h"

namespace vemra::cli {
namespace {

using Names = std::set<std::string>;

constexpr const char* kPages[] = {"vemra-cli.1", "vemra-cli.ru.1"};

// The text of a page as a reader sees the words: a roff minus sign "\-" is
// "-", font changes are dropped, and comment lines are left out.
std::vector<std::string> PageLines(const std::string& file) {
    std::ifstream in(std::string(VEMRA_CLI_MAN_DIR) + "/" + file);
    EXPECT_TRUE(in) << file;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(".\\\"")) {
            continue;
        }
        line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
        line = std::regex_replace(line, std::regex(R"(\\f[BIRP])"), "");
        lines.push_back(line);
    }
    return lines;
}

// "-C", "--code-page": options where a word starts, in any text.
Names OptionsIn(const std::string& text) {
    static const std::regex option(R"((?:^|[\s\[|(,"])(--?[A-Za-z][A-Za-z0-9-]*))");
    Names names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it) {
        names.insert((*it)[1].str());
    }
    return names;
}

// The items of a page's lists (the line after ".TP"), sorted by kind: the
// commands, the options under each command ("" for the general options)
// and the exit statuses.
struct PageItems {
    Names commands;
    std::map<std::string, Names> optionsOf;
    std::map<std::string, std::string> itemOf;  // command -> its item line
    Names statuses;
};

PageItems ItemsOf(const std::vector<std::string>& lines) {
    static const std::regex macro(R"(^\.(B|BI|BR|I|IR|RB)\s+)");
    static const std::regex command(R"(^[a-z]+(-[a-z]+)*$)");
    static const std::regex status(R"(^[0-9]+$)");
    PageItems items;
    std::string current;  // the command whose options follow
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i - 1] != ".TP") {
            continue;
        }
        const std::string item = std::regex_replace(lines[i], macro, "");
        const std::string first = item.substr(0, item.find(' '));
        if (first.starts_with("-")) {
            const Names options = OptionsIn(item);
            items.optionsOf[current].insert(options.begin(), options.end());
        } else if (std::regex_match(first, status)) {
            items.statuses.insert(first);
        } else if (std::regex_match(first, command)) {
            current = first;
            items.commands.insert(first);
            items.itemOf[first] = item;
        }
    }
    return items;
}

class ManPageTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ManPageTest, ListsEveryCommandWithItsArgumentsAndOptions) {
    const PageItems items = ItemsOf(PageLines(GetParam()));
    Names commands;
    for (const Verb& verb : Verbs()) {
        commands.insert(std::string(verb.name));
        Names options;
        std::string synopsis(verb.name);
        for (const VerbArgument& option : verb.options) {
            options.insert(std::string(option.name));
        }
        for (const VerbArgument& argument : verb.positional) {
            synopsis += " " + std::string(argument.name);
        }
        EXPECT_EQ(items.optionsOf.contains(std::string(verb.name))
                      ? items.optionsOf.at(std::string(verb.name))
                      : Names{},
                  options)
            << verb.name;
        EXPECT_TRUE(items.itemOf.contains(std::string(verb.name)) &&
                    items.itemOf.at(std::string(verb.name)).starts_with(synopsis))
            << "expected an item \"" << synopsis << "\"";
    }
    EXPECT_EQ(items.commands, commands);
}

TEST_P(ManPageTest, ListsTheGeneralOptionsOfHelp) {
    Names general = OptionsIn(HelpText());
    for (const Verb& verb : Verbs()) {
        for (const VerbArgument& option : verb.options) {
            general.erase(std::string(option.name));
        }
    }
    const PageItems items = ItemsOf(PageLines(GetParam()));
    EXPECT_EQ(items.optionsOf.contains("") ? items.optionsOf.at("") : Names{}, general);
}

TEST_P(ManPageTest, MentionsNoOptionTheProgramLacks) {
    std::string page;
    for (const std::string& line : PageLines(GetParam())) {
        page += line + "\n";
    }
    const Names known = OptionsIn(HelpText());
    for (const std::string& option : OptionsIn(page)) {
        EXPECT_TRUE(known.contains(option)) << option;
    }
}

TEST_P(ManPageTest, ListsEveryExitStatus) {
    Names statuses;
    for (ExitStatus status : {ExitStatus::Success, ExitStatus::OutOfTolerance, ExitStatus::Refused,
                              ExitStatus::Abandoned, ExitStatus::Usage}) {
        statuses.insert(std::to_string(ToInt(status)));
    }
    EXPECT_EQ(ItemsOf(PageLines(GetParam())).statuses, statuses);
}

INSTANTIATE_TEST_SUITE_P(Pages, ManPageTest, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<const char*>& page) {
                             std::string name = page.param;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace vemra::cli
