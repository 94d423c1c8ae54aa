#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "sheet/SheetCommandTest.h"
#include "sheet/SheetCommands.h"
#include "support/FaultyFileSystem.h"

namespace vemra {
namespace {

using test::CrLfFile;
using test::CrLfLines;
using test::ErrorBox;
using test::FileCall;
using test::Refusal;
using test::TestExampleFixture;

const std::string kRule = "-----------------------";
// The blanks at the end belong to the expected line, since the count is appended directly after
// them.
const std::string kPointCountLabel = "Всего точек:     ";

// A traverse with one new point, typed plainly.
const std::string kOnePointInput = CrLfFile({
    "pp2222",
    "pp1111 56 25 48",
    "125.122",
    "T1 232 31 48",
    "68.781",
    "pp5555 219 53 24",
    "pp4444",
});

// The same in the normalised layout: names in 8 columns, degrees 4 (5 on the
// closing angle), minutes and seconds 3, lengths 27 with 3 decimals.
const std::string kOnePointNormalised = CrLfFile({
    "  pp2222",
    "  pp1111  56 25 48",
    "                    125.122",
    "      T1 232 31 48",
    "                     68.781",
    "  pp5555  219 53 24",
    "  pp4444",
});

// The one-point sheet with its T1 angle line replaced by `angleLine` (input)
// and by `normalisedLine` (expected).
std::string OnePointWith(std::string_view angleLine) {
    // The replaced line is the fourth of seven. Putting one non-blank line in place of another
    // keeps the number of lines odd, so the reading still comes to its end.
    return CrLfFile({"pp2222", "pp1111 56 25 48", "125.122", angleLine, "68.781",
                     "pp5555 219 53 24", "pp4444"});
}
std::string OnePointNormalisedWith(std::string_view normalisedLine) {
    // The other six lines must stay equal to those of kOnePointNormalised, so that a mismatch can
    // only come from the replaced line.
    return CrLfFile({"  pp2222", "  pp1111  56 25 48", "                    125.122",
                     normalisedLine, "                     68.781", "  pp5555  219 53 24",
                     "  pp4444"});
}

struct NormaliseCase {
    const char* name;
    std::string sheet;
    std::string normalised;
    // Follows from the number n of non-blank lines as (n - 5) / 2: seven lines give 1, five give 0
    // and three give -1.
    int pointCount;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NormaliseCase. Without it a failure would print the raw bytes of the row instead of its name.
void PrintTo(const NormaliseCase& row, std::ostream* out) {
    *out << row.name;
}

// The base is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second ::testing::Test.
class SheetNormalisation : public test::SheetCommandTest,
                           public ::testing::WithParamInterface<NormaliseCase> {};

TEST_P(SheetNormalisation, WritesTheNormalisedLayoutAndCountsTheNewPoints) {
    const NormaliseCase& row = GetParam();
    folder_.WriteBytes("Thdat.txt", row.sheet);

    window_.Click(ControlId::Button8);

    EXPECT_EQ(window_.Boxes(), std::vector<BoxRecord>{});
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), row.normalised);
    EXPECT_EQ(window_.PointCount(), row.pointCount);
    std::vector<std::string> shown = CrLfLines(row.normalised);
    shown.push_back(kRule);
    shown.push_back(kPointCountLabel + std::to_string(row.pointCount));
    EXPECT_EQ(window_.Lines(ControlId::Memo2), shown);
    EXPECT_TRUE(window_.IsEnabled(ControlId::Button16));
    // The scratch file is gone; no temporary file is left. A sheet that comes
    // out as it stands is not written, so it gets no backup.
    const std::vector<std::string> names = row.sheet == row.normalised
                                               ? std::vector<std::string>{"Thdat.txt"}
                                               : std::vector<std::string>{"Thdat.bak", "Thdat.txt"};
    EXPECT_EQ(folder_.Names(), names);
}

// A few rows show rules that are easy to break. Lines may end in CR LF, LF or CR, even mixed in
// one sheet. Seconds of 59.6 become 60 and are not carried into the minutes. The words of a line
// are reversed before it is read, so "pp 11 232 31 48" becomes "48 31 232 11 pp": the three
// numbers come first and the rest, "11 pp", is the name. In the three-line sheet the only angle is
// also the closing one and gets the wider degrees column.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetNormalisation,
    ::testing::Values(
        NormaliseCase{"OnePoint", kOnePointInput, kOnePointNormalised, 1},
        NormaliseCase{"ANormalisedSheetStaysTheSame", kOnePointNormalised, kOnePointNormalised, 1},
        NormaliseCase{"LeadingAndTrailingBlanksAndBlankLines",
                      "   pp2222  \r\n\r\n \t \r\n\tpp1111   56  25\t48 \r\n   125.122\r\n\r\n"
                      "T1 232 31 48   \n68.781\r   pp5555 219 53 24\r\npp4444   \r\n\r\n  \r\n",
                      kOnePointNormalised, 1},
        NormaliseCase{"LastLineWithoutLineEnd",
                      "pp2222\r\npp1111  56 25 48\r\n                    125.122\r\n"
                      "T1 232 31 48\r\n                    68.781\r\npp5555  219 53 24\r\npp4444",
                      kOnePointNormalised, 1},
        NormaliseCase{"TabsSeparateWords", OnePointWith("T1\t232\t31\t48"), kOnePointNormalised, 1},
        NormaliseCase{"SecondsRoundedToWholeSeconds", OnePointWith("T1 232 31 48.4"),
                      kOnePointNormalised, 1},
        NormaliseCase{"SecondsRoundedUpWithoutCarry", OnePointWith("T1 232 31 59.6"),
                      OnePointNormalisedWith("      T1 232 31 60"), 1},
        NormaliseCase{"NameOfEightCharactersKept", OnePointWith("BazaQRX0 232 31 48"),
                      OnePointNormalisedWith("BazaQRX0 232 31 48"), 1},
        NormaliseCase{"LongerNameCutToEight", OnePointWith("Helen_long 232 31 48"),
                      OnePointNormalisedWith("Helen_lo 232 31 48"), 1},
        NormaliseCase{"NameOfTwoWordsReversed", OnePointWith("pp 11 232 31 48"),
                      OnePointNormalisedWith("   11 pp 232 31 48"), 1},
        NormaliseCase{"AngleWithoutNameGetsEightBlanks", OnePointWith("232 31 48"),
                      OnePointNormalisedWith("         232 31 48"), 1},
        NormaliseCase{
            "NoNewPoint",
            CrLfFile({"pp2222", "pp1111 56 25 48", "125.122", "pp5555 219 53 24", "pp4444"}),
            CrLfFile({"  pp2222", "  pp1111  56 25 48", "                    125.122",
                      "  pp5555  219 53 24", "  pp4444"}),
            0},
        NormaliseCase{"ThreeLinesCountMinusOne", CrLfFile({"pp2222", "pp1111 56 25 48", "pp4444"}),
                      CrLfFile({"  pp2222", "  pp1111   56 25 48", "  pp4444"}), -1}),
    [](const ::testing::TestParamInfo<NormaliseCase>& row) { return row.param.name; });

