// The import command against the recording window in a temporary folder:
// the files it writes, the questions it asks, what it leaves alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/RegisterCommands.h"
#include "files/WorkingFolder.h"
#include "rawimport/FieldBookBuilder.h"
#include "rawimport/ImportFieldBook.h"
#include "rawimport/ImportRawCommand.h"
#include "support/FaultyFileSystem.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "window/RecordingWindow.h"

namespace vemra::rawimport {
namespace {

using enum ControlId;
using test::CrLfFile;
using test::Dms;
using test::FieldBookBuilder;
using test::Notice;
using test::OneSetupTwoAngles;
using test::OpenTraverse;
using test::Question;
using test::Refusal;
using test::Verdict;

constexpr std::string_view kSource = "job.gsi";
const BoxRecord kOverwrite =
    Question("В каталоге уже есть файл Thdat.txt Перезаписать?", "Импорт измерений тахеометра");

// OpenTraverse: 90°00'00" at A, 180°00'00" at B, the leg A-B 100.000
// forward and 100.008 back: 100.004 into the sheet.
const std::string kOpenTraverseSheet = CrLfFile({
    "       X",
    "       A  90  0  0",
    "                    100.004",
    "       B  180  0  0",
    "       Y",
});

class ImportCommand : public test::WorkingFolderTest {
  protected:
    ImportCommand() { RegisterCommands(window_.Commands(), window_, files_, "CP1251"); }

    void Import(fieldbook::FieldBook book, const ImportOptions& options = {}) {
        ImportFieldBook(window_, files_, "CP1251", std::move(book), kSource, options);
    }

    void ExpectNothingWritten() {
        EXPECT_FALSE(folder_.Contains("Thdat.txt"));
        EXPECT_FALSE(folder_.Contains("Thlst_raw.txt"));
        EXPECT_FALSE(folder_.Contains("Thdat.bak"));
    }

    RecordingWindow window_;
};

TEST_F(ImportCommand, WritesTheNormalisedSheetAndShowsItAsTheNormalisationDoes) {
    Import(OpenTraverse());
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), kOpenTraverseSheet);
    EXPECT_TRUE(folder_.Contains("Thlst_raw.txt"));
    EXPECT_FALSE(folder_.Contains("Thdat.bak"));  // there was no sheet to keep
    EXPECT_TRUE(window_.Boxes().empty());
    EXPECT_EQ(window_.PointCount(), 0);
    EXPECT_TRUE(window_.IsEnabled(Button16));
    std::vector<std::string> memo2 = test::CrLfLines(kOpenTraverseSheet);
    memo2.push_back("-----------------------");
    memo2.push_back("Всего точек:     0");
    EXPECT_EQ(window_.Lines(Memo2), memo2);
    EXPECT_EQ(window_.Lines(Memo3), test::CrLfLines(folder_.ReadBytes("Thlst_raw.txt")));
    // The sheet is already normalised: the normalisation gives it back.
    window_.Press(Button8);
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), kOpenTraverseSheet);
    EXPECT_EQ(window_.Lines(Memo2), memo2);
}

TEST_F(ImportCommand, KeepsTheOldSheetInTheBackupOnYes) {
    folder_.WriteBytes("Thdat.txt", "  old sheet  \r\n\r\n line 2\r\n");
    window_.AnswerQuestion(true);
    Import(OpenTraverse());
    EXPECT_EQ(window_.Boxes(), (std::vector<BoxRecord>{kOverwrite}));
    EXPECT_EQ(folder_.ReadBytes("Thdat.bak"), "old sheet\r\nline 2\r\n");
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), kOpenTraverseSheet);
}

// An old sheet whose lines go on after a Ctrl-Z (where the readers end its
// data) is kept whole in the backup, every byte as it was.
TEST_F(ImportCommand, KeepsAnOldSheetWithLinesAfterACtrlZWholeInTheBackup) {
    const std::string old = "pp2222\r\n\x1A\r\npp1111 56 25 48\r\n  125.122\r\n";
    folder_.WriteBytes("Thdat.txt", old);
    window_.AnswerQuestion(true);
    Import(OpenTraverse());
    EXPECT_EQ(window_.Boxes(), (std::vector<BoxRecord>{kOverwrite}));
    EXPECT_EQ(folder_.ReadBytes("Thdat.bak"), old);
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), kOpenTraverseSheet);
}

