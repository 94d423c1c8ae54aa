#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cli/CommandLine.h"

namespace vemra::cli {
namespace {

using enum ControlId;

// The project data of the report as the window starts with them.
std::vector<EditText> ReportEdits(std::string verifiedBy = "И.И. Примеров") {
    return {
        {Edit6, "Многоэтажный многоквартирный жилой дом с подземной автопарковкой и аквапарком"},
        {Edit7, "по ул. Водная в Советском районе г. Челябинска"},
        {Edit8, "ООО Строители"},
        {Edit9, "ИП Примеров И.И."},
        {Edit10, "Договор № 210 от 30 января 2015 г."},
        {Edit11, "635246, 2008 г.в."},
        {Edit12, "_____________"},
        {Edit13, std::move(verifiedBy)}};
}

ConsoleCommand Compute(std::string mb = "20", std::string fabs = "0.10",
                       std::string frel = "3000") {
    return {"compute", {{Edit24, mb}, {Edit26, fabs}, {Edit25, frel}}, Button3};
}

ConsoleCommand Plain(std::string name, ControlId button) {
    return {std::move(name), {}, button};
}

CommandLine Commands(std::vector<ConsoleCommand> commands) {
    CommandLine line;
    line.commands = std::move(commands);
    return line;
}

CommandLine Help(std::filesystem::path folder = ".") {
    CommandLine line;
    line.help = true;
    line.folder = std::move(folder);
    return line;
}

struct ParseCase {
    const char* name;
    std::vector<std::string> arguments;
    CommandLine expected;
};

void PrintTo(const ParseCase& row, std::ostream* out) {
    *out << row.name;
}

class ParseCommandLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, GivesTheCommandsInOrder) {
    const ParseCase& row = GetParam();

