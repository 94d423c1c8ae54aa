// The exit status of vemra-cli and what a refused or abandoned command
// leaves behind, through the program as a script runs it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliProgramTest.h"

namespace vemra::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StartsWith;

// Runs the console program in a temporary folder and checks its exit status, its error output and
// the files it leaves. A test first fills folder_ through the helpers, then calls Run, which
// yields status, out and err, and last reads the folder again; what must stay unchanged is either
// captured before Run or compared with a fixture. Two tables, StatusCase and RefusalCase, drive
// the parameterised tests, and a third suite repeats one scenario per code page. Commands are
// often chained so that the second one would leave a visible trace if the first failed to stop the
// call.
const std::string kNotRunAfterCompute =
    "vemra-cli: команда compute не выполнена до конца; следующие команды не выполнялись";

// The test example's catalog without the closing control point pp5555.
std::string CatalogWithoutPp5555() {
    // The first line is a literal and is not derived from the loop, so it does not follow a change
    // in the fixture. Fixture lines that match none of the prefixes below are dropped, and each
    // kept line gets its CR LF back.
    std::string catalog = "6\r\n";
    for (const std::string& line : CrLfLines(TestExampleFixture("Obcat.input.txt"))) {
        if (line.starts_with("pp") && !line.starts_with("pp5555")) {
            catalog += line + "\r\n";
        } else if (line.starts_with("Helen") || line.starts_with("Baza")) {
            catalog += line + "\r\n";
        }
    }
    return catalog;
}

// The test example's sheet with a letter in the first measured angle.
std::string MalformedSheet() {
    std::string sheet = TestExampleFixture("Thdat.input.txt");
    // Both strings are 8 characters long, so nothing after the angle shifts and the letter is the
    // only difference. If the fixture no longer held "56 25 48", find would return npos and
    // replace would throw std::out_of_range, so the test fails instead of running on a well-formed
    // sheet.
    sheet.replace(sheet.find("56 25 48"), 8, "56 2x 48");
    return sheet;
}

// The state of the temporary folder before the program starts; Prepare turns each value into
// files.
enum class Folder { Empty, TestExample, OnlySheet, CatalogWithoutClosingPoint, MalformedSheet };

struct StatusCase {
    // Becomes part of the test's name through the generator at the end of the table, so it must be
    // unique there and hold only characters googletest accepts in a name, with no blanks or
    // hyphens.
    const char* name;
    Folder folder;
    std::vector<std::string> arguments;
    int status;
    std::vector<std::string> errLines;  // every line; for a usage error the first
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StatusCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const StatusCase& row, std::ostream* out) {
    *out << row.name;
}

// CliProgramTest supplies folder_ and Run, and WithParamInterface adds GetParam, so the same base
// also serves the plain TEST_F tests below.
class ExitStatus : public CliProgramTest, public ::testing::WithParamInterface<StatusCase> {
  protected:
    // A Folder value without a case here would leave the folder empty, just as Empty does.
    void Prepare(Folder folder) const {
        switch (folder) {
            case Folder::Empty:
                break;
            case Folder::TestExample:
                WriteTestExample();
                break;
            case Folder::OnlySheet:
                folder_.WriteBytes("Thdat.txt", TestExampleFixture("Thdat.input.txt"));
                break;
            case Folder::CatalogWithoutClosingPoint:
                // The complete example goes first and the damaged file replaces its good
                // counterpart afterwards; in the opposite order the example would put the good
                // file back. The MalformedSheet case depends on the same order.
                WriteTestExample();
                folder_.WriteBytes("Obcat.txt", CatalogWithoutPp5555());
                break;
            case Folder::MalformedSheet:
                WriteTestExample();
                folder_.WriteBytes("Thdat.txt", MalformedSheet());
                break;
        }
    }
};