class SheetNormalisationTest : public test::SheetCommandTest {};

TEST_F(SheetNormalisationTest, TheTestSheetBecomesItsNormalisedFormWithSevenPoints) {
    folder_.WriteBytes("Thdat.txt", TestExampleFixture("Thdat.input.txt"));

    window_.Click(ControlId::Button8);

    const std::string normalised = TestExampleFixture("Thdat.normalised.txt");
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), normalised);
    EXPECT_EQ(window_.PointCount(), 7);
    std::vector<std::string> shown = CrLfLines(normalised);
    // Checks the fixture as well: 19 lines give (19 - 5) / 2 = 7 points, the count expected above.
    // The test stops here on a mismatch, because the listing below is built from these lines.
    ASSERT_EQ(shown.size(), 19U);
    // The rule and the count line are spelled out, so this test does not depend on kRule and
    // kPointCountLabel.
    shown.push_back("-----------------------");
    shown.push_back("Всего точек:     7");
    EXPECT_EQ(window_.Lines(ControlId::Memo2), shown);
    EXPECT_TRUE(window_.IsEnabled(ControlId::Button16));
}

TEST_F(SheetNormalisationTest, TheBackupHoldsTheTrimmedNonBlankLines) {
    folder_.WriteBytes("Thdat.txt",
                       "  pp2222 \r\n\r\n\tpp1111    56 25 48  \r\n 125.122\r\n"
                       "pp5555 219 53 24\r\n  \r\npp4444");

    window_.Click(ControlId::Button8);

    // The backup is not a byte copy of the sheet. Blanks at both ends and blank lines are gone,
    // but the four blanks inside the pp1111 line are kept.
    EXPECT_EQ(folder_.ReadBytes("Thdat.bak"),
              CrLfFile({"pp2222", "pp1111    56 25 48", "125.122", "pp5555 219 53 24", "pp4444"}));
    EXPECT_EQ(window_.PointCount(), 0);
}