TEST_F(ImportCommand, NoToTheQuestionWritesNothing) {
    folder_.WriteBytes("Thdat.txt", "old sheet\r\n");
    window_.AnswerQuestion(false);
    Import(OpenTraverse());
    EXPECT_EQ(window_.Boxes(), (std::vector<BoxRecord>{kOverwrite}));
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), "old sheet\r\n");
    EXPECT_FALSE(folder_.Contains("Thdat.bak"));
    EXPECT_FALSE(folder_.Contains("Thlst_raw.txt"));
}

// A detail survey's setups: every sight on face I, side shots between.
TEST_F(ImportCommand, AnglesOnOneFaceAreWrittenWithTheirWarning) {
    using Kind = fieldbook::RawReading::Kind;
    Import(FieldBookBuilder()
               .Setup("A")
               .Read("X", 10.0, 90.0, {}, {}, Kind::Backsight)
               .Read("B", 100.0, 90.0, {}, 100.000, Kind::Foresight)
               .Read("P1", 30.0, 91.0, 12.0, {}, Kind::SideShot)
               .Read("P2", 40.0, 91.0, 13.0, {}, Kind::SideShot)
               .Read("P3", 50.0, 91.0, 14.0, {}, Kind::SideShot)
               .Setup("B")
               .Read("A", 200.0, 90.0, {}, 100.008, Kind::Backsight)
               .Read("Y", 20.0, 90.0, {}, {}, Kind::Foresight)
               .Read("P4", 60.0, 91.0, 15.0, {}, Kind::SideShot)
               .Build());
    const std::string atA =
        "Станция A (строка 1): угол X - B измерен при одном круге: X только при КЛ (строка 2), "
        "B только при КЛ (строка 3)";
    const std::string atB =
        "Станция B (строка 7): угол A - Y измерен при одном круге: A только при КЛ (строка 8), "
        "Y только при КЛ (строка 9)";
    EXPECT_EQ(window_.Boxes(),
              (std::vector<BoxRecord>{
                  Notice("Ведомость Thdat.txt записана с предупреждениями (см. Thlst_raw.txt):\n" +
                         atA + "\n" + atB + ".")}));
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), kOpenTraverseSheet);
    const std::string section = "\r\nПредупреждения\r\n" + atA + "\r\n" + atB + "\r\n" +
                                std::string(98, '-') + "\r\nДопуски\r\nВсе допуски выполнены\r\n";
    // The side shots the route does not use, after the verdicts, and in the
    // field book of the detail survey, each station oriented on its back
    // station.
    const std::string rule = std::string(98, '-') + "\r\n";
    const std::string header =
        "  Пикет   |  Hz (КЛ)     |  z (КЛ)      |  S, м     |  d, м     |  v, м     | строка\r\n";
    const std::string shots =
        rule + "Пикеты, записанные в журнал Thpik.txt\r\n" +
        "Станция A (строка 1), i = 0.000 м, ориентирование на X: 10 00 00.0\r\n" + header +
        "        P1     30 00 00.0     91 00 00.0      12.000                   0.000  4\r\n"
        "        P2     40 00 00.0     91 00 00.0      13.000                   0.000  5\r\n"
        "        P3     50 00 00.0     91 00 00.0      14.000                   0.000  6\r\n"
        "Станция B (строка 7), i = 0.000 м, ориентирование на A: 200 00 00.0\r\n" +
        header +
        "        P4     60 00 00.0     91 00 00.0      15.000                   0.000  10\r\n"
        "Станций: 2, пикетов: 4\r\n" +
        rule;
    const std::string listing = folder_.ReadBytes("Thlst_raw.txt");
    EXPECT_TRUE(listing.ends_with(section + shots)) << listing;
    EXPECT_EQ(folder_.ReadBytes("Thpik.txt"),
              "# job.gsi\r\n"
              "ST A 0.000\r\nBS X 10 00 00.0\r\n"
              "P1 30 00 00.0 91 00 00.0 12.000 0.000\r\n"
              "P2 40 00 00.0 91 00 00.0 13.000 0.000\r\n"
              "P3 50 00 00.0 91 00 00.0 14.000 0.000\r\n"
              "ST B 0.000\r\nBS A 200 00 00.0\r\n"
              "P4 60 00 00.0 91 00 00.0 15.000 0.000\r\n");
}

