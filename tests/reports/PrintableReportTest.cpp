#include <gtest/gtest.h>

#include <cerrno>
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

constexpr std::string_view kNotAuthorised = "Необходимо авторизовать проект";
constexpr std::string_view kNoListing = "В каталоге нет файла  Thlst.txt ";
constexpr std::string_view kComputeFirst = "Необходимо выполнить \"ВЫЧИСЛИТЬ в файл Vemra.txt\"";

// "ВЕДОМОСТЬ", "Объект: ", "Вычислил" in Windows-1251.
constexpr std::string_view kStatement1251 = "\xC2\xC5\xC4\xCE\xCC\xCE\xD1\xD2\xDC";
constexpr std::string_view kObject1251 = "\xCE\xE1\xFA\xE5\xEA\xF2: ";
constexpr std::string_view kComputedBy1251 = "\xC2\xFB\xF7\xE8\xF1\xEB\xE8\xEB";

// The test example computed, the project data uncovered and the verified-by
// field filled in (the other fields keep their sample texts, which the
// report takes as they are).
class PrintableReportTest : public ReportCommandTest {
  protected:
    void SetUp() override {
        folder_.WriteBytes("Thlst.txt", TestExampleFixture("Thlst.txt"));
        AfterComputation();
        window_.Click(ControlId::Button9);
        window_.Type(ControlId::Edit13, "А.А. Петров");
    }

    // The window and the folder as a refused command leaves them.
    void ExpectNothingDone(const std::vector<std::string>& memo3) {
        EXPECT_EQ(window_.CurrentRightLayout(), RightLayout::ProjectData);
        EXPECT_TRUE(window_.IsEnabled(ControlId::Button6));
        EXPECT_FALSE(window_.IsEnabled(ControlId::Button12));
        EXPECT_EQ(window_.Lines(ControlId::Memo3), memo3);
    }
};

struct CodePageCase {
    const char* name;
    const char* codePage;
    const char* expectedFile;   // the report file
    const char* expectedShown;  // what Memo3 shows, in UTF-8
};

class TestExampleReportTest : public PrintableReportTest,
                              public ::testing::WithParamInterface<CodePageCase> {};