    const auto parsed = ParseCommandLine(row.arguments);

    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed))
        << std::get<UsageError>(parsed).message;
    const CommandLine& line = std::get<CommandLine>(parsed);
    EXPECT_EQ(line.help, row.expected.help);
    EXPECT_EQ(line.folder, row.expected.folder);
    EXPECT_EQ(line.questions, row.expected.questions);
    EXPECT_EQ(line.showPanes, row.expected.showPanes);
    EXPECT_EQ(line.codePage, row.expected.codePage);
    EXPECT_EQ(line.commands, row.expected.commands);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ParseCommandLineTest, ::testing::Values(
    // Commands and their arguments.
    ParseCase{"DefaultsOfTheWindow", {"compute"}, Commands({Compute()})},
    ParseCase{"OptionWithValueOrEquals", {"compute", "--fabs", "0.05", "--mb=10"},
              Commands({Compute("10", "0.05")})},
    ParseCase{"LaterOptionWins", {"compute", "--frel", "2000", "--frel", "5000"},
              Commands({Compute("20", "0.10", "5000")})},
    ParseCase{"EmptyValueIsAValue", {"report", "--verified-by="},
              Commands({{"report", ReportEdits(""), Button6}})},
    ParseCase{"EachComputeStartsFromTheDefaults", {"compute", "--fabs", "0.02", "compute"},
              Commands({Compute("20", "0.02"), Compute()})},
    ParseCase{"NegativeCoordinatesAreArguments", {"add-point", "A1", "-1.5", "-2", "3"},
              Commands({{"add-point",
                         {{Edit1, "A1"}, {Edit2, "-1.5"}, {Edit3, "-2"}, {Edit4, "3"}},
                         Button4}})},
    ParseCase{"EightLettersFitTheName", {"delete-point", "ПУНКТ123"},
              Commands({{"delete-point", {{Edit5, "ПУНКТ123"}}, Button5}})},
    ParseCase{"ReportWithTheVerifier", {"report", "--verified-by", "А.Б. Иванов"},
              Commands({{"report", ReportEdits("А.Б. Иванов"), Button6}})},
    ParseCase{"SeveralCommandsInOrder",
              {"test-example", "show-catalog", "normalize-catalog", "show-sheet",
               "normalize-sheet", "import-points", "word-report"},
              Commands({Plain("test-example", Button10), Plain("show-catalog", Button1),
                        Plain("normalize-catalog", Button7), Plain("show-sheet", Button2),
                        Plain("normalize-sheet", Button8), Plain("import-points", Button18),
                        Plain("word-report", Button12)})},
    ParseCase{"ExportsAndTheSketch", {"compute", "export", "csv", "sketch", "export", "dxf"},
              Commands({Compute(), Plain("export csv", MenuItem2), Plain("sketch", MenuItem1),
                        Plain("export dxf", MenuItem3)})},
    // Options that no edit holds reach the command only when given, the
    // later one winning; the tolerance edit starts from its default.
    ParseCase{"AdjustWithItsAccuracies",
              {"adjust", "--sigma-ppm", "50", "--sigma-angle=5", "--sigma-ppm", "20"},
              Commands({{"adjust", {{Edit24, "20"}}, MenuItem4,
                         {{"sigma-ppm", "20"}, {"sigma-angle", "5"}}}})},
    ParseCase{"AdjustWithTheDefaults", {"adjust", "--mb", "30"},
              Commands({{"adjust", {{Edit24, "30"}}, MenuItem4}})},
    // The file of import-raw and its options reach the command as options;
    // --force takes no value and is "no" unless given.
    ParseCase{"ImportRawWithItsOptions",
              {"import-raw", "../field/job 1.gsi", "--force", "--route", "X,A,B,Y",
               "--tolerance-2c=10"},
              Commands({{"import-raw", {}, MenuItem5,
                         {{"file", "../field/job 1.gsi"}, {"force", "yes"},
                          {"route", "X,A,B,Y"}, {"tolerance-2c", "10"}}}})},
    ParseCase{"ImportRawWithTheDefaults", {"import-raw", "job.gsi"},
              Commands({{"import-raw", {}, MenuItem5, {{"file", "job.gsi"}, {"force", "no"}}}})},
    // Options stand before, between or after the arguments.
    ParseCase{"ImportRawOptionsBeforeTheFile", {"import-raw", "--force", "job.gsi"},
              Commands({{"import-raw", {}, MenuItem5, {{"force", "yes"}, {"file", "job.gsi"}}}})},
    ParseCase{"ImportRawOptionsAroundTheFile",
              {"import-raw", "--route=X,A,Y", "job.gsi", "--tolerance-mo", "10", "compute"},
              Commands({{"import-raw", {}, MenuItem5,
                         {{"route", "X,A,Y"}, {"file", "job.gsi"}, {"tolerance-mo", "10"},
                          {"force", "no"}}},
                        Compute()})},
    // An accuracy's part per kilometre may be absent; small and exponent
    // values are numbers.
    ParseCase{"AccuraciesOfTheirKind",
              {"adjust", "--sigma-ppm", "0", "--sigma-length=0.5", "--mb", "1e1"},
              Commands({{"adjust", {{Edit24, "1e1"}}, MenuItem4,
                         {{"sigma-ppm", "0"}, {"sigma-length", "0.5"}}}})},
    // The system of traverses takes the compute's tolerances.
    ParseCase{"SystemWithItsTolerances",
              {"system", "--fabs", "0.05"},
              Commands({{"system", {{Edit24, "20"}, {Edit26, "0.05"}, {Edit25, "3000"}},
                         MenuItem6}})},
    ParseCase{"SystemAdjustTakesTheAdjustmentsOptions",
              {"system-adjust", "--mb", "30", "--sigma-length", "3"},
              Commands({{"system-adjust", {{Edit24, "30"}}, MenuItem7, {{"sigma-length", "3"}}}})},
    // General options.
    ParseCase{"GeneralOptions",
              {"-C", "/data/object1", "--no", "--show", "--code-page", "1251", "show-sheet"},
              [] {
                  CommandLine line = Commands({Plain("show-sheet", Button2)});
                  line.folder = "/data/object1";
                  line.questions = QuestionPolicy::No;
                  line.showPanes = true;
                  line.codePage = "1251";
                  return line;
              }()},
    ParseCase{"CodePageWithEqualsAndYesTwice",
              {"--yes", "--code-page=CP1251", "--yes", "show-sheet"},
              [] {
                  CommandLine line = Commands({Plain("show-sheet", Button2)});
                  line.questions = QuestionPolicy::Yes;
                  line.codePage = "CP1251";
                  return line;
              }()},
    ParseCase{"Help", {"--help"}, Help()},
    ParseCase{"ShortHelpAfterOptions", {"-C", "x", "-h"}, Help("x")},
    ParseCase{"HelpAfterACommand", {"compute", "--help"}, Help()}),
    [](const ::testing::TestParamInfo<ParseCase>& row) { return row.param.name; });