// A file of stations of known points with side shots only, no traverse: the
// book and the listing written, the sheet left as it was; "Thpik.txt" there
// already is replaced only when the user says so.
TEST_F(ImportCommand, AFileOfSideShotsOnlyWritesTheBookAndLeavesTheSheet) {
    using Kind = fieldbook::RawReading::Kind;
    const auto book = [] {
        return FieldBookBuilder()
            .Setup("A")
            .Read("X", 10.0, 90.0, {}, {}, Kind::Backsight)
            .Read("P1", 30.0, 91.0, 12.0, {}, Kind::SideShot)
            .Build();
    };
    folder_.WriteBytes("Thdat.txt", "old sheet\r\n");
    folder_.WriteBytes("Thpik.txt", "old book\r\n");
    window_.AnswerQuestion(false);
    Import(book());
    EXPECT_EQ(window_.Boxes(),
              (std::vector<BoxRecord>{{BoxKind::Question,
                                       "В каталоге уже есть файл Thpik.txt Перезаписать?",
                                       "Импорт измерений тахеометра"}}));
    EXPECT_EQ(folder_.ReadBytes("Thpik.txt"), "old book\r\n");
    EXPECT_FALSE(folder_.Contains("Thlst_raw.txt"));

    window_.ClearLog();
    window_.AnswerQuestion(true);
    Import(book());
    ASSERT_EQ(window_.Boxes().size(), 2u);
    EXPECT_EQ(window_.Boxes()[1],
              Notice("Хода в файле job.gsi нет: пикеты записаны в журнал Thpik.txt (станций: 1, "
                     "пикетов: 1), ведомость Thdat.txt не изменена"));
    EXPECT_EQ(folder_.ReadBytes("Thpik.txt"),
              "# job.gsi\r\nST A 0.000\r\nBS X 10 00 00.0\r\n"
              "P1 30 00 00.0 91 00 00.0 12.000 0.000\r\n");
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), "old sheet\r\n");
    EXPECT_FALSE(folder_.Contains("Thdat.bak"));
    const std::string listing = folder_.ReadBytes("Thlst_raw.txt");
    EXPECT_NE(listing.find("\r\nХода в файле нет: только пикеты\r\n"), std::string::npos);
    EXPECT_EQ(listing.find("Ведомость"), std::string::npos) << listing;
    EXPECT_EQ(window_.Lines(ControlId::Memo3), test::CrLfLines(listing));
}

// A face read once more beside the pairs is not needed: listed as not used.
TEST_F(ImportCommand, FaceLeftOverBesideThePairsIsListedAsNotUsed) {
    Import(test::FaceLeftOverBesideThePair());
    EXPECT_TRUE(window_.Boxes().empty());
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), kOpenTraverseSheet);
    const std::string listing = folder_.ReadBytes("Thlst_raw.txt");
    EXPECT_NE(listing.find("\r\nНе использовано в ходе\r\nстрока 6: станция A, цель B, КЛ без "
                           "пары\r\n---"),
              std::string::npos)
        << listing;
}

// A pair at A to B with 2c = 30" (over 20"): what each way of insisting does.
fieldbook::FieldBook WithCollimationFault() {
    return FieldBookBuilder()
        .Setup("A")
        .Both("X", 10)
        .Read("B", 100.0, 90.0, {}, 100.0)
        .Read("B", Dms(279, 59, 30), 270.0, {}, 100.0)
        .Setup("B")
        .Both("A", 200, 100.0)
        .Both("Y", 20)
        .Build();
}

const std::string kCollimationFailure =
    "Станция A (строка 1), цель B, приём 1: 2c = 30.0 сек, допуск 20.0 сек";

// Refused for its tolerances, the reduction is still written and shown, so
// that the surveyor sees what failed: only the sheet is left as it was.
void ExpectOnlyTheListing(const test::TemporaryFolder& folder, const RecordingWindow& window) {
    EXPECT_EQ(folder.ReadBytes("Thdat.txt"), "old sheet\r\n");
    EXPECT_FALSE(folder.Contains("Thdat.bak"));
    ASSERT_TRUE(folder.Contains("Thlst_raw.txt"));
    const std::string listing = folder.ReadBytes("Thlst_raw.txt");
    EXPECT_NE(listing.find("\r\nДопуски\r\n" + kCollimationFailure + "\r\n"), std::string::npos);
    EXPECT_EQ(window.Lines(ControlId::Memo3), test::CrLfLines(listing));
    EXPECT_FALSE(window.IsEnabled(ControlId::Button16));
}