TEST_P(TestExampleReportTest, ReplacesTheListingByTheReport) {
    UseCodePage(GetParam().codePage);
    window_.Click(ControlId::Button6);

    EXPECT_TRUE(window_.Boxes().empty());
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), ExpectedReport(GetParam().expectedFile));
    EXPECT_EQ(window_.Lines(ControlId::Memo3), CrLfLines(ExpectedReport(GetParam().expectedShown)));
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"Thlst.txt"});  // the scratch file is gone
    EXPECT_FALSE(window_.IsEnabled(ControlId::Button6));
    EXPECT_TRUE(window_.IsEnabled(ControlId::Button12));
    EXPECT_EQ(window_.CurrentRightLayout(), RightLayout::Listing);
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, TestExampleReportTest,
    ::testing::Values(CodePageCase{"Windows1251", "CP1251", "TestExampleReport.cp1251.txt",
                                   "TestExampleReport.cp1251.shown.txt"},
                      CodePageCase{"Windows1251ByNumber", "1251", "TestExampleReport.cp1251.txt",
                                   "TestExampleReport.cp1251.shown.txt"},
                      CodePageCase{"Utf8", "UTF-8", "TestExampleReport.utf8.txt",
                                   "TestExampleReport.utf8.txt"},
                      CodePageCase{"Utf8ByNumber", "65001", "TestExampleReport.utf8.txt",
                                   "TestExampleReport.utf8.txt"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PrintableReportTest, StartsWithTheTitleAndGoesOnWithTheAdjustmentSection) {
    window_.Click(ControlId::Button6);
    const std::vector<std::string> report = CrLfLines(folder_.ReadBytes("Thlst.txt"));
    ASSERT_GE(report.size(), 9u);
    EXPECT_EQ(report[0], std::string(47, ' ') + std::string(kStatement1251));
    EXPECT_EQ(report[8], std::string(107, '-'));
    // Then the column header, as Memo3 shows it.
    EXPECT_EQ(window_.Lines(ControlId::Memo3).at(9),
              CrLfLines(TestExampleFixture("Thlst.txt"))[78]);
}

// One line of the report for a project-data text: as Memo3 shows it, and
// its bytes in the Windows-1251 file. Lines count from 1; negative ones
// from the end (-1 the last).
struct ProjectTextCase {
    const char* name;
    ControlId edit;
    std::string typed;
    int line;
    std::string shown;
    std::string written;
};

class ProjectTextTest : public PrintableReportTest,
                        public ::testing::WithParamInterface<ProjectTextCase> {};

TEST_P(ProjectTextTest, IsWrittenAsItStandsInTheCodePage) {
    window_.Type(GetParam().edit, GetParam().typed);
    window_.Click(ControlId::Button6);
    ASSERT_TRUE(window_.Boxes().empty());

    const std::vector<std::string> shown = window_.Lines(ControlId::Memo3);
    const std::vector<std::string> written = CrLfLines(folder_.ReadBytes("Thlst.txt"));
    ASSERT_EQ(shown.size(), 49u);
    ASSERT_EQ(written.size(), 49u);
    const std::size_t index = GetParam().line > 0 ? GetParam().line - 1 : 49 + GetParam().line;
    EXPECT_EQ(shown[index], GetParam().shown);
    EXPECT_EQ(written[index], GetParam().written);
}

std::string Repeated(std::string_view text, int count) {
    std::string repeated;
    for (int i = 0; i < count; ++i) {
        repeated += text;
    }
    return repeated;
}

const std::string kObjectField = std::string(14, ' ') + "Объект: ";
const std::string kObjectField1251 = std::string(14, ' ') + std::string(kObject1251);
const std::string kComputedByField = std::string(32, ' ') + "Вычислил";
const std::string kComputedByField1251 = std::string(32, ' ') + std::string(kComputedBy1251);

INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectTextTest,
    ::testing::Values(
        ProjectTextCase{"EmptyObject", ControlId::Edit6, "", 4, kObjectField, kObjectField1251},
        ProjectTextCase{"ObjectWithBlanksAround", ControlId::Edit6, "  Дом  ", 4,
                        kObjectField + "  Дом  ", kObjectField1251 + "  \xC4\xEE\xEC  "},
        ProjectTextCase{"LettersWindows1251Lacks", ControlId::Edit7, "ул. Łódź", 5,
                        "Расположение объекта: ул. ??d?",
                        "\xD0\xE0\xF1\xEF\xEE\xEB\xEE\xE6\xE5\xED\xE8\xE5 "
                        "\xEE\xE1\xFA\xE5\xEA\xF2\xE0: \xF3\xEB. ??d?"},
        ProjectTextCase{"ComputedByOf49Letters", ControlId::Edit12, Repeated("Ж", 49), -3,
                        kComputedByField + " " + Repeated("Ж", 49),
                        kComputedByField1251 + " " + Repeated("\xC6", 49)},
        ProjectTextCase{"ComputedByOf50LettersHasNoBlankInFront", ControlId::Edit12,
                        Repeated("Ж", 50), -3, kComputedByField + Repeated("Ж", 50),
                        kComputedByField1251 + Repeated("\xC6", 50)},
        ProjectTextCase{"ComputedByOf51LettersIsWrittenWhole", ControlId::Edit12, Repeated("Ж", 51),
                        -3, kComputedByField + Repeated("Ж", 51),
                        kComputedByField1251 + Repeated("\xC6", 51)},
        ProjectTextCase{"VerifiedByKeepsItsBlanks", ControlId::Edit13, " А.А. Петров ", -1,
                        std::string(32, ' ') + "Проверил" + std::string(37, ' ') + " А.А. Петров ",
                        std::string(32, ' ') + "\xCF\xF0\xEE\xE2\xE5\xF0\xE8\xEB" +
                            std::string(37, ' ') + " \xC0.\xC0. \xCF\xE5\xF2\xF0\xEE\xE2 "}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(PrintableReportTest, IsRefusedWhileEdit13HoldsItsSampleText) {
    for (const char* sample : {"И.И. Примеров", "  И.И. Примеров\t"}) {
        window_.Type(ControlId::Edit13, sample);
        const std::vector<std::string> memo3 = window_.Lines(ControlId::Memo3);
        window_.ClearLog();
        window_.Click(ControlId::Button6);
        EXPECT_EQ(window_.Informations(), std::vector<std::string>{std::string(kNotAuthorised)});
        EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), TestExampleFixture("Thlst.txt"));
        EXPECT_EQ(folder_.Names(), std::vector<std::string>{"Thlst.txt"});
        ExpectNothingDone(memo3);
    }
}

