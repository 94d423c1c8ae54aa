#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ConsoleRun.h"
#include "cli/ConsoleWindow.h"
#include "errors/RunTimeError.h"
#include "support/TemporaryFolder.h"

namespace vemra::cli {
namespace {

// Buttons standing for commands that end in each way.
constexpr ControlId kCompletes = ControlId::Button1;
constexpr ControlId kNotice = ControlId::Button2;
constexpr ControlId kVerdict = ControlId::Button3;
constexpr ControlId kRefusal = ControlId::Button4;
constexpr ControlId kFails = ControlId::Button5;

struct RunCase {
    const char* name;
    std::vector<ControlId> buttons;
    ExitStatus status;
    std::vector<ControlId> ran;
};

void PrintTo(const RunCase& row, std::ostream* out) {
    *out << row.name;
}

class RunCommandsTest : public ::testing::TestWithParam<RunCase> {
  protected:
    RunCommandsTest() {
        for (ControlId button : {kCompletes, kNotice, kVerdict, kRefusal, kFails}) {
            window_.Commands().Bind(button, [this, button] { Command(button); });
        }
    }

    void Command(ControlId button) {
        ran_.push_back(button);
        if (button == kNotice) {
            // The roles decide, not the words: each text is another role's.
            window_.ShowInformation(BoxRole::Notice, "Линии не в допуске !!!");
        } else if (button == kVerdict) {
            window_.ShowInformation(BoxRole::Verdict, "В каталоге нет файла Thdat.txt");
        } else if (button == kRefusal) {
            window_.ShowInformation(BoxRole::Refusal,
                                    "В каталоге нет файла Obcat.txt, будет создан новый");
        } else if (button == kFails) {
            throw RunTimeError("Disk Full");
        }
    }

    test::TemporaryFolder folder_;
    LocalFileSystem files_{folder_.Path()};
    std::istringstream in_;
    std::ostringstream out_;
    std::ostringstream err_;
    ConsoleWindow window_{QuestionPolicy::No, {in_, false, err_}};
    std::vector<ControlId> ran_;
};

TEST_P(RunCommandsTest, WorstStatusAndStopsAfterARefusalOrAnError) {
    const RunCase& row = GetParam();
    std::vector<ConsoleCommand> commands;
    for (ControlId button : row.buttons) {
        commands.push_back({"c", {}, button});
    }

    EXPECT_EQ(RunCommands(window_, files_, commands, false, out_, err_), row.status);
    EXPECT_EQ(ran_, row.ran);
    EXPECT_TRUE(out_.str().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunCommandsTest,
    ::testing::Values(
        RunCase{"AllComplete", {kCompletes, kNotice}, ExitStatus::Success, {kCompletes, kNotice}},
        RunCase{"VerdictGoesOn",
                {kVerdict, kCompletes, kNotice},
                ExitStatus::OutOfTolerance,
                {kVerdict, kCompletes, kNotice}},
        RunCase{"RefusalStops",
                {kCompletes, kRefusal, kCompletes},
                ExitStatus::Refused,
                {kCompletes, kRefusal}},
        RunCase{"VerdictThenRefusal",
                {kVerdict, kRefusal, kCompletes},
                ExitStatus::Refused,
                {kVerdict, kRefusal}},
        RunCase{"ErrorStops",
                {kVerdict, kFails, kCompletes},
                ExitStatus::Abandoned,
                {kVerdict, kFails}}),
    [](const ::testing::TestParamInfo<RunCase>& row) { return row.param.name; });

TEST(RunCommands, TypesTheArgumentsBeforePressing) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    ConsoleWindow window(QuestionPolicy::No, {in, false, err});
    test::TemporaryFolder folder;
    LocalFileSystem files(folder.Path());
    std::string typed;
    window.Commands().Bind(ControlId::Button5, [&] { typed = window.Text(ControlId::Edit5); });

    const std::vector<ConsoleCommand> commands{
        {"delete-point", {{ControlId::Edit5, "pp1111"}}, ControlId::Button5}};
    EXPECT_EQ(RunCommands(window, files, commands, false, out, err), ExitStatus::Success);
    EXPECT_EQ(typed, "pp1111");
}

TEST(RunCommands, ShowsTheChangedPanesUnderTheirHeaders) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    ConsoleWindow window(QuestionPolicy::No, {in, false, err});
    test::TemporaryFolder folder;
    LocalFileSystem files(folder.Path());
    window.Commands().Bind(ControlId::Button1, [&] {
        window.SetLines(ControlId::Memo3, {"line 1", "line 2"});
        window.SetLines(ControlId::Memo1, {"catalog"});
    });
    window.Commands().Bind(ControlId::Button2, [] {});

    const std::vector<ConsoleCommand> commands{{"a", {}, ControlId::Button1},
                                               {"b", {}, ControlId::Button2}};
    EXPECT_EQ(RunCommands(window, files, commands, true, out, err), ExitStatus::Success);
    EXPECT_EQ(out.str(),
              "=== Memo1: каталог ===\ncatalog\n=== Memo3: вычисления и отчёт ===\nline 1\nline "
              "2\n");
}

}  // namespace
}  // namespace vemra::cli