TEST_P(ExitStatus, OfTheWorstCommand) {
    const StatusCase& row = GetParam();
    Prepare(row.folder);

    const ProgramResult result = Run(row.arguments);

    EXPECT_EQ(result.status, row.status);
    // A usage error prints the usage text after its message, so only the first line and the usage
    // heading are compared. The added "\n" makes the whole first line match, not just a beginning
    // of it. A row with status 64 needs at least one entry in errLines, because front() on an
    // empty vector is undefined.
    if (row.status == 64) {
        EXPECT_THAT(result.err, StartsWith(row.errLines.front() + "\n"));
        EXPECT_THAT(result.err, testing::HasSubstr("Использование: vemra-cli"));
    } else {
        // The full list is compared, so an extra message fails the row, and an empty errLines
        // demands that nothing was written to the error output.
        EXPECT_THAT(OutputLines(result.err), ElementsAreArray(row.errLines));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExitStatus,
    ::testing::Values(
        StatusCase{"Success", Folder::TestExample, {"compute"}, 0, {}},
        // Notices: the command goes on, the status stays 0.
        StatusCase{"NoticeOfTheTestExample",
                   Folder::Empty,
                   {"--yes", "test-example"},
                   0,
                   {"TEST: Создать тестовый пример в файлах Obcat.txt и Thdat.txt ? — да (--yes)",
                    "В каталоге созданы тестовые файлы Obcat.txt и Thdat.txt"}},
        StatusCase{"NoticeOfANewCatalog",
                   Folder::Empty,
                   {"add-point", "A1", "1", "2", "3"},
                   0,
                   {"В каталоге нет файла Obcat.txt, будет создан новый"}},
        // f(abs) 0.034 in the angular and 0.031 in the correction pass.
        StatusCase{"LinesOutOfTolerance",
                   Folder::TestExample,
                   {"compute", "--fabs", "0.02"},
                   1,
                   {"Линии не в допуске !!!", "Линии не в допуске !!!"}},
        // fb -24.2" against 8" x Sqrt(9) = 24": out of tolerance in all three passes.
        StatusCase{"AnglesOutOfTolerance",
                   Folder::TestExample,
                   {"compute", "--mb", "8"},
                   1,
                   {"Углы не в допуске !!!", "Углы не в допуске !!!", "Углы не в допуске !!!"}},
        // The tolerance verdict does not stop the next command.
        StatusCase{"VerdictThenImport",
                   Folder::TestExample,
                   {"compute", "--fabs=0.02", "import-points"},
                   1,
                   {"Линии не в допуске !!!", "Линии не в допуске !!!"}},
        // The normalisation of the catalog refuses, then the computation.
        StatusCase{"MissingCatalog",
                   Folder::OnlySheet,
                   {"compute"},
                   2,
                   {"В каталоге нет файла Obcat.txt", "В каталоге нет файла Obcat.txt"}},
        StatusCase{"ControlPointNotInCatalog",
                   Folder::CatalogWithoutClosingPoint,
                   {"compute", "import-points"},
                   2,
                   {"Пункт с именем :\"pp5555\" в каталоге не найден !!!", kNotRunAfterCompute}},
        StatusCase{
            "MalformedSheet", Folder::MalformedSheet, {"compute"}, 3, {"Ошибка: Invalid input."}},
        // A number is written with a point and without a thousands
        // separator: anything else is a fault of the command line.
        StatusCase{"NumberWithComma",
                   Folder::TestExample,
                   {"compute", "--fabs", "0,05"},
                   64,
                   {"vemra-cli: значение параметра --fabs должно быть положительным числом с "
                    "точкой: «0,05»"}},
        StatusCase{"NumberWithBlank",
                   Folder::TestExample,
                   {"compute", "--frel", "3 000"},
                   64,
                   {"vemra-cli: значение параметра --frel должно быть положительным числом с "
                    "точкой: «3 000»"}},
        StatusCase{"ToleranceNotANumber",
                   Folder::Empty,
                   {"import-raw", "job.gsi", "--tolerance-2c", "nan"},
                   64,
                   {"vemra-cli: значение параметра --tolerance-2c должно быть положительным "
                    "числом с точкой: «nan»"}},
        StatusCase{"OptionBeforeTheFile",
                   Folder::Empty,
                   {"import-raw", "--force", "job.gsi"},
                   2,
                   {"Нет файла job.gsi"}},
        StatusCase{"UnknownCommand",
                   Folder::TestExample,
                   {"compute", "frobnicate"},
                   64,
                   {"vemra-cli: неизвестная команда «frobnicate»"}},
        StatusCase{"MissingArgument",
                   Folder::Empty,
                   {"add-point", "A1", "1", "2"},
                   64,
                   {"vemra-cli: команде add-point нужны аргументы: ИМЯ X Y H"}},
        StatusCase{"BadOption",
                   Folder::Empty,
                   {"--verbose", "show-catalog"},
                   64,
                   {"vemra-cli: неизвестный параметр «--verbose»"}},
        StatusCase{"NoCommand", Folder::Empty, {"--yes"}, 64, {"vemra-cli: не задана команда"}},
        StatusCase{"UnknownCodePage",
                   Folder::Empty,
                   {"--code-page", "KOI9", "show-catalog"},
                   64,
                   {"vemra-cli: неизвестная кодировка «KOI9»"}},
        StatusCase{"MissingFolder",
                   Folder::Empty,
                   {"-C", "no-such-folder", "show-catalog"},
                   64,
                   {"vemra-cli: нет каталога «no-such-folder»"}}),
    [](const ::testing::TestParamInfo<StatusCase>& row) { return row.param.name; });

// A usage error is found before anything runs.
TEST_F(CliProgramTest, UsageErrorRunsNothing) {
    // The unknown word stands last, after a command that would create two files, so an empty
    // folder shows that the whole line is checked before the first command starts. --yes matters:
    // without a terminal the question would be answered No, and the folder would stay empty even
    // if test-example had run.
    const ProgramResult result = Run({"--yes", "test-example", "frobnicate"});

    EXPECT_EQ(result.status, 64);
    EXPECT_TRUE(folder_.Names().empty());
}

// The sheet normalisation of the computation fails on the letter: the sheet
// is left byte for byte, and the command after it does not run.
TEST_F(CliProgramTest, MalformedSheetIsLeftAsItWasAndNothingAfterRuns) {
    WriteTestExample();
    folder_.WriteBytes("Thdat.txt", MalformedSheet());

    // delete-point is the marker here: had it run, pp1111 would be missing from the catalog
    // compared below.
    const ProgramResult result = Run({"compute", "delete-point", "pp1111"});

    EXPECT_EQ(result.status, 3);
    // The second line appears because a command follows compute; the MalformedSheet row above,
    // with compute alone, expects just the first.
    EXPECT_THAT(OutputLines(result.err),
                ElementsAre("Ошибка: Invalid input.", kNotRunAfterCompute));
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), MalformedSheet());
    // The catalog was normalised by the computation before the sheet failed,
    // and pp1111 was not deleted.
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), TestExampleFixture("Obcat.normalised.txt"));
    // The computation stops before it writes its listing.
    EXPECT_FALSE(folder_.Contains("Thlst.txt"));
}