// The compute normalises the sheet before each of its passes. A sheet that
// would come out byte for byte as it stands is not written at all, nor is its
// backup, so "Thdat.bak" keeps the sheet as the user typed it (here a name
// that the 8 columns cut).
TEST_F(SheetNormalisationTest, NormalisingAgainWritesNothingAndTheBackupKeepsTheTypedSheet) {
    const std::string typed = OnePointWith("T1_of_the_ridge 232 31 48");
    folder_.WriteBytes("Thdat.txt", typed);
    window_.Click(ControlId::Button8);
    const std::string normalised = OnePointNormalisedWith("T1_of_th 232 31 48");
    ASSERT_EQ(folder_.ReadBytes("Thdat.txt"), normalised);
    ASSERT_EQ(folder_.ReadBytes("Thdat.bak"), typed);
    const std::vector<std::string> shown = window_.Lines(ControlId::Memo2);

    test::FaultyFileSystem counting(files_);
    RecordingWindow window;
    RegisterSheetCommands(window.Commands(), window, counting);
    window.Click(ControlId::Button8);

    EXPECT_EQ(counting.Count(FileCall::Write), 0);
    EXPECT_EQ(counting.Count(FileCall::Rename), 0);
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), normalised);
    EXPECT_EQ(folder_.ReadBytes("Thdat.bak"), typed);
    EXPECT_EQ(window.PointCount(), 1);
    EXPECT_EQ(window.Lines(ControlId::Memo2), shown);
    EXPECT_TRUE(window.IsEnabled(ControlId::Button16));
    EXPECT_TRUE(window.Boxes().empty());
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Thdat.bak", "Thdat.txt"}));
}

// A scratch file left by a failed run goes also when the sheet needs no
// writing.
TEST_F(SheetNormalisationTest, NormalisingAgainRemovesAScratchFileLeftBehind) {
    folder_.WriteBytes("Thdat.txt", kOnePointNormalised);
    folder_.WriteBytes("Vemra_v.txt", "left by a failed run\r\n");

    window_.Click(ControlId::Button8);

    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Thdat.txt"}));
    EXPECT_EQ(window_.PointCount(), 1);
}

// A sheet that differs from its normalised form anywhere, at its last byte
// too, is written, with its backup.
struct AlmostNormalisedCase {
    const char* name;
    std::string sheet;
};

void PrintTo(const AlmostNormalisedCase& row, std::ostream* out) {
    *out << row.name;
}

