#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "catalog/CatalogCommandTest.h"
#include "support/FaultyFileSystem.h"

namespace vemra::test::catalog {
namespace {

using ::testing::ElementsAre;

using NormaliseCatalog = CatalogCommandTest;

TEST_F(NormaliseCatalog, TestCatalogBecomesTheNormalisedLayout) {
    const std::string input = TestExampleFixture("Obcat.input.txt");
    WriteCatalog(input);

    window_.Click(ControlId::Button7);

    const std::string normalised = TestExampleFixture("Obcat.normalised.txt");
    EXPECT_EQ(Catalog(), normalised);
    EXPECT_EQ(Catalog(), NormalisedCatalog(kNormalisedRecords));
    EXPECT_EQ(Memo1(), ShownWithCount(normalised, 7));
    EXPECT_EQ(Memo1().back(), "- Всего пунктов: 7");
    EXPECT_EQ(folder_.ReadBytes(kBackup), input);
    EXPECT_THAT(folder_.Names(), ElementsAre("Obcat.bak", "Obcat.txt"));  // no obv.txt
    EXPECT_TRUE(window_.IsEnabled(ControlId::Button5));
    EXPECT_TRUE(window_.Boxes().empty());
}

TEST_F(NormaliseCatalog, NormalisedCatalogStaysTheSame) {
    const std::string normalised = TestExampleFixture("Obcat.normalised.txt");
    WriteCatalog(normalised);

    window_.Click(ControlId::Button7);
    EXPECT_EQ(Catalog(), normalised);
    window_.Click(ControlId::Button7);
    EXPECT_EQ(Catalog(), normalised);
    EXPECT_EQ(Memo1(), ShownWithCount(normalised, 7));
    EXPECT_THAT(folder_.Names(), ElementsAre("Obcat.txt"));  // nothing to back up
}

// The compute normalises the catalog before each of its passes. A catalog
// that would come out byte for byte as it stands is not written at all, nor
// is its backup, so "Obcat.bak" keeps the catalog as the user typed it (here
// a name that the 8 columns cut).
TEST_F(NormaliseCatalog, NormalisingAgainWritesNothingAndTheBackupKeepsTheTypedCatalog) {
    const std::string typed = CrLfFile({"1", "Helen_long 588240 2254100 325"});
    WriteCatalog(typed);
    window_.Click(ControlId::Button7);
    const std::string normalised = NormalisedCatalog({"Helen_lo 588240.000 2254100.000   325.000"});
    ASSERT_EQ(Catalog(), normalised);
    ASSERT_EQ(folder_.ReadBytes(kBackup), typed);

    FaultyFileSystem counting(files_);
    RecordingWindow window;
    RegisterCatalogCommands(window.Commands(), window, counting);
    window.Click(ControlId::Button7);

    EXPECT_EQ(counting.Count(FileCall::Write), 0);
    EXPECT_EQ(counting.Count(FileCall::Rename), 0);
    EXPECT_EQ(Catalog(), normalised);
    EXPECT_EQ(folder_.ReadBytes(kBackup), typed);
    EXPECT_EQ(window.Lines(ControlId::Memo1), ShownWithCount(normalised, 1));
    EXPECT_TRUE(window.IsEnabled(ControlId::Button5));
    EXPECT_TRUE(window.Boxes().empty());
    EXPECT_THAT(folder_.Names(), ElementsAre("Obcat.bak", "Obcat.txt"));
}

// A catalog that differs from its normalised form anywhere, at its last
// byte too, is written, with its backup.
struct AlmostNormalisedCase {
    const char* name;
    std::string catalog;
};

void PrintTo(const AlmostNormalisedCase& row, std::ostream* out) {
    *out << row.name;
}

class NormaliseAlmostNormalised : public CatalogCommandTest,
                                  public ::testing::WithParamInterface<AlmostNormalisedCase> {};

TEST_P(NormaliseAlmostNormalised, IsWrittenWithItsBackup) {
    WriteCatalog(GetParam().catalog);

    window_.Click(ControlId::Button7);

    EXPECT_EQ(Catalog(), NormalisedCatalog(kNormalisedRecords));
    EXPECT_TRUE(folder_.Contains(kBackup));
    EXPECT_TRUE(window_.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NormaliseAlmostNormalised,
    ::testing::Values(
        AlmostNormalisedCase{"WrongCountInTheHeader",
                             "     8\r\n" + NormalisedCatalog(kNormalisedRecords).substr(8)},
        AlmostNormalisedCase{"BlankLineAtTheEnd", NormalisedCatalog(kNormalisedRecords) + "\r\n"},
        AlmostNormalisedCase{"NoLineEndAtTheEnd",
                             NormalisedCatalog(kNormalisedRecords)
                                 .substr(0, NormalisedCatalog(kNormalisedRecords).size() - 2)},
        AlmostNormalisedCase{"ByteOrderMark",
                             "\xEF\xBB\xBF" + NormalisedCatalog(kNormalisedRecords)},
        AlmostNormalisedCase{"LineFeedsOnly",
                             [] {
                                 std::string text = NormalisedCatalog(kNormalisedRecords);
                                 std::erase(text, '\r');
                                 return text;
                             }()}),
    [](const ::testing::TestParamInfo<AlmostNormalisedCase>& row) { return row.param.name; });

TEST_F(NormaliseCatalog, MissingCatalogIsRefused) {
    const std::vector<std::string> shownBefore = Memo1();

    window_.Click(ControlId::Button7);

    EXPECT_THAT(window_.Boxes(), ElementsAre(Refusal("В каталоге нет файла Obcat.txt")));
    EXPECT_TRUE(folder_.Names().empty());
    EXPECT_EQ(Memo1(), shownBefore);
    EXPECT_FALSE(window_.IsEnabled(ControlId::Button5));
}

struct LayoutCase {
    const char* name;
    std::string input;                 // the catalog as typed
    std::vector<std::string> records;  // the normalised records
};

void PrintTo(const LayoutCase& row, std::ostream* out) {
    *out << row.name;
}

class NormaliseLayout : public CatalogCommandTest,
                        public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(NormaliseLayout, GivesTheNormalisedRecordsUnderTheirCount) {
    WriteCatalog(GetParam().input);

    window_.Click(ControlId::Button7);

    const std::string expected = NormalisedCatalog(GetParam().records);
    EXPECT_EQ(Catalog(), expected);
    EXPECT_EQ(Memo1(), ShownWithCount(expected, static_cast<int>(GetParam().records.size())));
    EXPECT_FALSE(folder_.Contains(kScratch));
    EXPECT_TRUE(window_.IsEnabled(ControlId::Button5));
    EXPECT_TRUE(window_.Boxes().empty());
}

const std::string kHelen = "   Helen 588240.000 2254100.000   325.000";
const std::string kPp1111 = "  pp1111 593718.950 2324953.470   225.123";

INSTANTIATE_TEST_SUITE_P(
    Cases, NormaliseLayout,
    ::testing::Values(
        LayoutCase{"WrongHeaderCountIsReplaced",
                   CrLfFile({"     3", "Helen 588240 2254100 325"}),
                   {kHelen}},
        LayoutCase{"TextHeaderIsReplaced",
                   CrLfFile({"Catalog of the survey", "pp1111 593718.95 2324953.47 225.123"}),
                   {kPp1111}},
        LayoutCase{"WithoutHeaderTheFirstRecordIsLost",
                   CrLfFile({"Helen 588240 2254100 325", "pp1111 593718.95 2324953.47 225.123"}),
                   {kPp1111}},
        LayoutCase{"BlankLinesAreDroppedAndNotCounted",
                   CrLfFile({"7", "", "Helen 588240 2254100 325", "   ", "\t \x01",
                             "pp1111 593718.95 2324953.47 225.123", "", ""}),
                   {kHelen, kPp1111}},
        LayoutCase{"LongNameIsCutToEightBytes",
                   CrLfFile({"1", "Helen_long 588240 2254100 325"}),
                   {"Helen_lo 588240.000 2254100.000   325.000"}},
        LayoutCase{"CyrillicNameIsCutToEightBytes",
                   CrLfFile({"1", "Пункт1 1 2 3"}),
                   {"Пунк      1.000       2.000     3.000"}},
        LayoutCase{"TwoWordNameComesOutReversed",
                   CrLfFile({"1", "pp 11 1 2 3"}),
                   {"   11 pp      1.000       2.000     3.000"}},
        LayoutCase{"QuotedNameIsOrdinaryWords",
                   CrLfFile({"1", "\"pp 11\" 1 2 3"}),
                   {" 11\" \"pp      1.000       2.000     3.000"}},
        LayoutCase{"ThreeNumbersOnlyGiveAnEmptyName",
                   CrLfFile({"1", "1 2 3"}),
                   {"              1.000       2.000     3.000"}},
        LayoutCase{"TabsSeparateWords",
                   CrLfFile({"1", "pp1111\t593718.95\t\t2324953.47\t225.123"}),
                   {kPp1111}},
        LayoutCase{"NegativeValuesKeepTheirSign",
                   CrLfFile({"1", "neg -1.5 -2.25 -0.0004"}),
                   {"     neg     -1.500      -2.250    -0.000"}},
        LayoutCase{"RecordsWithOneNameAllStayInOrder",
                   CrLfFile({"2", "A 4 5 6", "A 1 2 3"}),
                   {"       A      4.000       5.000     6.000",
                    "       A      1.000       2.000     3.000"}},
        LayoutCase{"AnyLineEndAndNoneAtTheEnd",
                   "1\nHelen 588240 2254100 325\rpp1111 593718.95 2324953.47 225.123",
                   {kHelen, kPp1111}},
        LayoutCase{"ATrailingCtrlZIsDropped",
                   CrLfFile({"1", "Helen 588240 2254100 325"}) + "\x1A\r\n\x1A",
                   {kHelen}},
        LayoutCase{"SevenDigitXFillsItsColumns",
                   CrLfFile({"1", "pp 1234567 2325500 100"}),
                   {"      pp1234567.000 2325500.000   100.000"}},
        LayoutCase{"EmptyFileGivesHeaderZero", "", {}}),
    [](const ::testing::TestParamInfo<LayoutCase>& row) { return row.param.name; });

// The readers end the catalog's data at its first Ctrl-Z: records after it
// would be lost, so such a catalog is refused, naming the line, and nothing
// changes.
TEST_F(NormaliseCatalog, RecordsAfterACtrlZAreRefusedAndNothingChanges) {
    const std::string input = CrLfFile({"2", "Helen 588240 2254100 325", "\x1App1111 1 2 3"});
    WriteCatalog(input);

    window_.Click(ControlId::Button7);

    EXPECT_THAT(window_.Boxes(),
                ElementsAre(Refusal(
                    "Файл Obcat.txt, строка 3: после символа конца файла (Ctrl-Z) в нём есть "
                    "ещё данные, а программа читает файл только до этого символа, поэтому они "
                    "были бы потеряны. Файл не изменён. Удалите этот символ в текстовом "
                    "редакторе и повторите команду.")));
    EXPECT_EQ(Catalog(), input);
    EXPECT_THAT(folder_.Names(), ElementsAre("Obcat.txt"));
    EXPECT_FALSE(window_.IsEnabled(ControlId::Button5));
}

TEST_F(NormaliseCatalog, EmptyFileShowsHeaderZero) {
    WriteCatalog("");

    window_.Click(ControlId::Button7);

    EXPECT_EQ(Catalog(), "     0\r\n");
    EXPECT_THAT(Memo1(), ElementsAre("     0", "", "- Всего пунктов: 0"));
}

TEST_F(NormaliseCatalog, BackupIsALineCopyEndedWithCrLf) {
    WriteCatalog("7\nHelen 588240 2254100 325\r\n\r\npp1111 593718.95 2324953.47 225.123");

    window_.Click(ControlId::Button7);

    EXPECT_EQ(folder_.ReadBytes(kBackup), CrLfFile({"7", "Helen 588240 2254100 325", "",
                                                    "pp1111 593718.95 2324953.47 225.123"}));
}

// A record that cannot be read is refused before anything is written,
// naming the file and the line: the catalog and its backup stay as they
// were.
struct BadRecordCase {
    const char* name;
    std::string input;
    std::string refusal;
};

void PrintTo(const BadRecordCase& row, std::ostream* out) {
    *out << row.name;
}

class NormaliseBadRecord : public CatalogCommandTest,
                           public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(NormaliseBadRecord, IsRefusedNamingTheLineAndChangesNothing) {
    const std::string& input = GetParam().input;
    WriteCatalog(input);
    folder_.WriteBytes(kBackup, "the user's last backup\r\n");
    const std::vector<std::string> shown = Memo1();

    window_.Click(ControlId::Button7);

    EXPECT_THAT(window_.Boxes(), ElementsAre(Refusal(GetParam().refusal)));
    EXPECT_EQ(Catalog(), input);
    EXPECT_EQ(folder_.ReadBytes(kBackup), "the user's last backup\r\n");
    EXPECT_THAT(folder_.Names(), ElementsAre("Obcat.bak", "Obcat.txt"));
    EXPECT_EQ(Memo1(), shown);
    EXPECT_FALSE(window_.IsEnabled(ControlId::Button5));
}

constexpr std::string_view kLayout = " (запись каталога: имя, X, Y, H)";

std::string NotANumber(int line, std::string_view word) {
    return "Файл Obcat.txt, строка " + std::to_string(line) + ": \"" + std::string(word) +
           "\" - не число" + std::string(kLayout);
}

std::string TooFewNumbers(int line) {
    return "Файл Obcat.txt, строка " + std::to_string(line) + ": меньше трёх чисел" +
           std::string(kLayout);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NormaliseBadRecord,
    ::testing::Values(
        BadRecordCase{"WordThatIsNoNumber",
                      CrLfFile({"7", "Helen 588240 2254100 325", "pp1111 593718.95 x 225.123",
                                "pp2222 1 2 3"}),
                      NotANumber(3, "x")},
        BadRecordCase{"CommaAsDecimalPoint",
                      CrLfFile({"7", "Helen 588240 2254100 325", "pp1111 593718,95 1 2"}),
                      NotANumber(3, "593718,95")},
        BadRecordCase{"TwoNumbersAreNotMergedWithTheNextLine",
                      CrLfFile({"7", "12 5", "pp2222 1 2 3"}), TooFewNumbers(2)},
        BadRecordCase{"TwoNumbersOnTheLastLine",
                      CrLfFile({"7", "Helen 588240 2254100 325", "12 5"}), TooFewNumbers(3)},
        BadRecordCase{"TwoWords", CrLfFile({"7", "pp1111 593718.95", "pp2222 1 2 3"}),
                      TooFewNumbers(2)},
        BadRecordCase{"OneWord", CrLfFile({"7", "Helen 588240 2254100 325", "pp2222"}),
                      TooFewNumbers(3)},
        BadRecordCase{"SevenDigitXJoinedToTheName",
                      CrLfFile({"     1", "      pp1234567.000 2325500.000   100.000"}),
                      NotANumber(2, "pp1234567.000")},
        BadRecordCase{"NotANumberWord",
                      CrLfFile({"2", "Helen 588240 2254100 325", "", "pp1111 nan 2254100 325"}),
                      NotANumber(4, "nan")},
        BadRecordCase{"BeyondTheLargestNumber", CrLfFile({"1", "pp1111 593718.95 1e400 225.123"}),
                      NotANumber(2, "1e400")},
        BadRecordCase{"LetterAfterTheDigits",
                      CrLfFile({"1", "pp1111 607558.553x 2254100.000 225.123"}),
                      NotANumber(2, "607558.553x")},
        BadRecordCase{"MissingHeight", CrLfFile({"2", "pp1111 607558.553 2254100.000", "A 1 2 3"}),
                      NotANumber(2, "pp1111")}),
    [](const ::testing::TestParamInfo<BadRecordCase>& row) { return row.param.name; });

TEST_F(NormaliseCatalog, SevenDigitXIsReadOnceButNotTwice) {
    WriteCatalog(CrLfFile({"1", "pp 1234567 2325500 100"}));
    window_.Click(ControlId::Button7);
    const std::string once = Catalog();
    ASSERT_EQ(once, CrLfFile({"     1", "      pp1234567.000 2325500.000   100.000"}));

    window_.Click(ControlId::Button7);

    EXPECT_THAT(window_.Boxes(), ElementsAre(Refusal(NotANumber(2, "pp1234567.000"))));
    EXPECT_EQ(Catalog(), once);
}

}  // namespace
}  // namespace vemra::test::catalog
