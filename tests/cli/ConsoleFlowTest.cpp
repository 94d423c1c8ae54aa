// Whole flows through the vemra-cli program, as a surveyor runs them from a
// script: the test example, its computation, the import of the new points,
// the printable report and the word-processor copy.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliProgramTest.h"

namespace vemra::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

const std::string kCreateAnsweredYes =
    "TEST: Создать тестовый пример в файлах Obcat.txt и Thdat.txt ? — да (--yes)";
const std::string kCreated = "В каталоге созданы тестовые файлы Obcat.txt и Thdat.txt";
// "ВЕДОМОСТЬ" in Windows-1251, after the 47 blanks of its field of 56.
const std::string kReportStart1251 =
    std::string(47, ' ') + "\xC2\xC5\xC4\xCE\xCC\xCE\xD1\xD2\xDC\r\n";

// The catalog of the test example after the import of its seven new points:
// the control points, normalised, then the new points with H 0.
std::string CatalogWithNewPoints() {
    const std::vector<std::string> normalised =
        CrLfLines(TestExampleFixture("Obcat.normalised.txt"));
    std::string catalog = "     14\r\n";
    for (std::size_t i = 1; i < normalised.size(); ++i) {
        catalog += normalised[i] + "\r\n";
    }
    for (const char* record :
         {"      T1 593669.632 2325068.457     0.000", "      T2 593602.971 2325085.390     0.000",
          "      T3 593532.064 2325076.923     0.000", "      T4 593432.571 2325036.705     0.000",
          "      T5 593374.361 2325038.829     0.000", "      T6 593336.256 2325066.352     0.000",
          "      T7 593288.636 2325148.902     0.000"}) {
        catalog += std::string(record) + "\r\n";
    }
    return catalog;
}

class ConsoleFlow : public CliProgramTest {};

TEST_F(ConsoleFlow, TestExampleToWordReportStepByStep) {
    const ProgramResult example = Run({"--yes", "test-example"});
    EXPECT_EQ(example.status, 0);
    EXPECT_THAT(OutputLines(example.err), ElementsAre(kCreateAnsweredYes, kCreated));
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), TestExampleFixture("Obcat.input.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), TestExampleFixture("Thdat.input.txt"));

    // Within the default tolerances: no box at all.
    const ProgramResult compute = Run({"compute"});
    EXPECT_EQ(compute.status, 0);
    EXPECT_THAT(compute.err, IsEmpty());
    EXPECT_THAT(compute.out, IsEmpty());
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), TestExampleFixture("Obcat.normalised.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), TestExampleFixture("Thdat.normalised.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), TestExampleFixture("Thlst.txt"));
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt"), TestExampleFixture("Vemra.txt"));

    const ProgramResult import = Run({"import-points"});
    EXPECT_EQ(import.status, 0);
    EXPECT_THAT(import.err, IsEmpty());
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), CatalogWithNewPoints());

    const ProgramResult report =
        Run({"--code-page", "1251", "report", "--verified-by", "А.А. Петров"});
    EXPECT_EQ(report.status, 0);
    EXPECT_THAT(report.err, IsEmpty());
    const std::string reportBytes = folder_.ReadBytes("Thlst.txt");
    EXPECT_THAT(reportBytes, StartsWith(kReportStart1251));
    EXPECT_EQ(reportBytes, ExpectedReport("TestExampleReport.cp1251.txt"));

    const ProgramResult word = Run({"word-report"});
    EXPECT_EQ(word.status, 0);
    EXPECT_THAT(word.err, IsEmpty());
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt.doc"), ExpectedReport("TestExampleReport.cp1251.txt"));
    EXPECT_FALSE(folder_.Contains("Thlst.txt"));
}