// clang-format on

struct ErrorCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

void PrintTo(const ErrorCase& row, std::ostream* out) {
    *out << row.name;
}

class UsageErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(UsageErrorTest, SaysWhatIsWrong) {
    const auto parsed = ParseCommandLine(GetParam().arguments);

    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
    EXPECT_EQ(std::get<UsageError>(parsed).message, GetParam().message);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, UsageErrorTest, ::testing::Values(
    ErrorCase{"Nothing", {}, "не задана команда"},
    ErrorCase{"ImportRawWithoutItsFile", {"import-raw"}, "команде import-raw нужны аргументы: ФАЙЛ"},
    ErrorCase{"ForceWithAValue", {"import-raw", "a.gsi", "--force=yes"},
              "параметр --force задаётся без значения"},
    ErrorCase{"OnlyOptions", {"--yes", "--show"}, "не задана команда"},
    ErrorCase{"UnknownCommand", {"compute", "frobnicate"}, "неизвестная команда «frobnicate»"},
    ErrorCase{"ExportWithoutFormat", {"compute", "export"},
              "после export нужно указать одно из: csv, dxf"},
    ErrorCase{"ExportToAnUnknownFormat", {"export", "xls"}, "неизвестная команда «export xls»"},
    ErrorCase{"UnknownGeneralOption", {"--verbose", "compute"},
              "неизвестный параметр «--verbose»"},
    ErrorCase{"FolderMissing", {"-C"}, "после -C нужно имя каталога"},
    ErrorCase{"CodePageMissing", {"--code-page"}, "после --code-page нужно имя кодировки"},
    ErrorCase{"YesAndNo", {"--yes", "--no", "compute"}, "--yes и --no не задаются вместе"},
    ErrorCase{"OptionValueMissing", {"compute", "--fabs"}, "после --fabs нужно значение"},
    ErrorCase{"OptionOfAnotherCommand", {"compute", "--verified-by", "x"},
              "у команды compute нет параметра «--verified-by»"},
    ErrorCase{"GeneralOptionAfterACommand", {"test-example", "--yes"},
              "общий параметр «--yes» задаётся перед первой командой"},
    ErrorCase{"ArgumentsMissing", {"add-point", "A1", "1", "2"},
              "команде add-point нужны аргументы: ИМЯ X Y H"},
    ErrorCase{"NameTooLongForTheEdit", {"delete-point", "ABCDEFGHI"},
              "аргумент ИМЯ команды delete-point длиннее 8 знаков: «ABCDEFGHI»"},
    ErrorCase{"CommandWithoutOptions", {"show-catalog", "--fabs", "1"},
              "у команды show-catalog нет параметра «--fabs»"},
    // A word of "--" is an option, never the file nor the next command.
    ErrorCase{"UnknownOptionBeforeTheFile", {"import-raw", "--frobnicate", "job.gsi"},
              "у команды import-raw нет параметра «--frobnicate»"},
    ErrorCase{"UnknownOptionForAnArgument", {"delete-point", "--pp1111"},
              "у команды delete-point нет параметра «--pp1111»"},
    ErrorCase{"GeneralOptionBeforeTheFile", {"import-raw", "--yes", "job.gsi"},
              "общий параметр «--yes» задаётся перед первой командой"},
    ErrorCase{"OptionForAValue", {"import-raw", "job.gsi", "--route", "--force"},
              "после --route нужно значение"},
    ErrorCase{"FileMissingAfterTheOptions", {"import-raw", "--force"},
              "команде import-raw нужны аргументы: ФАЙЛ"}),
    [](const ::testing::TestParamInfo<ErrorCase>& row) { return row.param.name; });