class SheetAlmostNormalised : public test::SheetCommandTest,
                              public ::testing::WithParamInterface<AlmostNormalisedCase> {};

TEST_P(SheetAlmostNormalised, IsWrittenWithItsBackup) {
    folder_.WriteBytes("Thdat.txt", GetParam().sheet);

    window_.Click(ControlId::Button8);

    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), kOnePointNormalised);
    EXPECT_TRUE(folder_.Contains("Thdat.bak"));
    EXPECT_EQ(window_.PointCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetAlmostNormalised,
    ::testing::Values(
        AlmostNormalisedCase{"BlankLineAtTheEnd", kOnePointNormalised + "\r\n"},
        AlmostNormalisedCase{"NoLineEndAtTheEnd",
                             kOnePointNormalised.substr(0, kOnePointNormalised.size() - 2)},
        AlmostNormalisedCase{
            "LastNameNotAligned",
            kOnePointNormalised.substr(0, kOnePointNormalised.size() - 10) + "pp4444\r\n"},
        AlmostNormalisedCase{"ByteOrderMark", "\xEF\xBB\xBF" + kOnePointNormalised},
        AlmostNormalisedCase{"LineFeedsOnly",
                             [] {
                                 std::string text = kOnePointNormalised;
                                 std::erase(text, '\r');
                                 return text;
                             }()}),
    [](const ::testing::TestParamInfo<AlmostNormalisedCase>& row) { return row.param.name; });

// The readers end a sheet's data at its first Ctrl-Z: lines after it would
// be lost, in the sheet and its backup alike, so such a sheet is refused,
// naming the line, and nothing changes. A Ctrl-Z at the end, as old editors
// wrote it, is dropped.
TEST_F(SheetNormalisationTest, LinesAfterACtrlZAreRefusedAndATrailingOneIsDropped) {
    const std::string cut = "pp2222\r\npp1111 56 25 48\r\n125.122\r\n\x1A";
    const std::string sheet = cut + "T1 232 31 48\r\n68.781\r\npp5555 219 53 24\r\npp4444\r\n";
    folder_.WriteBytes("Thdat.txt", sheet);
    window_.SetPointCount(5);

    window_.Click(ControlId::Button8);

    EXPECT_EQ(window_.Boxes(),
              std::vector<BoxRecord>{Refusal(
                  "Файл Thdat.txt, строка 4: после символа конца файла (Ctrl-Z) в нём есть ещё "
                  "данные, а программа читает файл только до этого символа, поэтому они были бы "
                  "потеряны. Файл не изменён. Удалите этот символ в текстовом редакторе и "
                  "повторите команду.")});
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), sheet);
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"Thdat.txt"});
    EXPECT_EQ(window_.PointCount(), 5);
    EXPECT_FALSE(window_.IsEnabled(ControlId::Button16));

    folder_.WriteBytes("Thdat.txt", kOnePointInput + "\x1A\r\n");
    window_.Click(ControlId::Button8);
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), kOnePointNormalised);
    EXPECT_EQ(folder_.ReadBytes("Thdat.bak"), kOnePointInput);
    EXPECT_EQ(window_.PointCount(), 1);
}

TEST_F(SheetNormalisationTest, AMissingSheetIsRefusedAndNothingChanges) {
    // Any value other than the 0 of a fresh window would do; it reveals a run that resets the
    // count before it refuses.
    window_.SetPointCount(5);
    const std::vector<std::string> memo2 = window_.Lines(ControlId::Memo2);

    window_.Click(ControlId::Button8);

    EXPECT_EQ(window_.Boxes(), std::vector<BoxRecord>{Refusal("В каталоге нет файла Thdat.txt")});
    // An empty folder also means that no backup and no scratch file are made before the sheet is
    // looked up.
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{});
    EXPECT_EQ(window_.PointCount(), 5);
    EXPECT_EQ(window_.Lines(ControlId::Memo2), memo2);
    EXPECT_FALSE(window_.IsEnabled(ControlId::Button16));
}

