#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "commands/RegisterCommands.h"
#include "errors/RunTimeError.h"
#include "support/FaultyFileSystem.h"
#include "support/MemoryFileSystem.h"
#include "window/RecordingWindow.h"

// A command that creates a user's file when it finds none must not take a
// failed look-up for "no file": it would replace the catalog or the sheet
// without the question that protects it. When the look-up fails, the command
// is abandoned with the input/output error and the file stays as it was.
// (Found by the fault sweep: a failing stat made the add command replace the
// whole catalog by a catalog of the one new point, the test example replace
// a catalog the user had chosen to keep, and "Создать файл Thdat.txt" empty
// the sheet without asking.)
namespace vemra::test {
namespace {

struct LookUpCase {
    const char* name;
    ControlId button;
    const char* file;
    std::vector<ControlId> enabled;
    std::vector<std::pair<ControlId, const char*>> typed;
    std::vector<bool> answers;
};

void PrintTo(const LookUpCase& row, std::ostream* out) {
    *out << row.name;
}

class LookUpFailure : public ::testing::TestWithParam<LookUpCase> {};

TEST_P(LookUpFailure, AbandonsTheCommandAndKeepsTheFile) {
    const LookUpCase& row = GetParam();
    const std::string bytes = "the user's data\r\n";
    test::MemoryFileSystem folder;
    folder.Put(row.file, bytes);
    FaultyFileSystem faulty(folder);
    faulty.FailCall(FileCall::Stat, 1, EIO);
    RecordingWindow window;
    RegisterCommands(window.Commands(), window, faulty, "CP1251");
    for (const ControlId control : row.enabled) {
        window.SetEnabled(control, true);
    }
    for (const auto& [edit, text] : row.typed) {
        window.SetText(edit, text);
    }
    for (const bool yes : row.answers) {
        window.AnswerQuestion(yes);
    }
    window.AnswerErrorBox(ErrorBoxAnswer::Ok);

    window.Click(row.button);

    ASSERT_FALSE(window.Boxes().empty());
    EXPECT_EQ(window.Boxes().back(),
              (BoxRecord{BoxKind::Error, ErrorBoxText("Unknown Run-Time error : 005"), {}}));
    EXPECT_EQ(folder.Get(row.file), bytes);
    EXPECT_EQ(folder.Names().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, LookUpFailure,
    ::testing::Values(LookUpCase{"AddPoint",
                                 ControlId::Button4,
                                 "Obcat.txt",
                                 {},
                                 {{ControlId::Edit1, "pp6666"},
                                  {ControlId::Edit2, "500.5"},
                                  {ControlId::Edit3, "700.25"},
                                  {ControlId::Edit4, "200"}},
                                 {}},
                      LookUpCase{
                          "TestExampleCatalog", ControlId::Button10, "Obcat.txt", {}, {}, {true}},
                      LookUpCase{"CreateSheet", ControlId::Button19, "Thdat.txt", {}, {}, {}}),
    [](const ::testing::TestParamInfo<LookUpCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vemra::test