TEST_F(PrintableReportTest, IsRefusedWithoutAListing) {
    std::filesystem::remove(folder_.Path() / "Thlst.txt");
    const std::vector<std::string> memo3 = window_.Lines(ControlId::Memo3);
    window_.Click(ControlId::Button6);
    EXPECT_EQ(window_.Informations(),
              (std::vector<std::string>{std::string(kNoListing), std::string(kComputeFirst)}));
    EXPECT_TRUE(folder_.Names().empty());
    ExpectNothingDone(memo3);

    // The authorisation is checked first.
    window_.ClearLog();
    window_.Type(ControlId::Edit13, "И.И. Примеров");
    window_.Click(ControlId::Button6);
    EXPECT_EQ(window_.Informations(), std::vector<std::string>{std::string(kNotAuthorised)});
}

// A listing with no adjustment-section title line (a computation that
// stopped before its adjustment pass, or a report already) gives the title
// block and the footer with no listing lines.
TEST_F(PrintableReportTest, AListingWithoutTheAdjustmentSectionGivesTitleBlockAndFooterOnly) {
    const std::vector<std::string> full = CrLfLines(ExpectedReport("TestExampleReport.cp1251.txt"));
    std::string expected;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (i < 8 || i >= full.size() - 6) {
            expected += full[i] + "\r\n";
        }
    }
    const std::string listing = TestExampleFixture("Thlst.txt");
    const std::string title =
        "  уравнивание приращений координат, вычисление координат точек теодолитного хода";
    const std::size_t titleAt = listing.find(title);
    ASSERT_NE(titleAt, std::string::npos);

    const std::string listings[] = {
        listing.substr(0, titleAt),                                  // ends before the title
        listing.substr(0, titleAt) + " " + listing.substr(titleAt),  // the title moved right
        "",
    };
    for (const std::string& withoutTitle : listings) {
        folder_.WriteBytes("Thlst.txt", withoutTitle);
        window_.SetEnabled(ControlId::Button6, true);
        window_.Click(ControlId::Button6);
        EXPECT_TRUE(window_.Boxes().empty());
        EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), expected);
    }
}

// Where a failure is made: the `occurrence`-th call of `kind` naming a file
// whose name begins with `name`, counted only after `after` was first named.
struct FaultPoint {
    FileCall kind;
    std::string name;
    int occurrence;
    std::string after;
};

// The number of that call among all calls of its kind, in the log of a run
// without faults (0 when the run made no such call).
int CallNumber(const std::vector<FaultyFileSystem::Call>& log, const FaultPoint& point) {
    bool counting = point.after.empty();
    int ofKind = 0;
    int matching = 0;
    for (const FaultyFileSystem::Call& call : log) {
        counting = counting || call.name.starts_with(point.after);
        if (call.kind != point.kind) {
            continue;
        }
        ++ofKind;
        if (counting && call.name.starts_with(point.name) && ++matching == point.occurrence) {
            return ofKind;
        }
    }
    return 0;
}

struct CopyFaultCase {
    const char* name;
    FaultPoint point;
    int error;
    int failures;  // calls that fail in a row
    const char* message;
};

class PrintableReportFaultTest : public PrintableReportTest,
                                 public ::testing::WithParamInterface<CopyFaultCase> {};