// Sheets the reading cannot come out of: an even number of non-blank lines
// or fewer than three never bring the count of remaining lines to 0, so the
// reading goes on until a number is missing; and a word that is not a number
// where one is expected.
struct ReadErrorCase {
    const char* name;
    std::string sheet;
};

void PrintTo(const ReadErrorCase& row, std::ostream* out) {
    *out << row.name;
}

class SheetReadError : public test::SheetCommandTest,
                       public ::testing::WithParamInterface<ReadErrorCase> {};

TEST_P(SheetReadError, StopsWithTheReadErrorAndLeavesTheSheetAsItWas) {
    const ReadErrorCase& row = GetParam();
    folder_.WriteBytes("Thdat.txt", row.sheet);
    window_.SetPointCount(5);
    const std::vector<std::string> memo2 = window_.Lines(ControlId::Memo2);
    window_.AnswerErrorBox(ErrorBoxAnswer::Ok);

    window_.Click(ControlId::Button8);

    EXPECT_EQ(window_.Boxes(), std::vector<BoxRecord>{ErrorBox("Invalid input")});
    // The comparison is byte for byte, blank lines included, so the sheet may only be replaced
    // after the whole of it has been read.
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), row.sheet);
    EXPECT_EQ(window_.PointCount(), 5);
    EXPECT_EQ(window_.Lines(ControlId::Memo2), memo2);
    EXPECT_FALSE(window_.IsEnabled(ControlId::Button16));
    // The backup and the scratch file stay; no temporary file is left.
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Thdat.bak", "Thdat.txt", "Vemra_v.txt"}));
}

// The six lines of numbers contain no word that could stop the reading, so it ends only where the
// data runs out. "125.122m" shows that a number followed by other characters is not accepted for
// its leading part. "T1 232 31" is read reversed as "31 232 T1", so T1 stands where the degrees
// are expected; "232 31 48" without a name is valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetReadError,
    ::testing::Values(
        ReadErrorCase{"EmptySheet", ""}, ReadErrorCase{"OnlyBlankLines", "  \r\n\t\r\n\r\n"},
        ReadErrorCase{"OneLine", "pp2222\r\n"},
        ReadErrorCase{"TwoLines", "pp2222\r\npp1111 56 25 48\r\n"},
        ReadErrorCase{"FourLines", CrLfFile({"pp2222", "pp1111 56 25 48", "125.122", "pp4444"})},
        ReadErrorCase{"SixLines", CrLfFile({"pp2222", "pp1111 56 25 48", "125.122", "T1 232 31 48",
                                            "68.781", "pp4444"})},
        ReadErrorCase{"SixLinesOfNumbersReadToTheEnd",
                      CrLfFile({"1", "1 2 3", "4", "1 2 3", "4", "5"})},
        ReadErrorCase{"WordThatIsNotANumber", OnePointWith("T1 232 3x 48")},
        ReadErrorCase{"LengthWithAUnit",
                      CrLfFile({"pp2222", "pp1111 56 25 48", "125.122m", "T1 232 31 48", "68.781",
                                "pp5555 219 53 24", "pp4444"})},
        ReadErrorCase{"AngleOfTwoNumbers", OnePointWith("T1 232 31")}),
    [](const ::testing::TestParamInfo<ReadErrorCase>& row) { return row.param.name; });

TEST_F(SheetNormalisationTest, AFailedRunKeepsTheBackupAndTheScratchFile) {
    folder_.WriteBytes("Thdat.txt", CrLfFile({"pp2222", " pp1111  56 25 48", "125.122", "pp4444"}));
    window_.AnswerErrorBox(ErrorBoxAnswer::Ok);

    window_.Click(ControlId::Button8);

    EXPECT_EQ(folder_.ReadBytes("Thdat.bak"),
              CrLfFile({"pp2222", "pp1111  56 25 48", "125.122", "pp4444"}));
    // Shows the intermediate form: the words of each line in reverse order with single blanks
    // between them, so that seconds, minutes and degrees precede the name whatever the name
    // contains.
    EXPECT_EQ(folder_.ReadBytes("Vemra_v.txt"),
              CrLfFile({"pp2222", "48 25 56 pp1111", "125.122", "pp4444"}));
}

