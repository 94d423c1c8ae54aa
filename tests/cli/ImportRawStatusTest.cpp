// The exit statuses of import-raw: 0 written, 2 refused (nothing written), 1
// written only because of --force. The readers' part is stood in for by a
// field book built here, handed to the command the console runs.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ConsoleRun.h"
#include "cli/ConsoleWindow.h"
#include "commands/RegisterCommands.h"
#include "rawimport/FieldBookBuilder.h"
#include "rawimport/ImportFieldBook.h"
#include "rawimport/ImportRawCommand.h"
#include "support/TemporaryFolder.h"

namespace vemra::cli {
namespace {

using test::Dms;

// X - A - B - Y; with `twoC` at A's sight to B.
fieldbook::FieldBook Traverse(double twoC) {
    return test::FieldBookBuilder()
        .Setup("A")
        .Both("X", 10)
        .Read("B", 100.0, 90.0, {}, 100.0)
        .Read("B", 280.0 - twoC / 3600, 270.0, {}, 100.0)
        .Setup("B")
        .Both("A", 200, 100.0)
        .Both("Y", 20)
        .Build();
}

struct StatusCase {
    const char* name;
    std::vector<std::string> arguments;
    double twoC;
    ExitStatus status;
    bool sheet;    // Thdat.txt written
    bool listing;  // Thlst_raw.txt written: also when the tolerances refuse the sheet
};

void PrintTo(const StatusCase& row, std::ostream* out) {
    *out << row.name;
}

class ImportRawStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ImportRawStatus, FollowsTheVerdicts) {
    const StatusCase& row = GetParam();
    test::TemporaryFolder folder;
    LocalFileSystem files(folder.Path());
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    ConsoleWindow window(QuestionPolicy::No, {in, false, err});
    RegisterCommands(window.Commands(), window, files, "UTF-8");
    const fieldbook::FieldBook book = Traverse(row.twoC);
    window.Commands().Bind(ControlId::MenuItem5, [&] {
        rawimport::ImportFieldBook(window, files, "UTF-8", book, *window.Option("file"),
                                   rawimport::ImportOptionsOf(window));
    });
    const auto parsed = ParseCommandLine(row.arguments);
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed));
    EXPECT_EQ(RunCommands(window, files, std::get<CommandLine>(parsed).commands, false, out, err),
              row.status)
        << err.str();
    EXPECT_EQ(folder.Contains("Thdat.txt"), row.sheet);
    EXPECT_EQ(folder.Contains("Thlst_raw.txt"), row.listing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportRawStatus,
    ::testing::Values(
        StatusCase{
            "WithinTolerances", {"import-raw", "a.gsi"}, 10, ExitStatus::Success, true, true},
        StatusCase{"OverTolerance", {"import-raw", "a.gsi"}, 30, ExitStatus::Refused, false, true},
        StatusCase{"OverToleranceForced",
                   {"import-raw", "a.gsi", "--force"},
                   30,
                   ExitStatus::OutOfTolerance,
                   true,
                   true},
        StatusCase{"ToleranceWidened",
                   {"import-raw", "a.gsi", "--tolerance-2c", "30"},
                   30,
                   ExitStatus::Success,
                   true,
                   true},
        StatusCase{"RouteNamingAnUnobservedPoint",
                   {"import-raw", "a.gsi", "--route", "X,A,Q,Y"},
                   10,
                   ExitStatus::Refused,
                   false,
                   false},
        StatusCase{"RouteGiven",
                   {"import-raw", "a.gsi", "--route", "X,A,B,Y"},
                   10,
                   ExitStatus::Success,
                   true,
                   true}));

TEST(ImportRawStatus, MissingFileIsARefusal) {
    test::TemporaryFolder folder;
    LocalFileSystem files(folder.Path());
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    ConsoleWindow window(QuestionPolicy::Yes, {in, false, err});
    RegisterCommands(window.Commands(), window, files, "UTF-8");
    const std::string missing = (folder.Path() / "none.gsi").string();
    const auto parsed = ParseCommandLine(std::vector<std::string>{"import-raw", missing});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed));
    EXPECT_EQ(RunCommands(window, files, std::get<CommandLine>(parsed).commands, false, out, err),
              ExitStatus::Refused);
    EXPECT_NE(err.str().find("Нет файла " + missing), std::string::npos) << err.str();
    EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
}  // namespace vemra::cli