// The surveyor's own files stay in the backups through normalisations and
// computations that find them normalised already.
TEST_F(ConsoleFlow, TheBackupsKeepTheTypedFilesThroughNormalisationsAndComputations) {
    const std::string catalog =
        TestExampleFixture("Obcat.input.txt") + "Helen_long 588240 2254100 325\r\n";
    folder_.WriteBytes("Obcat.txt", catalog);
    folder_.WriteBytes("Thdat.txt", TestExampleFixture("Thdat.input.txt"));
    ASSERT_EQ(Run({"normalize-sheet"}).status, 0);
    const std::string sheetBackup = folder_.ReadBytes("Thdat.bak");

    const ProgramResult run =
        Run({"normalize-catalog", "normalize-sheet", "compute", "normalize-catalog", "compute"});

    EXPECT_EQ(folder_.ReadBytes("Obcat.bak"), catalog);
    EXPECT_EQ(folder_.ReadBytes("Thdat.bak"), sheetBackup);
    EXPECT_THAT(folder_.ReadBytes("Obcat.txt"), HasSubstr("Helen_lo "));
    EXPECT_EQ(run.status, 0);
}

// A sheet whose lines go on after a Ctrl-Z is refused, naming the line.
TEST_F(ConsoleFlow, ASheetWithLinesAfterACtrlZIsRefused) {
    const std::string sheet = "pp2222\r\n\x1A\r\npp1111 56 25 48\r\n";
    folder_.WriteBytes("Thdat.txt", sheet);

    const ProgramResult run = Run({"normalize-sheet"});

    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err,
                StartsWith("Файл Thdat.txt, строка 2: после символа конца файла (Ctrl-Z)"));
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), sheet);
    EXPECT_FALSE(folder_.Contains("Thdat.bak"));
}

TEST_F(ConsoleFlow, OneCallRunsTheCommandsInOrder) {
    const ProgramResult result =
        Run({"--code-page", "CP1251", "--yes", "test-example", "compute", "import-points", "report",
             "--verified-by", "А.А. Петров", "word-report"});

    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(OutputLines(result.err), ElementsAre(kCreateAnsweredYes, kCreated));
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), CatalogWithNewPoints());
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt"), TestExampleFixture("Vemra.txt"));
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt.doc"), ExpectedReport("TestExampleReport.cp1251.txt"));
    EXPECT_EQ(folder_.Names(),
              (std::vector<std::string>{"Obcat.bak", "Obcat.txt", "Thdat.bak", "Thdat.txt",
                                        "Vemra.svg", "Vemra.txt", "Vemra.txt.doc"}));
}

// The exports of a computation of an earlier call, and where the sketch is:
// each says the full path of its file on one line, status 0.
TEST_F(ConsoleFlow, ExportsSayWhereTheyWrote) {
    ASSERT_EQ(Run({"--yes", "test-example", "compute"}).status, 0);
    const ProgramResult result = Run({"export", "csv", "export", "dxf", "sketch"});
    EXPECT_EQ(result.status, 0);
    const std::filesystem::path folder = std::filesystem::canonical(folder_.Path());
    EXPECT_THAT(OutputLines(result.err),
                ElementsAre("Точки записаны в файл " + (folder / "Vemra.csv").string(),
                            "Точки и ход записаны в файл " + (folder / "Vemra.dxf").string(),
                            "Схема хода записана в файл " + (folder / "Vemra.svg").string()));
    // Nothing computed in a fresh folder: a refusal, status 2.
    std::filesystem::remove(folder_.Path() / "Vemra.txt");
    EXPECT_EQ(Run({"export", "csv"}).status, 2);
}

// The README's example: the folder given with -C, the program started
// elsewhere.
TEST_F(ConsoleFlow, FolderGivenWithDashC) {
    WriteTestExample();
    const TemporaryFolder elsewhere;
    const ProgramResult result =
        RunProgram(VEMRA_CLI_PROGRAM, elsewhere.Path(),
                   {"-C", folder_.Path().string(), "--yes", "compute", "--fabs", "0.05", "report",
                    "--verified-by", "А.Б. Иванов", "word-report"});

    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.err, IsEmpty());
    EXPECT_TRUE(folder_.Contains("Vemra.txt.doc"));
    EXPECT_THAT(elsewhere.Names(), IsEmpty());
}

#ifndef _WIN32  // Windows takes the ANSI code page: WindowsFilesTest.cpp
// Under the "C" locale the system's code page is taken as UTF-8.
TEST_F(ConsoleFlow, ReportInTheSystemCodePageByDefault) {
    WriteComputedTestExample();

    const ProgramResult result = Run({"report", "--verified-by", "А.А. Петров"});

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), ExpectedReport("TestExampleReport.utf8.txt"));
}
#endif