// A later successful run after a failed one shows the new sheet and count.
TEST_F(SheetNormalisationTest, ASuccessfulRunAfterAFailedOneRemovesTheScratchFile) {
    folder_.WriteBytes("Thdat.txt", CrLfFile({"pp2222", "pp1111 56 25 48", "125.122", "pp4444"}));
    window_.AnswerErrorBox(ErrorBoxAnswer::Ok);
    window_.Click(ControlId::Button8);

    // The first run has left its scratch file and backup in the folder. The second must neither
    // mix in those old lines nor leave the scratch file behind, and it needs no scripted answer
    // because no error box is due.
    folder_.WriteBytes("Thdat.txt", kOnePointInput);
    window_.Click(ControlId::Button8);

    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), kOnePointNormalised);
    EXPECT_EQ(window_.PointCount(), 1);
    EXPECT_FALSE(folder_.Contains("Vemra_v.txt"));
}

// A normalisation killed midway left its temporary file, 5 MB of a long
// sheet; the next normalisation, minutes later, removes it.
TEST_F(SheetNormalisationTest, TheNextRunRemovesTheTemporaryFileOfAKilledOne) {
    const std::string left = ".Thdat.txt.q7Rt2K";
    std::string partial;
    while (partial.size() < 5'000'000) {
        partial += kOnePointNormalised;
    }
    folder_.WriteBytes(left, partial);
    const auto killedAt = std::chrono::system_clock::now() - std::chrono::minutes{20};
    ASSERT_EQ(files_.SetModificationTime(
                  left, std::chrono::time_point_cast<std::chrono::nanoseconds>(killedAt)),
              0);
    folder_.WriteBytes("Thdat.txt", kOnePointInput);

    window_.Click(ControlId::Button8);

    EXPECT_EQ(window_.Boxes(), std::vector<BoxRecord>{});
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), kOnePointNormalised);
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Thdat.bak", "Thdat.txt"}));
}

// Every file operation of a run may fail. Whatever fails, "Thdat.txt" is
// either the sheet as it was (and the window as it was) or the complete new
// sheet: never anything in between.
class SheetNormalisationFaults : public test::SheetCommandTest {
  protected:
    void SetUp() override {
        folder_.WriteBytes("Thdat.txt", TestExampleFixture("Thdat.input.txt"));
    }

    // Runs the normalisation on a file system that fails as `faulty` says.
    void RunWith(test::FaultyFileSystem& faulty, RecordingWindow& window) {
        // The commands must be registered before the click that runs them. The count of 5 differs
        // from the 7 of a complete run, so the callers can tell an untouched window from an
        // updated one.
        RegisterSheetCommands(window.Commands(), window, faulty);
        window.SetPointCount(5);
        window.Click(ControlId::Button8);
    }

    // The writes and all the calls of a run that succeeds.
    struct CallCounts {
        int writes = 0;
        // Includes the writes, and is the highest call number worth failing.
        int all = 0;
    };
    CallCounts CountCalls() {
        // No failure is set on this wrapper, so it only counts the calls while the work is done on
        // the real files.
        test::FaultyFileSystem counting(files_);
        RecordingWindow window;
        RunWith(counting, window);
        // Guards the counts: a run that stopped early would give too few calls, and the loops
        // built on them would skip the later ones.
        EXPECT_EQ(window.PointCount(), 7);
        // The counted run has replaced the sheet by its normalised form, so the input is put back
        // for the caller.
        folder_.WriteBytes("Thdat.txt", TestExampleFixture("Thdat.input.txt"));
        return {counting.Count(FileCall::Write), counting.Count()};
    }
};