TEST_F(ImportCommand, FailedToleranceInTheWindowAsksAndNoWritesOnlyTheListing) {
    folder_.WriteBytes("Thdat.txt", "old sheet\r\n");
    window_.AnswerQuestion(false);
    Import(WithCollimationFault());
    EXPECT_EQ(window_.Boxes(),
              (std::vector<BoxRecord>{Question("Допуски не выполнены (см. Thlst_raw.txt):\n" +
                                                   kCollimationFailure +
                                                   ".\nЗаписать ведомость Thdat.txt всё же?",
                                               "Импорт измерений тахеометра")}));
    ExpectOnlyTheListing(folder_, window_);
}

TEST_F(ImportCommand, FailedToleranceInsistedOnIsWrittenWithTheVerdict) {
    window_.AnswerQuestion(true);
    Import(WithCollimationFault());
    ASSERT_EQ(window_.Boxes().size(), 2u);
    EXPECT_EQ(window_.Boxes()[1],
              Verdict("Ведомость Thdat.txt записана, хотя допуски не выполнены (см. "
                      "Thlst_raw.txt)"));
    EXPECT_TRUE(folder_.Contains("Thdat.txt"));
    const std::string listing = folder_.ReadBytes("Thlst_raw.txt");
    EXPECT_NE(listing.find(kCollimationFailure + "\r\n"), std::string::npos);
}

TEST_F(ImportCommand, FailedToleranceWithForceAsksNothing) {
    ImportOptions options;
    options.insist = Insist::Force;
    Import(WithCollimationFault(), options);
    ASSERT_EQ(window_.Boxes().size(), 1u);
    EXPECT_EQ(window_.Boxes()[0].kind, BoxKind::Verdict);
    EXPECT_TRUE(folder_.Contains("Thdat.txt"));
}

TEST_F(ImportCommand, FailedToleranceWithoutForceInTheConsoleWritesOnlyTheListing) {
    folder_.WriteBytes("Thdat.txt", "old sheet\r\n");
    ImportOptions options;
    options.insist = Insist::Refuse;
    Import(WithCollimationFault(), options);
    EXPECT_EQ(window_.Boxes(),
              (std::vector<BoxRecord>{Refusal(
                  "Измерения из файла job.gsi не перенесены в ведомость: допуски не выполнены (см. "
                  "Thlst_raw.txt):\n" +
                  kCollimationFailure + ".\nЧтобы записать ведомость всё же, задайте --force.")}));
    ExpectOnlyTheListing(folder_, window_);
}

TEST_F(ImportCommand, LooserToleranceLetsItThrough) {
    ImportOptions options;
    options.insist = Insist::Refuse;
    options.tolerances.collimationSeconds = 30;
    Import(WithCollimationFault(), options);
    EXPECT_TRUE(window_.Boxes().empty());
    EXPECT_TRUE(folder_.Contains("Thdat.txt"));
}

TEST_F(ImportCommand, RouteRefusalWritesNothing) {
    folder_.WriteBytes("Thdat.txt", "old sheet\r\n");
    ImportOptions options;
    options.route = "X,A,Q,B,Y";
    Import(OpenTraverse(), options);
    EXPECT_EQ(window_.Boxes(),
              (std::vector<BoxRecord>{
                  Refusal("Измерения из файла job.gsi не перенесены в ведомость: Пункт Q из "
                          "порядка хода в файле не наблюдался")}));
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), "old sheet\r\n");
    EXPECT_FALSE(folder_.Contains("Thlst_raw.txt"));
}

// OneSetupTwoAngles, A at the start and the end of a closed traverse seen
// from one setup: the file does not chain, so the window asks for the route.

const std::string kRoutePrompt =
    "Станции в файле (по порядку): A, B, C.\nПорядок хода по файлу не определяется. Укажите "
    "пункты хода через запятую: исходный 1-й, станции (исходный 2-й, ..., исходный 3-й), "
    "исходный 4-й.";