// clang-format on

struct NumberCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string option;
    std::string value;
    std::string kind = "положительным";
};

void PrintTo(const NumberCase& row, std::ostream* out) {
    *out << row.name;
}

class NumericOptionTest : public ::testing::TestWithParam<NumberCase> {};

// A tolerance or an accuracy that is no finite number above zero, or is
// written with a comma, is a fault of the command line.
TEST_P(NumericOptionTest, IsRefusedNamingTheOption) {
    const NumberCase& row = GetParam();

    const auto parsed = ParseCommandLine(row.arguments);

    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
    EXPECT_EQ(std::get<UsageError>(parsed).message, "значение параметра " + row.option +
                                                        " должно быть " + row.kind +
                                                        " числом с точкой: «" + row.value + "»");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, NumericOptionTest, ::testing::Values(
    NumberCase{"CollimationNan", {"import-raw", "a.gsi", "--tolerance-2c", "nan"}, "--tolerance-2c", "nan"},
    NumberCase{"CollimationLetters", {"import-raw", "a.gsi", "--tolerance-2c", "abc"}, "--tolerance-2c", "abc"},
    NumberCase{"CollimationComma", {"import-raw", "a.gsi", "--tolerance-2c", "0,5"}, "--tolerance-2c", "0,5"},
    NumberCase{"CollimationBeyondDouble", {"import-raw", "a.gsi", "--tolerance-2c=1e999"}, "--tolerance-2c", "1e999"},
    NumberCase{"CollimationNegative", {"import-raw", "--tolerance-2c", "-5", "a.gsi"}, "--tolerance-2c", "-5"},
    NumberCase{"CollimationZero", {"import-raw", "a.gsi", "--tolerance-2c", "0"}, "--tolerance-2c", "0"},
    NumberCase{"IndexInfinite", {"import-raw", "a.gsi", "--tolerance-mo", "inf"}, "--tolerance-mo", "inf"},
    NumberCase{"LengthRatioEmpty", {"import-raw", "a.gsi", "--tolerance-length="}, "--tolerance-length", ""},
    NumberCase{"AngleToleranceZero", {"compute", "--mb", "0"}, "--mb", "0"},
    NumberCase{"LinearToleranceNegative", {"system", "--fabs=-0.1"}, "--fabs", "-0.1"},
    NumberCase{"RelativeToleranceBlank", {"compute", "--frel", "3 000"}, "--frel", "3 000"},
    NumberCase{"HeightToleranceZero", {"compute", "--tolerance-fh", "0"}, "--tolerance-fh", "0"},
    NumberCase{"LegDifferenceNegative", {"compute", "--tolerance-dh=-0.04"}, "--tolerance-dh", "-0.04"},
    NumberCase{"LevellingToleranceLetters", {"compute", "--tolerance-levelling", "mm"}, "--tolerance-levelling", "mm"},
    NumberCase{"AngleAccuracyNan", {"adjust", "--sigma-angle", "NaN"}, "--sigma-angle", "NaN"},
    NumberCase{"LengthAccuracyZero", {"system-adjust", "--sigma-length", "0"}, "--sigma-length", "0"},
    NumberCase{"PpmNegative", {"adjust", "--sigma-ppm", "-1"}, "--sigma-ppm", "-1", "неотрицательным"},
    NumberCase{"AdjustToleranceComma", {"system-adjust", "--mb", "2,5"}, "--mb", "2,5"}),
    [](const ::testing::TestParamInfo<NumberCase>& row) { return row.param.name; });
// clang-format on

}  // namespace
}  // namespace vemra::cli