TEST_F(SheetNormalisationFaults, EachFailedWriteLeavesTheSheetAndTheWindowAsTheyWere) {
    const std::string input = TestExampleFixture("Thdat.input.txt");
    const int writes = CountCalls().writes;
    ASSERT_GE(writes, 2);  // backup, new sheet (the scratch lines are made as they are read)
    for (int failing = 1; failing <= writes; ++failing) {
        SCOPED_TRACE("failing write " + std::to_string(failing));
        // A new wrapper and a new window for each pass restart the call numbers at 1 and clear the
        // boxes. The sheet needs no rewriting here, because each pass is expected to leave it as
        // it was.
        test::FaultyFileSystem faulty(files_);
        faulty.FailCall(FileCall::Write, failing, ENOSPC);
        RecordingWindow window;
        const std::vector<std::string> memo2 = window.Lines(ControlId::Memo2);
        window.AnswerErrorBox(ErrorBoxAnswer::Ok);

        RunWith(faulty, window);

        EXPECT_EQ(window.Boxes(), std::vector<BoxRecord>{ErrorBox("Disk Full")});
        EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), input);
        EXPECT_EQ(window.PointCount(), 5);
        EXPECT_EQ(window.Lines(ControlId::Memo2), memo2);
        EXPECT_FALSE(window.IsEnabled(ControlId::Button16));
        // Which of the backup and the scratch file exist depends on the write that failed, so the
        // names are checked one by one; any other name would be a temporary file left behind.
        for (const std::string& name : folder_.Names()) {
            EXPECT_TRUE(name == "Thdat.txt" || name == "Thdat.bak" || name == "Vemra_v.txt")
                << name;
        }
    }
}

TEST_F(SheetNormalisationFaults, AnyFailedCallLeavesTheOldOrTheCompleteNewSheet) {
    const std::string input = TestExampleFixture("Thdat.input.txt");
    const std::string normalised = TestExampleFixture("Thdat.normalised.txt");
    const int calls = CountCalls().all;
    for (int failing = 1; failing <= calls; ++failing) {
        SCOPED_TRACE("failing call " + std::to_string(failing));
        // An earlier pass may have ended with the complete new sheet, so each pass has to start
        // from the input again.
        folder_.WriteBytes("Thdat.txt", input);
        test::FaultyFileSystem faulty(files_);
        faulty.FailAnyCall(failing, EIO);
        RecordingWindow window;
        const std::vector<std::string> memo2 = window.Lines(ControlId::Memo2);
        // Some failures end in an error box, others not at all (a failed
        // look-up of the sheet is a missing sheet, a failed removal of a
        // temporary file is not reported); the answer is scripted for the
        // first kind and used up by hand for the others.
        window.AnswerErrorBox(ErrorBoxAnswer::Ok);

        RunWith(faulty, window);
        // Taken before the box below is shown by hand, so that this box cannot pass for one of the
        // run. A refusal is not of the error kind and does not use up the scripted answer.
        const bool errorShown =
            !window.Boxes().empty() && window.Boxes().back().kind == BoxKind::Error;
        if (!errorShown) {
            static_cast<void>(window.ShowErrorBox(""));
        }

        const std::string sheet = folder_.ReadBytes("Thdat.txt");
        // An unchanged sheet demands an unchanged window. Once the new sheet is in place a later
        // call may still fail, so only the bytes of the file are checked then.
        if (sheet == input) {
            EXPECT_EQ(window.PointCount(), 5);
            EXPECT_EQ(window.Lines(ControlId::Memo2), memo2);
            EXPECT_FALSE(window.IsEnabled(ControlId::Button16));
        } else {
            EXPECT_EQ(sheet, normalised);
        }
    }
}

}  // namespace
}  // namespace vemra