TEST_F(ImportCommand, AsksForTheRouteWhenTheFileDoesNotChain) {
    window_.AnswerText("X,A,B,C,A,X");
    Import(OneSetupTwoAngles());
    EXPECT_EQ(window_.Boxes(), (std::vector<BoxRecord>{{BoxKind::TextQuestion, kRoutePrompt,
                                                        "Импорт измерений тахеометра"}}));
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), CrLfFile({
                                                  "       X",
                                                  "       A  60  0  0",
                                                  "                     50.000",
                                                  "       B 300  0  0",
                                                  "                     50.000",
                                                  "       C 300  0  0",
                                                  "                     50.000",
                                                  "       A  240  0  0",
                                                  "       X",
                                              }));
    EXPECT_EQ(window_.PointCount(), 2);
}

TEST_F(ImportCommand, NoRouteGivenIsRefused) {
    window_.AnswerText(std::nullopt);
    Import(OneSetupTwoAngles());
    ASSERT_EQ(window_.Boxes().size(), 2u);
    EXPECT_EQ(window_.Boxes()[1],
              Refusal("Измерения из файла job.gsi не перенесены в ведомость: порядок хода не "
                      "задан. Станции в файле: A, B, C. Укажите порядок хода (в консоли: --route "
                      "A,B,C,...)."));
    ExpectNothingWritten();
}

TEST_F(ImportCommand, StationsAreListedOnceWithTheirSetups) {
    // A once, B twice, C five times, in the order first set up.
    FieldBookBuilder builder;
    builder.Setup("A").Both("X", 0).Both("B", 60, 50.0).Both("C", 120, 50.0);
    for (const char* station : {"B", "C", "B", "C", "C", "C", "C"}) {
        builder.Setup(station).Both("A", 0, 50.0).Both(station[0] == 'B' ? "C" : "B", 300, 50.0);
    }
    window_.AnswerText(std::nullopt);
    Import(builder.Build());
    EXPECT_EQ(window_.Boxes(),
              (std::vector<BoxRecord>{
                  {BoxKind::TextQuestion,
                   "Станции в файле (по порядку): A, B (2 установки), C (5 установок).\nПорядок "
                   "хода по файлу не определяется. Укажите пункты хода через запятую: исходный "
                   "1-й, станции (исходный 2-й, ..., исходный 3-й), исходный 4-й.",
                   "Импорт измерений тахеометра"},
                  Refusal("Измерения из файла job.gsi не перенесены в ведомость: порядок хода не "
                          "задан. Станции в файле: A, B (2 установки), C (5 установок). Укажите "
                          "порядок хода (в консоли: --route A,B,C,...).")}));
    ExpectNothingWritten();
}

TEST_F(ImportCommand, NamesInTheCodePageAreConvertedWithTheNotice) {
    // "Т1" and "Пункт10" in Windows-1251: Т = D2, П = CF, у = F3, н = ED, к = EA, т = F2.
    const std::string t1 =
        "\xD2"
        "1";
    const std::string long1251 =
        "\xCF\xF3\xED\xEA\xF2"
        "10";
    fieldbook::FieldBook book = FieldBookBuilder()
                                    .Setup(t1)
                                    .Both("X", 10)
                                    .Both(long1251, 100, 100.0)
                                    .Setup(long1251)
                                    .Both(t1, 200, 100.0)
                                    .Both("Y", 20)
                                    .Build();
    Import(std::move(book));
    EXPECT_EQ(window_.Boxes(),
              (std::vector<BoxRecord>{
                  Notice("Файл job.gsi был в кодировке Windows-1251 и преобразован в UTF-8")}));
    // "Пункт10" is 12 bytes of UTF-8: the sheet keeps its first four letters.
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"),
              CrLfFile({
                  "       X",
                  "     Т1  90  0  0",  // 3 bytes of UTF-8 in 8 columns
                  "                    100.000",
                  "Пунк  180  0  0",
                  "       Y",
              }));
    const std::string listing = folder_.ReadBytes("Thlst_raw.txt");
    EXPECT_NE(listing.find("Имя Пункт10 длиннее 8 байт, в ведомости: Пунк\r\n"), std::string::npos);
}

TEST_F(ImportCommand, MixedEncodingsOfNamesAreRefused) {
    fieldbook::FieldBook book = FieldBookBuilder()
                                    .Setup("Т1")  // UTF-8
                                    .Both("X", 10)
                                    .Both(
                                        "\xD2"
                                        "2",
                                        100, 100.0)
                                    .Build();
    Import(std::move(book));
    ASSERT_EQ(window_.Boxes().size(), 1u);
    EXPECT_EQ(window_.Boxes()[0].kind, BoxKind::Refusal);
    EXPECT_NE(window_.Boxes()[0].text.find("строка 4"), std::string::npos)
        << window_.Boxes()[0].text;
    ExpectNothingWritten();
}

