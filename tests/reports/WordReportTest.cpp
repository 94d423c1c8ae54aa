/*
 * Checks Button12, which copies "Thlst.txt" to "Vemra.txt.doc", deletes the original and adds
 * instructions for the user to Memo3. The fixture plants a finished report with a known
 * modification time, so the tests can compare bytes, time, folder contents and pane after the
 * click. The fault tests register the commands again on a file system that fails at a chosen call,
 * which shows how far a run gets before it stops. The last test has no fixture and reaches the
 * same end through the window's other buttons.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "reports/ReportCommandTest.h"
#include "support/FaultyFileSystem.h"

namespace vemra {
namespace {

using test::CrLfLines;
using test::ExpectedReport;
using test::FaultyFileSystem;
using test::FileCall;
using test::ReportCommandTest;
using test::TestExampleFixture;

// To the 100 ns that NTFS keeps.
const FileTime kReportTime{std::chrono::sys_days{std::chrono::year{2015} / 1 / 30} +
                           std::chrono::hours{10} + std::chrono::minutes{2} +
                           std::chrono::seconds{3} + std::chrono::nanoseconds{987654300}};

// The instructions added to Memo3, blanks and all.
const std::vector<std::string> kInstructions{
    "",
    std::string(11, ' ') + std::string(39, '-') + std::string(17, ' '),
    "",
    "      В рабочей папке откройте в Word файл Vemra.txt.doc",
    "      Кодировку текста оставьте по умолчанию",
    "      В Разметка страницы установите Ориентация / Альбомная",
    "      или выделите весь текст и установите высоту шрифта 6.5",
    "      Сохраните файл в версии Word, принятой по умолчанию на вашем ПК",
    "      или просто скопируйте текст в файл вашего отчета",
    "      по инженерно-геодезическим работам.",
};

// Two separate information boxes, in this order, from a single click that finds no report.
const std::vector<std::string> kNoReportBoxes{
    "В каталоге нет файла  Thlst.txt.lst ",
    "Необходимо выполнить \"ВЫЧИСЛИТЬ в файл Thlst.txt\" и \"Сформировать отчет для печати в "
    "файл Lombrit.lst\"",
};

// Takes the first list by value, so a caller's shown_ keeps its own lines and can be compared
// again afterwards.
std::vector<std::string> Joined(std::vector<std::string> lines,
                                const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// The window and the folder as the printable report of the test example
// leaves them: the report in "Thlst.txt" and in Memo3, Button12 enabled.
class WordReportTest : public ReportCommandTest {
  protected:
    // The time is set after the write, because writing the file would give it the current time.
    // Button12 is enabled by hand here, since no printable report is run in these tests.
    void SetUp() override {
        folder_.WriteBytes("Thlst.txt", report_);
        ASSERT_EQ(files_.SetModificationTime("Thlst.txt", kReportTime), 0);
        window_.SetLines(ControlId::Memo3, shown_);
        window_.SetEnabled(ControlId::Button12, true);
    }

    // Uses EXPECT because gtest's ASSERT macros cannot stand in a function that returns a value.
    // When Stat fails, the test is marked as failed and the time returned means nothing.
    FileTime ModificationTime(std::string_view name) {
        FileStatus status;
        EXPECT_EQ(files_.Stat(name, status), 0);
        return status.modified;
    }

    // Both members are initialised when the fixture object is built, before SetUp uses them. The
    // pane's lines come from an expected file of their own and are not derived from the report's
    // bytes.
    const std::string report_ = ExpectedReport("TestExampleReport.cp1251.txt");
    const std::vector<std::string> shown_ =
        CrLfLines(ExpectedReport("TestExampleReport.cp1251.shown.txt"));
};

// The copy carries the report's own modification time, not the moment of the click. The folder
// must hold the copy alone, which shows both that "Thlst.txt" was deleted and that no temporary
// file stayed behind.
TEST_F(WordReportTest, CopiesTheReportByteForByteAndAddsTheInstructions) {
    window_.Click(ControlId::Button12);

    EXPECT_TRUE(window_.Boxes().empty());
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt.doc"), report_);
    // Asks the file system for the size, independently of the helper that reads the bytes.
    EXPECT_EQ(std::filesystem::file_size(folder_.Path() / "Vemra.txt.doc"), report_.size());
    EXPECT_EQ(ModificationTime("Vemra.txt.doc"), kReportTime);
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"Vemra.txt.doc"});
    EXPECT_EQ(window_.Lines(ControlId::Memo3), Joined(shown_, kInstructions));
    EXPECT_TRUE(window_.IsEnabled(ControlId::Button12));
}

// The first click deleted "Thlst.txt", so the second has nothing to copy. It must leave the good
// copy and its time alone, and Memo3 must hold the instructions once, not twice.
TEST_F(WordReportTest, ASecondRunFindsNoReportAndDisablesItself) {
    window_.Click(ControlId::Button12);
    window_.Click(ControlId::Button12);

    EXPECT_EQ(window_.Informations(), kNoReportBoxes);
    EXPECT_FALSE(window_.IsEnabled(ControlId::Button12));
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt.doc"), report_);
    EXPECT_EQ(ModificationTime("Vemra.txt.doc"), kReportTime);
    EXPECT_EQ(window_.Lines(ControlId::Memo3), Joined(shown_, kInstructions));
}

// The earlier copy is filled with one repeated letter, so a run that appended to it or left part
// of it standing would fail the comparison of the whole file.
TEST_F(WordReportTest, ReplacesAnEarlierCopy) {
    folder_.WriteBytes("Vemra.txt.doc", std::string(10000, 'x'));
    window_.Click(ControlId::Button12);
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt.doc"), report_);
    EXPECT_EQ(ModificationTime("Vemra.txt.doc"), kReportTime);
}

// Reachable when Button12 is still enabled from an earlier report and a new
// computation wrote a listing: the copy holds the listing as it is.
TEST_F(WordReportTest, CopiesAListingThatWasNeverTurnedIntoAReport) {
    // Replaces the report that SetUp wrote and with it the set time, so this test compares
    // contents only.
    folder_.WriteBytes("Thlst.txt", TestExampleFixture("Thlst.txt"));
    window_.Click(ControlId::Button12);
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt.doc"), TestExampleFixture("Thlst.txt"));
    EXPECT_FALSE(folder_.Contains("Thlst.txt"));
}

// One fault: the call-th call of the given kind fails with the errno value in error. Calls are
// counted from one and separately for each kind, so Open 2 is the second Open whatever comes
// between. The message is the one the error box must show.
struct WordFaultCase {
    const char* name;
    FileCall kind;
    int call;
    int error;
    const char* message;
};

class WordReportFaultTest : public WordReportTest,
                            public ::testing::WithParamInterface<WordFaultCase> {
  protected:
    // The base SetUp plants the report, then an earlier copy is added, so that a failed run has
    // something it could damage.
    void SetUp() override {
        WordReportTest::SetUp();
        folder_.WriteBytes("Vemra.txt.doc", earlier_);
    }
    const std::string earlier_ = "an earlier copy\r\n";
};

// A copy that fails changes nothing: the earlier copy, the report, the pane
// and the button stay as they were. The calls of the copy: Open 1 the
// report, Open 2 the check that "Vemra.txt.doc" may be written, Open 3 the
// temporary file, then its Write and Rename.
TEST_P(WordReportFaultTest, LeavesEverythingAsItWas) {
    // Created after SetUp, so preparing the files does not use up any of the counted calls.
    // Registering again makes Button12 run on the faulty file system, while the checks below read
    // the real folder.
    FaultyFileSystem faulty(files_);
    faulty.FailCall(GetParam().kind, GetParam().call, GetParam().error);
    RegisterReportCommands(window_.Commands(), window_, faulty, "CP1251");
    // The answer is laid down before the click, because the box is raised and answered while the
    // click is running.
    window_.AnswerErrorBox(ErrorBoxAnswer::Ok);
    window_.Click(ControlId::Button12);

    EXPECT_EQ(window_.Boxes(), std::vector<BoxRecord>{test::ErrorBox(GetParam().message)});
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt.doc"), earlier_);
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), report_);
    // When Write or Rename fails, the temporary file has already been opened by Open 3. The exact
    // list of names proves that it is cleaned up again.
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Thlst.txt", "Vemra.txt.doc"}));
    EXPECT_EQ(window_.Lines(ControlId::Memo3), shown_);
    EXPECT_TRUE(window_.IsEnabled(ControlId::Button12));
}

// A failing Open 2 and a failing Rename give the same message, since for the user both mean that
// the copy could not be created. Only a failing Write speaks of writing.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordReportFaultTest,
    ::testing::Values(WordFaultCase{"CopyHeldOpenByWord", FileCall::Open, 2, EACCES,
                                    "Unable to create file \"Vemra.txt.doc\""},
                      WordFaultCase{"DiskFull", FileCall::Write, 1, ENOSPC,
                                    "Unable to write to file \"Vemra.txt.doc\""},
                      WordFaultCase{"CopyCannotReplaceTheEarlierOne", FileCall::Rename, 1, EBUSY,
                                    "Unable to create file \"Vemra.txt.doc\""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Deleting comes after copying and before the pane is changed. So when Remove fails, the finished
// copy stays beside the report, and the instructions are not added.
TEST_F(WordReportTest, AReportThatCannotBeDeletedStaysAndThePaneIsUnchanged) {
    FaultyFileSystem faulty(files_);
    faulty.FailCall(FileCall::Remove, 1, EACCES);
    RegisterReportCommands(window_.Commands(), window_, faulty, "CP1251");
    window_.AnswerErrorBox(ErrorBoxAnswer::Ok);
    window_.Click(ControlId::Button12);

    EXPECT_EQ(window_.Boxes(), std::vector<BoxRecord>{test::ErrorBox("Access denied")});
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt.doc"), report_);
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), report_);
    EXPECT_EQ(window_.Lines(ControlId::Memo3), shown_);
}

// The whole road through the window's buttons: project data, printable
// report, word-processor copy.
TEST(WordReportRoadTest, TheTestExampleEndsInVemraTxtDoc) {
    test::TemporaryFolder folder;
    LocalFileSystem files(folder.Path());
    RecordingWindow window;
    RegisterReportCommands(window.Commands(), window, files, "CP1251");
    folder.WriteBytes("Thlst.txt", TestExampleFixture("Thlst.txt"));
    window.SetEnabled(ControlId::Button9, true);
    window.SetEnabled(ControlId::Button6, true);

    window.Click(ControlId::Button9);
    // Changing Edit13 is enough for Button11 to go back to the Listing layout. Edit9 and Edit11
    // keep their samples, hence the two boxes expected below.
    window.Type(ControlId::Edit13, "А.А. Петров");
    window.Click(ControlId::Button11);
    // Turns the listing in "Thlst.txt" into the printable report that Button12 then copies, so
    // these two clicks cannot change places. Button6 was enabled above and ends disabled.
    window.Click(ControlId::Button6);
    window.Click(ControlId::Button12);

    EXPECT_EQ(window.Informations(),
              (std::vector<std::string>{
                  "Для авторизации необходимо заполнить обязательные поля: Подрядчик",
                  "Для авторизации необходимо заполнить обязательные поля: Прибор"}));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Vemra.txt.doc"});
    EXPECT_EQ(folder.ReadBytes("Vemra.txt.doc"), ExpectedReport("TestExampleReport.cp1251.txt"));
    EXPECT_EQ(
        window.Lines(ControlId::Memo3),
        Joined(CrLfLines(ExpectedReport("TestExampleReport.cp1251.shown.txt")), kInstructions));
    EXPECT_EQ(window.CurrentRightLayout(), RightLayout::Listing);
    EXPECT_FALSE(window.IsEnabled(ControlId::Button6));
    EXPECT_TRUE(window.IsEnabled(ControlId::Button12));
}

}  // namespace
}  // namespace vemra