// Whatever fails in the copy of the report over the listing, "Thlst.txt"
// keeps the listing byte for byte, no temporary file is left, and the
// buttons stay as a computation left them.
TEST_P(PrintableReportFaultTest, LeavesTheListingAndTheButtons) {
    const CopyFaultCase& fault = GetParam();
    int number = 0;
    {
        test::TemporaryFolder dryFolder;
        dryFolder.WriteBytes("Thlst.txt", TestExampleFixture("Thlst.txt"));
        LocalFileSystem dryFiles(dryFolder.Path());
        FaultyFileSystem dryRun(dryFiles);
        RegisterReportCommands(window_.Commands(), window_, dryRun, "CP1251");
        window_.Press(ControlId::Button6);
        number = CallNumber(dryRun.Log(), fault.point);
        ASSERT_GT(number, 0);
        AfterComputation();
        window_.SetRightLayout(RightLayout::ProjectData);
    }

    FaultyFileSystem faulty(files_);
    for (int i = 0; i < fault.failures; ++i) {
        faulty.FailCall(fault.point.kind, number + i, fault.error);
    }
    RegisterReportCommands(window_.Commands(), window_, faulty, "CP1251");
    window_.AnswerErrorBox(ErrorBoxAnswer::Ok);
    window_.Click(ControlId::Button6);

    EXPECT_EQ(window_.Boxes(), std::vector<BoxRecord>{test::ErrorBox(fault.message)});
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), TestExampleFixture("Thlst.txt"));
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Thlst.txt", "Vemra_v.txt"}));
    EXPECT_TRUE(window_.IsEnabled(ControlId::Button6));
    EXPECT_FALSE(window_.IsEnabled(ControlId::Button12));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintableReportFaultTest,
                         ::testing::Values(CopyFaultCase{"ReportCannotBeOpened",
                                                         {FileCall::Open, "Vemra_v.txt", 3, ""},
                                                         EACCES,
                                                         3,
                                                         "Unable to open file \"Vemra_v.txt\""},
                                           CopyFaultCase{"ListingHeldByAnotherProgram",
                                                         {FileCall::Open, "Thlst.txt", 2, ""},
                                                         EACCES,
                                                         1,
                                                         "Unable to create file \"Thlst.txt\""},
                                           CopyFaultCase{"TemporaryFileRefused",
                                                         {FileCall::Open, ".Thlst.txt.", 1, ""},
                                                         EACCES,
                                                         1,
                                                         "Unable to create file \"Thlst.txt\""},
                                           CopyFaultCase{
                                               "ReportUnreadable",
                                               {FileCall::Read, "Vemra_v.txt", 1, ".Thlst.txt."},
                                               EIO,
                                               1,
                                               "Unknown Run-Time error : 005"},
                                           CopyFaultCase{"DiskFull",
                                                         {FileCall::Write, ".Thlst.txt.", 1, ""},
                                                         ENOSPC,
                                                         1,
                                                         "Unable to write to file \"Thlst.txt\""},
                                           CopyFaultCase{"CopyDoesNotReachTheDisk",
                                                         {FileCall::Sync, ".Thlst.txt.", 1, ""},
                                                         EIO,
                                                         1,
                                                         "Unable to write to file \"Thlst.txt\""},
                                           CopyFaultCase{"CopyCannotReplaceTheListing",
                                                         {FileCall::Rename, "Thlst.txt", 1, ""},
                                                         EBUSY,
                                                         1,
                                                         "Unable to create file \"Thlst.txt\""}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The scratch file cannot be deleted: the listing is already replaced by the
// report, with the report's modification time, and the command is abandoned
// before it changes the buttons.
TEST_F(PrintableReportTest, AScratchFileThatCannotBeDeletedStays) {
    FaultyFileSystem faulty(files_);
    faulty.FailCall(FileCall::Remove, 1, EACCES);
    RegisterReportCommands(window_.Commands(), window_, faulty, "CP1251");
    window_.AnswerErrorBox(ErrorBoxAnswer::Ok);
    window_.Click(ControlId::Button6);

    EXPECT_EQ(window_.Boxes(), std::vector<BoxRecord>{test::ErrorBox("Access denied")});
    ASSERT_EQ(faulty.Count(FileCall::Remove), 1);
    const std::string report = ExpectedReport("TestExampleReport.cp1251.txt");
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), report);
    EXPECT_EQ(folder_.ReadBytes("Vemra_v.txt"), report);
    FileStatus listing;
    FileStatus scratch;
    ASSERT_EQ(files_.Stat("Thlst.txt", listing), 0);
    ASSERT_EQ(files_.Stat("Vemra_v.txt", scratch), 0);
    EXPECT_EQ(listing.modified, scratch.modified);
    EXPECT_TRUE(window_.IsEnabled(ControlId::Button6));
    EXPECT_FALSE(window_.IsEnabled(ControlId::Button12));
}

}  // namespace
}  // namespace vemra