// The menu entry itself: the file from the dialog or the console's option,
// read wherever it lies.
class ImportMenuItem : public ImportCommand {};

TEST_F(ImportMenuItem, CancelledDialogDoesNothing) {
    window_.AnswerFileDialog(std::nullopt);
    window_.Click(MenuItem5);
    ASSERT_EQ(window_.Boxes().size(), 1u);
    EXPECT_EQ(window_.Boxes()[0].kind, BoxKind::FileDialog);
    ExpectNothingWritten();
}

TEST_F(ImportMenuItem, MissingFileIsRefused) {
    const std::string path = (folder_.Path() / "none.gsi").string();
    window_.AnswerFileDialog(path);
    window_.Click(MenuItem5);
    ASSERT_EQ(window_.Boxes().size(), 2u);
    EXPECT_EQ(window_.Boxes()[1], Refusal("Нет файла " + path));
    ExpectNothingWritten();
}

TEST_F(ImportMenuItem, FileOverTheThirtyTwoMegabyteLimitIsRefusedUnread) {
    test::TemporaryFolder elsewhere;
    const std::filesystem::path big = elsewhere.Path() / "big.gsi";
    { std::ofstream(big).put('x'); }
    std::filesystem::resize_file(big, 100ULL * 1024 * 1024 + 1);  // sparse: nothing to read
    window_.SetOption("file", big.string());
    window_.Click(MenuItem5);
    EXPECT_EQ(window_.Boxes(),
              (std::vector<BoxRecord>{Refusal("Файл " + big.string() +
                                              " больше 32 МБ (100 МБ): это не файл измерений "
                                              "тахеометра. Ничего не записано.")}));
    ExpectNothingWritten();
}

TEST_F(ImportMenuItem, ReadsAFileOutsideTheWorkingFolder) {
    // The readers refuse what is not a raw file, naming it.
    test::TemporaryFolder elsewhere;
    elsewhere.WriteBytes("notes.txt", "not a field book\r\n");
    const std::string path = (elsewhere.Path() / "notes.txt").string();
    window_.SetOption("file", path);
    window_.Click(MenuItem5);
    ASSERT_EQ(window_.Boxes().size(), 1u);
    EXPECT_EQ(window_.Boxes()[0].kind, BoxKind::Refusal);
    EXPECT_TRUE(window_.Boxes()[0].text.starts_with("Файл " + path + ": "))
        << window_.Boxes()[0].text;
    EXPECT_TRUE(window_.Boxes()[0].text.ends_with(". Ничего не записано."));
    ExpectNothingWritten();
}

// The raw file is reached through the working folder's file system, as every
// file is: its folder opened, the file looked at and read by the same calls,
// so that a failure of any of them is the error table's, as for the
// working folder's own files.
TEST_F(ImportMenuItem, ReadsTheRawFileThroughTheFileSystem) {
    test::TemporaryFolder elsewhere;
    elsewhere.WriteBytes("notes.txt", "not a field book\r\n");
    const std::string path = (elsewhere.Path() / "notes.txt").string();
    test::FaultyFileSystem faulty(files_);
    faulty.FailCall(test::FileCall::Read, 1, EIO);
    RecordingWindow window;
    RegisterCommands(window.Commands(), window, faulty, "CP1251");
    window.SetOption("file", path);
    window.AnswerErrorBox(ErrorBoxAnswer::Ok);

    window.Click(MenuItem5);

    std::vector<std::string> named;
    for (const test::FaultyFileSystem::Call& call : faulty.Log()) {
        named.push_back(call.name);
    }
    EXPECT_NE(std::find(named.begin(), named.end(), "notes.txt"), named.end());
    ASSERT_EQ(window.Boxes().size(), 1u);
    EXPECT_EQ(window.Boxes()[0].kind, BoxKind::Error);
    EXPECT_NE(window.Boxes()[0].text.find("Unknown Run-Time error : 005"), std::string::npos)
        << window.Boxes()[0].text;
    ExpectNothingWritten();
}