// Refusals: the box ends the command, the files stay, the next command of
// the call does not run.
struct RefusalCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> errLines;
};

void PrintTo(const RefusalCase& row, std::ostream* out) {
    *out << row.name;
}

class Refusal : public CliProgramTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, EndsTheCallWithStatusTwo) {
    WriteComputedTestExample();
    // The names reveal a file that was added or removed, such as the copy word-report would make;
    // the bytes are compared for the catalog and the listing only.
    const std::vector<std::string> before = folder_.Names();
    const std::string catalog = folder_.ReadBytes("Obcat.txt");
    const std::string listing = folder_.ReadBytes("Thlst.txt");

    const ProgramResult result = Run(GetParam().arguments);

    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(OutputLines(result.err), ElementsAreArray(GetParam().errLines));
    EXPECT_EQ(folder_.Names(), before);
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), catalog);
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), listing);
}

// In DuplicateName the trailing delete-point would change the catalog if it ran. EmptyField passes
// a blank as the name: the argument is present, so this is a refusal with status 2 and not a usage
// error with 64.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    ::testing::Values(
        RefusalCase{"DuplicateName",
                    {"add-point", "pp1111", "1", "2", "3", "delete-point", "pp2222"},
                    {"В файле Obcat.txt уже есть точка с именем: pp1111",
                     "vemra-cli: команда add-point не выполнена до конца; следующие команды не "
                     "выполнялись"}},
        RefusalCase{"EmptyField",
                    {"add-point", " ", "1", "2", "3"},
                    {"Чтобы добавить точку, необходимо ввести данные в поля Имя X Y Z"}},
        // The verified-by field keeps its sample text.
        RefusalCase{"ReportNotAuthorised",
                    {"report", "--computed-by", "А.А. Петров", "word-report"},
                    {"Необходимо авторизовать проект",
                     "vemra-cli: команда report не выполнена до конца; следующие команды не "
                     "выполнялись"}}),
    [](const ::testing::TestParamInfo<RefusalCase>& row) { return row.param.name; });