// A locale whose decimal separator is a comma changes nothing: typed numbers
// take ".", so 0.02 is read as two centimetres and the lines fail.
TEST_F(ConsoleFlow, TypedNumbersTakeThePointWhateverTheLocale) {
    WriteTestExample();

    const ProgramResult result =
        Run({"compute", "--fabs", "0.02"}, {}, {"LC_ALL=ru_RU.UTF-8", "LC_NUMERIC=ru_RU.UTF-8"});

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), TestExampleFixture("Thlst.tight.txt"));
}

TEST_F(ConsoleFlow, ShowPrintsThePanesACommandChanged) {
    WriteTestExample();

    const ProgramResult result = Run({"--show", "show-catalog", "show-sheet"});

    EXPECT_EQ(result.status, 0);
    std::vector<std::string> expected{"=== Memo1: каталог ==="};
    for (const std::string& line : CrLfLines(TestExampleFixture("Obcat.input.txt"))) {
        expected.push_back(line);
    }
    expected.emplace_back("=== Memo2: ведомость ===");
    const std::vector<std::string> shown = OutputLines(result.out);
    ASSERT_GT(shown.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + expected.size()), expected);
}

TEST_F(ConsoleFlow, ShowPrintsTheListingAfterTheComputation) {
    WriteTestExample();

    const ProgramResult result = Run({"--show", "compute"});

    EXPECT_EQ(result.status, 0);
    std::string listing = "=== Memo3: вычисления и отчёт ===\n";
    for (const std::string& line : CrLfLines(TestExampleFixture("Thlst.txt"))) {
        listing += line + "\n";
    }
    EXPECT_THAT(result.out, StartsWith("=== Memo1: каталог ===\n"));
    EXPECT_TRUE(result.out.ends_with(listing));
}

TEST_F(ConsoleFlow, HelpInRussianWithTheCommandNames) {
    const ProgramResult result = Run({"--help"});

    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.err, IsEmpty());
    EXPECT_THAT(result.out, StartsWith("Использование: vemra-cli [-C КАТАЛОГ]"));
    for (const char* command : {"test-example",
                                "show-catalog",
                                "normalize-catalog",
                                "add-point ИМЯ X Y H",
                                "delete-point ИМЯ",
                                "show-sheet",
                                "normalize-sheet",
                                "compute [ПАРАМЕТРЫ]",
                                "--heights-method СПОСОБ",
                                "--tolerance-fh СМ",
                                "--tolerance-dh М",
                                "--tolerance-levelling ММ",
                                "Thprv.txt",
                                "Thlst_vys.txt",
                                "«Высоты: способ и допуски…»",
                                "«Т 0.04 0.04 50 0.14»",
                                "import-points",
                                "report",
                                "--verified-by ТЕКСТ",
                                "word-report"}) {
        EXPECT_THAT(result.out, HasSubstr(command));
    }
}

std::string EncodingFile(std::string_view name) {
    return ReadTestFile(std::string(VEMRA_FIXTURES_DIR) + "/encoding/" + std::string(name));
}

// A sheet saved as "ANSI" on a Windows machine, normalised on a console
// whose code page is UTF-8: refused until its code page is named.
TEST_F(ConsoleFlow, AWindows1251SheetIsReadInTheCodePageGiven) {
    const std::string sheet = EncodingFile("Thdat.cp1251.txt");
    folder_.WriteBytes("Thdat.txt", sheet);

    const ProgramResult refused = Run({"--code-page", "UTF-8", "normalize-sheet"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_THAT(refused.err, StartsWith("Файл Thdat.txt записан не в кодировке UTF-8 (строка 1)"));
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), sheet);
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"Thdat.txt"});

    const ProgramResult converted = Run({"--code-page", "1251", "--show", "normalize-sheet"});
    EXPECT_EQ(converted.status, 0);
    EXPECT_THAT(OutputLines(converted.err),
                ElementsAre("Файл Thdat.txt был в кодировке Windows-1251 и преобразован в UTF-8"));
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), EncodingFile("Thdat.normalised.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thdat.bak"), sheet);
    EXPECT_THAT(converted.out, HasSubstr(" 1Пун 201  3 36"));
}

}  // namespace
}  // namespace vemra::test