TEST_F(ImportMenuItem, RefusalOfTheReaderNamesTheFileAndItsLineOnce) {
    test::TemporaryFolder elsewhere;
    elsewhere.WriteBytes("job.gsi",
                         "110001+000000S1 84..10+00000000 85..10+00000000 86..10+00000000 "
                         "88..10+00001500 \r\n"
                         "110002+000000P1 21.102+12A45678\r\n");
    const std::string path = (elsewhere.Path() / "job.gsi").string();
    window_.SetOption("file", path);
    window_.Click(MenuItem5);
    EXPECT_EQ(window_.Boxes(), (std::vector<BoxRecord>{Refusal(
                                   "Файл " + path +
                                   ", строка 2: в слове 21 «21.102+12A45678» данные — не число. "
                                   "Ничего не записано.")}));
    ExpectNothingWritten();
}

// The window's import in the working folder open now, after another
// object's folder was left.
class ImportInObjectFolders : public ::testing::Test {
  protected:
    ImportInObjectFolders() { RegisterCommands(window_.Commands(), window_, folder_, "CP1251"); }

    test::TemporaryFolder first_;
    test::TemporaryFolder second_;
    WorkingFolder folder_{first_.Path()};
    RecordingWindow window_;
};

TEST_F(ImportInObjectFolders, FileDialogOpensInTheWorkingFolder) {
    folder_.MoveTo(second_.Path());
    window_.AnswerFileDialog(std::nullopt);
    window_.Click(MenuItem5);
    EXPECT_EQ(window_.Boxes(),
              (std::vector<BoxRecord>{
                  {BoxKind::FileDialog,
                   "Измерения тахеометра (*.gsi *.GSI *.sdr *.SDR *.raw *.RAW "
                   "*.rw5 *.RW5 *.gt7 *.GT7 *.fbk *.FBK *.r5 *.R5 *.rec *.REC *.are *.ARE *.job "
                   "*.JOB *.csv *.CSV *.txt *.TXT);;Все файлы (*)",
                   "Файл измерений тахеометра"}}));
    EXPECT_EQ(window_.Starts(),
              std::vector<std::string>{second_.Path().lexically_normal().string()});
}

// Two setups that see each other (A sees X and B, B sees A, Y and Z): no
// route of their own, so the window asks.
constexpr std::string_view kTwoSetupsGsi =
    "110001+0000000A 84..10+00000000 85..10+00000000 86..10+00000000 88..10+00001500 \r\n"
    "110002+0000000X 21.104+01000000 22.104+09000000 \r\n"
    "110003+0000000B 21.104+10000000 22.104+09000000 31..00+00100000 \r\n"
    "110004+0000000B 84..10+00000000 85..10+00000000 86..10+00000000 88..10+00001500 \r\n"
    "110005+0000000A 21.104+01000000 22.104+09000000 31..00+00100000 \r\n"
    "110006+0000000Y 21.104+10000000 22.104+09000000 \r\n"
    "110007+0000000Z 21.104+20000000 22.104+09000000 \r\n";

TEST_F(ImportInObjectFolders, RouteQuestionOffersTheRouteTypedBeforeInThatFolder) {
    test::TemporaryFolder elsewhere;
    elsewhere.WriteBytes("job.gsi", kTwoSetupsGsi);
    window_.SetOption("file", (elsewhere.Path() / "job.gsi").string());
    window_.AnswerText("X,A,B");  // too short: refused, but kept
    window_.Click(MenuItem5);
    window_.AnswerText(std::nullopt);
    window_.Click(MenuItem5);
    folder_.MoveTo(second_.Path());
    window_.AnswerText(std::nullopt);
    window_.Click(MenuItem5);
    folder_.MoveTo(first_.Path());
    window_.AnswerText(std::nullopt);
    window_.Click(MenuItem5);
    EXPECT_EQ(window_.Starts(), (std::vector<std::string>{"", "X,A,B", "", "X,A,B"}));
    ASSERT_EQ(window_.Boxes().size(), 8u);
    EXPECT_EQ(window_.Boxes()[1],
              Refusal("Измерения из файла " + (elsewhere.Path() / "job.gsi").string() +
                      " не перенесены в ведомость: В порядке хода нужно не меньше четырёх "
                      "пунктов: исходный 1-й, две станции (исходные 2-й и 3-й) и исходный 4-й"));
}

}  // namespace
}  // namespace vemra::rawimport