// The window disables the report button once the report is made and the
// word-processor button until it is; the console looks at "Thlst.txt"
// instead, whatever the code page the report was written in.
constexpr const char* kReportAlreadyMade =
    "В файле  Thlst.txt уже записан отчет для печати, а не ведомость вычислений. Необходимо "
    "выполнить \"ВЫЧИСЛИТЬ в файл Vemra.txt\"";
// Compared character for character, including the two blanks before the file name.
constexpr const char* kReportNotYetMade =
    "В файле  Thlst.txt ведомость вычислений, отчет для печати еще не сформирован. Необходимо "
    "выполнить \"Сформировать отчет для печати в файл  Thlst.txt\"";

// Every file of the folder with its bytes.
std::vector<std::pair<std::string, std::string>> Snapshot(const TemporaryFolder& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : folder.Names()) {
        // Pairs follow the order of Names(), so two snapshots are equal only if names, order and
        // bytes all agree.
        files.emplace_back(name, folder.ReadBytes(name));
    }
    return files;
}

// A catalog record that cannot be read is a refusal naming the file and the
// line, as a sheet's is, by the normalisation and by the system alike: exit
// status 2, and every file as it was.
struct CatalogRecordCase {
    const char* name;
    std::string record;
    std::string reason;
};

void PrintTo(const CatalogRecordCase& row, std::ostream* out) {
    *out << row.name;
}

class UnreadableCatalogRecord : public CliProgramTest,
                                public ::testing::WithParamInterface<CatalogRecordCase> {};

TEST_P(UnreadableCatalogRecord, IsRefusedNamingTheFileAndTheLine) {
    // The test example's catalog (a header and seven records) and its sheet
    // as a system of one traverse.
    folder_.WriteBytes("Obcat.txt",
                       TestExampleFixture("Obcat.input.txt") + GetParam().record + "\r\n");
    folder_.WriteBytes("hod.txt", TestExampleFixture("Thdat.input.txt"));
    folder_.WriteBytes("Thsys.txt", "hod.txt\r\n");
    const auto before = Snapshot(folder_);
    const std::string refusal = "Файл Obcat.txt, строка 9: " + GetParam().reason;

    const ProgramResult normalised = Run({"normalize-catalog"});
    EXPECT_EQ(normalised.status, 2);
    EXPECT_THAT(OutputLines(normalised.err), ElementsAre(refusal));
    EXPECT_EQ(Snapshot(folder_), before);

    for (const char* command : {"system", "system-adjust"}) {
        const ProgramResult system = Run({command});
        EXPECT_EQ(system.status, 2) << command;
        EXPECT_THAT(OutputLines(system.err), ElementsAre("Система ходов: " + refusal)) << command;
        EXPECT_EQ(Snapshot(folder_), before) << command;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableCatalogRecord,
    ::testing::Values(
        CatalogRecordCase{"NotANumber", "pp9999 nan 2254100.000 100.000",
                          "\"nan\" - не число (запись каталога: имя, X, Y, H)"},
        CatalogRecordCase{"BeyondTheLargestNumber", "pp9999 1e400 2254100.000 100.000",
                          "\"1e400\" - не число (запись каталога: имя, X, Y, H)"},
        CatalogRecordCase{"LetterAfterTheDigits", "pp9999 607558.553x 2254100.000 100.000",
                          "\"607558.553x\" - не число (запись каталога: имя, X, Y, H)"},
        CatalogRecordCase{"MissingHeight", "pp9999 607558.553 2254100.000",
                          "\"pp9999\" - не число (запись каталога: имя, X, Y, H)"}),
    [](const ::testing::TestParamInfo<CatalogRecordCase>& row) { return row.param.name; });

// The parameter is the value handed to --code-page.
class ReportOrder : public CliProgramTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReportOrder, ReportOfAReportIsRefusedAndChangesNothing) {
    WriteComputedTestExample();
    // Turns the listing into a printable report. The snapshot is taken after this step, so it is
    // the finished report that the second call must leave alone.
    ASSERT_EQ(Run({"--code-page", GetParam(), "report", "--verified-by", "А.Б. Иванов"}).status, 0);
    const auto before = Snapshot(folder_);

    const ProgramResult result =
        Run({"--code-page", GetParam(), "report", "--verified-by", "А.Б. Иванов", "word-report"});

    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(OutputLines(result.err),
                ElementsAre(kReportAlreadyMade,
                            "vemra-cli: команда report не выполнена до конца; следующие команды "
                            "не выполнялись"));
    EXPECT_EQ(Snapshot(folder_), before);

    // The copy for the word processor is made from that report.
    const std::string report = folder_.ReadBytes("Thlst.txt");
    // Run without --code-page, yet the copy must equal the report byte for byte in each code page
    // of the suite.
    EXPECT_EQ(Run({"word-report"}).status, 0);
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt.doc"), report);
}

// No name generator is given, so googletest numbers the cases; "UTF-8" could not serve as a test
// name because of its hyphen.
INSTANTIATE_TEST_SUITE_P(CodePages, ReportOrder, ::testing::Values("1251", "UTF-8", "CP866"));

TEST_F(CliProgramTest, WordReportOfAListingIsRefusedAndChangesNothing) {
    WriteComputedTestExample();
    const auto before = Snapshot(folder_);

    // Thlst.txt still holds the listing here, because no report command has run.
    const ProgramResult result = Run({"word-report"});

    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(OutputLines(result.err), ElementsAre(kReportNotYetMade));
    EXPECT_EQ(Snapshot(folder_), before);
}

TEST_F(CliProgramTest, VersionPrintsTheNameAndVersionAndRunsNothing) {
    const ProgramResult result = Run({"--version", "test-example"});

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "vemra-cli (Vemra_r) 5.2\n");
    // This check carries the proof that test-example did not run: without --yes it would create
    // nothing either, but its question would appear in the error output.
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(CliProgramTest, WordReportWithoutListingIsRefused) {
    const ProgramResult result = Run({"word-report"});

    EXPECT_EQ(result.status, 2);
    // The folder is empty, so the listing itself is missing. The blanks inside and at the end of
    // the first message are part of the expected text.
    EXPECT_THAT(OutputLines(result.err),
                ElementsAre("В каталоге нет файла  Thlst.txt.lst ",
                            "Необходимо выполнить \"ВЫЧИСЛИТЬ в файл Thlst.txt\" и "
                            "\"Сформировать отчет для печати в файл Lombrit.lst\""));
}

// Notices: the command goes on to its end, the status stays 0.
TEST_F(CliProgramTest, NewCatalogIsANotice) {
    // "-200.25" begins with a minus sign and must still be taken as a coordinate, not as an
    // option.
    const ProgramResult result = Run({"add-point", "A1", "100.5", "-200.25", "10"});

    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(OutputLines(result.err),
                ElementsAre("В каталоге нет файла Obcat.txt, будет создан новый"));
    EXPECT_THAT(folder_.ReadBytes("Obcat.txt"), testing::HasSubstr("A1"));
}

TEST_F(CliProgramTest, DeletingAnAbsentNameIsANotice) {
    WriteTestExample();

    // show-sheet follows to show that the call goes on: no line about commands not run is
    // expected.
    const ProgramResult result = Run({"delete-point", "pp9999", "show-sheet"});

    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(OutputLines(result.err),
                ElementsAre("В файле Obcat.txt нет точки с именем pp9999"));
    // The catalog ends up normalised even though no point was removed.
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), TestExampleFixture("Obcat.normalised.txt"));
}

}  // namespace
}  // namespace vemra::test
