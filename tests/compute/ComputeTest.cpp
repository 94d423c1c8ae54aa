#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "commands/RegisterCommands.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"
#include "textio/FileLines.h"
#include "window/RecordingWindow.h"

namespace vemra {
namespace {

using test::TestExampleFixture;

// Gives each test its own window already bound to the commands. Tests that loop over cases, or
// need other separators, build a local window and must register the commands on it themselves,
// because SetUp covers window_ alone.
class ComputeTest : public test::WorkingFolderTest {
  protected:
    void SetUp() override { RegisterCommands(window_.Commands(), window_, files_); }

    // Writes the inputs in their form before normalisation. The computation rewrites both files,
    // so a test that runs it again in the same folder calls this again first.
    void WriteTestExample() {
        folder_.WriteBytes("Obcat.txt", TestExampleFixture("Obcat.input.txt"));
        folder_.WriteBytes("Thdat.txt", TestExampleFixture("Thdat.input.txt"));
    }

    void Compute() { window_.Click(ControlId::Button3); }

    // True when all three buttons are on. Its negation would hold with two of them still on, so a
    // test that expects every one to be off uses AnyReportButtonEnabled() instead.
    bool ReportButtonsEnabled() const {
        return window_.IsEnabled(ControlId::Button18) && window_.IsEnabled(ControlId::Button9) &&
               window_.IsEnabled(ControlId::Button6);
    }

    bool AnyReportButtonEnabled() const {
        return window_.IsEnabled(ControlId::Button18) || window_.IsEnabled(ControlId::Button9) ||
               window_.IsEnabled(ControlId::Button6);
    }

    RecordingWindow window_;
};

TEST_F(ComputeTest, TestExampleGivesTheListingAndTheCoordinateFileByteForByte) {
    WriteTestExample();
    Compute();

    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), TestExampleFixture("Thlst.txt"));
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt"), TestExampleFixture("Vemra.txt"));
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), TestExampleFixture("Obcat.normalised.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), TestExampleFixture("Thdat.normalised.txt"));
    EXPECT_TRUE(window_.Boxes().empty()) << "no verdict, no message";
    EXPECT_EQ(window_.Lines(ControlId::Memo3), LoadLines(files_, "Thlst.txt"));
    // The computation presses the two normalisation buttons itself, and those presses are what the
    // list holds: three pairs, catalog before sheet. The click on Button3 made by Compute() does
    // not appear in it.
    EXPECT_TRUE(ReportButtonsEnabled());
    // The normalisations ran at the start and before each later pass.
    const std::vector<ControlId> presses = {ControlId::Button7, ControlId::Button8,
                                            ControlId::Button7, ControlId::Button8,
                                            ControlId::Button7, ControlId::Button8};
    EXPECT_EQ(window_.Presses(), presses);
}

// The compute normalises both inputs before each pass; once they are
// normalised, nothing is written again, so the backups keep the files as the
// user typed them (the test example's sheet has irregular spacing, which its
// backup keeps trimmed).
TEST_F(ComputeTest, TheBackupsKeepTheTypedFilesThroughTheWholeComputation) {
    WriteTestExample();
    window_.Click(ControlId::Button8);
    const std::string sheetBackup = folder_.ReadBytes("Thdat.bak");
    folder_.WriteBytes("Thdat.txt", TestExampleFixture("Thdat.input.txt"));

    Compute();

    ASSERT_EQ(folder_.ReadBytes("Thlst.txt"), TestExampleFixture("Thlst.txt"));
    EXPECT_EQ(folder_.ReadBytes("Obcat.bak"), TestExampleFixture("Obcat.input.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thdat.bak"), sheetBackup);
    EXPECT_NE(sheetBackup, TestExampleFixture("Thdat.normalised.txt"));

    // And so through a second computation on the normalised files.
    Compute();
    EXPECT_EQ(folder_.ReadBytes("Obcat.bak"), TestExampleFixture("Obcat.input.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thdat.bak"), sheetBackup);
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), TestExampleFixture("Thlst.txt"));
}

// The linear verdict comes twice, while the angular one in the next test comes three times. It
// changes the listing but not the coordinates: Vemra.txt equals the one computed with the default
// tolerance.
TEST_F(ComputeTest, TightLinearToleranceGivesTwoVerdictsAndTheBlunderHint) {
    WriteTestExample();
    window_.SetText(ControlId::Edit26, "0.02");
    Compute();

    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), TestExampleFixture("Thlst.tight.txt"));
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt"), TestExampleFixture("Vemra.txt"));
    const std::vector<std::string> messages = {"Линии не в допуске !!!", "Линии не в допуске !!!"};
    EXPECT_EQ(window_.Informations(), messages);
    EXPECT_TRUE(ReportButtonsEnabled());
}

TEST_F(ComputeTest, AnglesOutOfToleranceAreReportedThreeTimesAndTheTraverseIsStillAdjusted) {
    WriteTestExample();
    // A tolerance of 0 makes any angular misclosure fail, and the test example has one of about
    // -24 seconds.
    window_.SetText(ControlId::Edit24, "0");
    Compute();

    const std::vector<std::string> messages(3, "Углы не в допуске !!!");
    EXPECT_EQ(window_.Informations(), messages);
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt"), TestExampleFixture("Vemra.txt"));
    const std::string listing = folder_.ReadBytes("Thlst.txt");
    const std::string verdict = "          Углы не в допуске !!!\r\n";
    std::size_t count = 0;
    // Counts the verdict lines in the listing. Searching on from at + 1 moves past the match just
    // found, so no occurrence is counted twice.
    for (auto at = listing.find(verdict); at != std::string::npos;
         at = listing.find(verdict, at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 3u);
    // The last verdict is also the very end of the listing, so nothing is printed after it.
    EXPECT_EQ(listing.substr(listing.size() - verdict.size()), verdict);
    EXPECT_TRUE(ReportButtonsEnabled());
}

TEST_F(ComputeTest, ToleranceTextThatDoesNotConvertAbandonsTheCommand) {
    struct Case {
        ControlId edit;
        const char* text;
        NumberSeparators separators;
        const char* message;
    };
    // The second text has a point where the machine uses a comma. The third has the machine's own
    // thousands separator, which is refused too: digit grouping is not accepted in a tolerance.
    const Case cases[] = {
        {ControlId::Edit24, "abc", {".", ","}, "\"abc\" is an invalid float"},
        {ControlId::Edit26, "0.10", {",", " "}, "\"0.10\" is an invalid float"},
        {ControlId::Edit25, "3 000", {".", " "}, "\"3 000\" is an invalid float"},
    };
    for (const auto& c : cases) {
        RecordingWindow window;
        RegisterCommands(window.Commands(), window, files_);
        // The cases share one folder, and an earlier run may have left normalised files in it.
        WriteTestExample();
        window.SetSeparators(c.separators);
        // Both tolerances first get text that suits the separators of the case, then the field
        // under test is overwritten. This order leaves one bad field, so the error box can be
        // traced to it.
        window.SetText(ControlId::Edit24, "20");
        window.SetText(ControlId::Edit26, c.separators.decimal == "," ? "0,10" : "0.10");
        window.SetText(c.edit, c.text);
        window.AnswerErrorBox(ErrorBoxAnswer::Ok);
        window.Click(ControlId::Button3);
        // The assertion stops the test here when there is no box, since back() on an empty list is
        // undefined.
        ASSERT_FALSE(window.Boxes().empty());
        EXPECT_EQ(window.Boxes().back().kind, BoxKind::Error) << c.text;
        // Compares just the start of the text, as long as the expected message, so the box may say
        // more after it.
        EXPECT_EQ(window.Boxes().back().text.substr(0, std::string(c.message).size()), c.message);
        EXPECT_FALSE(window.IsEnabled(ControlId::Button6));
    }
}

// The comma text means the same 0.10 as on a machine with a point, so the listing must match byte
// for byte. Numbers in the files keep their point whatever the window's separators are.
TEST_F(ComputeTest, CommaSeparatorConvertsTheTolerancesTypedWithAComma) {
    WriteTestExample();
    window_.SetSeparators({",", " "});
    window_.SetText(ControlId::Edit26, "0,10");
    Compute();
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), TestExampleFixture("Thlst.txt"));
}

// A new user on a machine whose decimal separator is a comma: the test
// example, then the computation with the window's own defaults, untouched.
TEST_F(ComputeTest, DefaultsComputeTheTestExampleOnACommaMachine) {
    RecordingWindow window({",", "\u00a0"});
    RegisterCommands(window.Commands(), window, files_);
    // The answer has to be given before Button10 is clicked, because the question is asked during
    // that click.
    window.AnswerQuestion(true);  // create the test example
    window.Click(ControlId::Button10);
    window.Click(ControlId::Button3);

    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), TestExampleFixture("Thlst.txt"));
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt"), TestExampleFixture("Vemra.txt"));
    const std::vector<BoxKind> boxes = {BoxKind::Question, BoxKind::Notice};
    std::vector<BoxKind> shown;
    for (const BoxRecord& box : window.Boxes()) {
        shown.push_back(box.kind);
    }
    EXPECT_EQ(shown, boxes) << "no error box, no verdict";
    EXPECT_TRUE(window.IsEnabled(ControlId::Button6));
}

// One edit of the test sheet that breaks a control point's name. `from` must occur in the sheet,
// as replace() throws on a position of npos. The line breaks inside some of the strings pin the
// match to the intended line, since the first match is the one replaced.
struct MissingCase {
    const char* name;
    const char* from;  // a line of the test sheet
    const char* to;
    // False for control points 1 and 2, which are looked up before the listing exists, and true
    // for 3 and 4, which are looked up after the legs have been written.
    bool listingWritten;
};

TEST_F(ComputeTest, ControlPointMissingFromTheCatalogEndsTheCommandAtEachLookup) {
    const MissingCase cases[] = {
        {"control point 1", "pp2222\r\npp1111", "pp9999\r\npp1111", false},
        {"control point 2", "pp1111    56", "pp9999    56", false},
        {"control point 3", "pp5555       219", "pp9999       219", true},
        {"control point 4", "\r\npp4444", "\r\npp9999", true},
        {"letter case matters", "pp2222\r\npp1111", "PP2222\r\npp1111", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryFolder folder;
        LocalFileSystem files(folder.Path());
        RecordingWindow window;
        RegisterCommands(window.Commands(), window, files);
        std::string sheet = TestExampleFixture("Thdat.input.txt");
        sheet.replace(sheet.find(c.from), std::string(c.from).size(), c.to);
        folder.WriteBytes("Obcat.txt", TestExampleFixture("Obcat.input.txt"));
        folder.WriteBytes("Thdat.txt", sheet);
        window.Click(ControlId::Button3);

        // The letter case row changes pp2222 to PP2222, and the message quotes the name as the
        // sheet has it. The other rows put in pp9999.
        const std::string name = std::string(c.name) == "letter case matters" ? "PP2222" : "pp9999";
        const std::vector<std::string> messages = {"Пункт с именем :\"" + name +
                                                   "\" в каталоге не найден !!!"};
        // Exactly one message: the first failed lookup ends the command, so the later passes do
        // not repeat it.
        EXPECT_EQ(window.Informations(), messages);
        EXPECT_TRUE(window.Lines(ControlId::Memo3).empty());
        EXPECT_FALSE(window.IsEnabled(ControlId::Button6));
        EXPECT_FALSE(folder.Contains("Vemra.txt"));
        EXPECT_EQ(folder.Contains("Thlst.txt"), c.listingWritten);
        if (c.listingWritten) {
            // The listing keeps what was written: the section up to the
            // last leg, complete lines only.
            const std::string listing = folder.ReadBytes("Thlst.txt");
            // Equal to the fixture cut to the same length means that the listing is a prefix of
            // the full one. A listing longer than the fixture would fail as well.
            EXPECT_EQ(listing, TestExampleFixture("Thlst.txt").substr(0, listing.size()));
            EXPECT_EQ(listing.substr(listing.size() - 2), "\r\n");
        }
    }
}

TEST_F(ComputeTest, FirstOfTwoRecordsWithTheSameNameWins) {
    std::string catalog = TestExampleFixture("Obcat.input.txt");
    // The second record would put pp1111 at X 1, Y 2. If the later record won, in the
    // normalisation or in the lookup, the coordinates in Vemra.txt would differ.
    catalog += "pp1111   1.000 2.000 3.000\r\n";
    folder_.WriteBytes("Obcat.txt", catalog);
    folder_.WriteBytes("Thdat.txt", TestExampleFixture("Thdat.input.txt"));
    Compute();
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt"), TestExampleFixture("Vemra.txt"));
}

// A traverse due north with one leg and no new point: control point 1 at
// X 1000, control point 2 at X 2000, control point 3 at X 2100 and 4 at
// X 3000, all on Y 5000; straight angles of 180 degrees. The computed end
// point misses control point 3 by the excess of the leg over 100 m, exactly.
struct StraightTraverse {
    const char* legLength;
    const char* angleTolerance;
    const char* linearTolerance;
};

// The catalog of the straight traverse, control point 3 shifted east by
// `offsetY` metres (4 with it, so that the closing direction stays north).
std::string StraightCatalog(const std::string& offsetY = "000") {
    // `offsetY` is pasted as text behind "5000.", so it has to be the three decimals: "009" gives
    // Y 5000.009, a shift of 9 mm.
    return "4\r\n"
           "A 1000.000 5000.000 10.000\r\n"
           "B 2000.000 5000.000 10.000\r\n"
           "C 2100.000 5000." +
           offsetY +
           " 10.000\r\n"
           "D 3000.000 5000." +
           offsetY + " 10.000\r\n";
}

// The order is point 1, point 2 with its angle, the leg, point 3 with its angle, point 4. With a
// leg of 100.5 the traverse goes from X 2000 to X 2100.5 and passes control point 3 by 0.5 m.
std::string StraightSheet(const std::string& legLength) {
    return "A\r\nB 180 0 0\r\n" + legLength + "\r\nC 180 0 0\r\nD\r\n";
}

TEST_F(ComputeTest, TolerancesAreComparedStrictlyAndEqualPasses) {
    struct Case {
        const char* name;
        const char* legLength;
        const char* offsetY;
        const char* linearTolerance;
        int linesVerdicts;
        const char* printedMisclosure;
    };
    // 100.5 and 0.5 are exact in binary, which lets the first row test real equality. The same
    // misclosure against 0.49 fails, and the third row shows that the comparison uses the full
    // value rather than the printed one.
    const Case cases[] = {
        {"f(abs) equal to its tolerance passes", "100.5", "000", "0.5", 0, "    0.500"},
        {"f(abs) above its tolerance fails in the first two passes", "100.5", "000", "0.49", 2,
         "    0.500"},
        // f(abs) = sqrt(0.1^2 + 0.009^2) = 0.1004
        {"0.1004 fails against 0.10 though it prints as 0.100", "100.1", "009", "0.10", 2,
         "    0.100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryFolder folder;
        LocalFileSystem files(folder.Path());
        RecordingWindow window;
        RegisterCommands(window.Commands(), window, files);
        folder.WriteBytes("Obcat.txt", StraightCatalog(c.offsetY));
        folder.WriteBytes("Thdat.txt", StraightSheet(c.legLength));
        window.SetText(ControlId::Edit24, "0");  // fb is exactly 0 here: equal passes
        window.SetText(ControlId::Edit26, c.linearTolerance);
        window.Click(ControlId::Button3);
        // A count of 0 gives an empty vector, which expects no message.
        const std::vector<std::string> messages(c.linesVerdicts, "Линии не в допуске !!!");
        EXPECT_EQ(window.Informations(), messages);
        // The file starts with the number of new points, which is 0 for this traverse, and has no
        // records after it.
        EXPECT_EQ(folder.ReadBytes("Vemra.txt"), "         0\r\n");
        EXPECT_TRUE(window.IsEnabled(ControlId::Button6));
        const std::vector<std::string> listing = LoadLines(files, "Thlst.txt");
        EXPECT_EQ(listing[20].substr(60, 9), c.printedMisclosure)
            << "the truncated misclosure of the angular section";
    }
}

TEST_F(ComputeTest, TruncatedMisclosureOfZeroLeavesTheRelativeMisclosureBlank) {
    folder_.WriteBytes("Obcat.txt", StraightCatalog());
    // The leg is 0.4 mm too long, which prints as 0.000. A relative misclosure is 1 to length over
    // misclosure, and with a zero there is nothing to divide by.
    folder_.WriteBytes("Thdat.txt", StraightSheet("100.0004"));
    Compute();
    const std::vector<std::string> listing = LoadLines(files_, "Thlst.txt");
    const std::string line4 =
        "                                                    f(abs) =    0.000            f(отн.) "
        "= 1 "
        ":            ";
    // The whole line must match, trailing blanks included, once in each of the three sections.
    EXPECT_EQ(std::count(listing.begin(), listing.end(), line4), 3);
    EXPECT_TRUE(window_.Informations().empty());
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt"), "         0\r\n");
}

TEST_F(ComputeTest, NoNewPointsIsOneLegAndAnEmptyCoordinateFile) {
    folder_.WriteBytes("Obcat.txt", StraightCatalog());
    folder_.WriteBytes("Thdat.txt", StraightSheet("100.003"));
    Compute();
    EXPECT_EQ(folder_.ReadBytes("Vemra.txt"), "         0\r\n");
    const std::vector<std::string> listing = LoadLines(files_, "Thlst.txt");
    ASSERT_EQ(listing.size(),
              3u * 22u + 4u);  // 22 lines a section, 2 empty lines before each later one
    // The adjustment section puts control point 3 on its catalog position;
    // a misclosure of exactly 0 gives a correction per angle of -0.
    EXPECT_EQ(listing[2 * 24 + 10],
              "       C  180  0  0   -0.00                                                 2100.000"
              "     5000.000 (kontrol)");
}

// Rotating the whole test example about control point 2 turns every
// direction by the same angle and leaves the measured angles as they are.
// Turned so that the closing direction lies just above 0 degrees, the
// computed closing direction lies just below 360: the misclosure must still
// be the -24.2" of the unturned traverse.
TEST_F(ComputeTest, TraverseWhoseClosingDirectionStraddlesNorthAdjustsLikeTheUnturnedOne) {
    // The closing direction of the test example is 79 degrees 59' 30.7". Adding this turn brings
    // it to 360.0005 degrees, that is 1.8" past north. With the misclosure of -24.2" the computed
    // direction is near 359 degrees 59' 37.6", so a plain difference would come out almost a full
    // circle too large.
    const double turn = 360.0 - (79.0 + 59.0 / 60.0 + 30.7 / 3600.0) + 0.0005;  // degrees
    const double c = std::cos(turn * std::numbers::pi / 180.0);
    const double s = std::sin(turn * std::numbers::pi / 180.0);
    const double x0 = 593718.950, y0 = 2324953.470;
    // X points north and Y east, so a positive angle turns clockwise, as directions are counted: a
    // point due north of the centre moves to direction `turn`. The centre is pp1111, which keeps
    // its coordinates.
    auto rotate = [&](double x, double y) {
        const double dx = x - x0, dy = y - y0;
        return std::pair{x0 + dx * c - dy * s, y0 + dx * s + dy * c};
    };
    struct Point {
        const char* name;
        double x, y;
    };
    const Point controls[] = {{"pp1111", 593718.950, 2324953.470},
                              {"pp2222", 593951.780, 2325309.070},
                              {"pp4444", 593420.500, 2325596.930},
                              {"pp5555", 593350.650, 2325201.120}};
    std::string catalog = "4\r\n";
    for (const auto& p : controls) {
        const auto [x, y] = rotate(p.x, p.y);
        char line[128];
        std::snprintf(line, sizeof line, "%s %.3f %.3f 100.000\r\n", p.name, x, y);
        catalog += line;
    }
    folder_.WriteBytes("Obcat.txt", catalog);
    folder_.WriteBytes("Thdat.txt", TestExampleFixture("Thdat.input.txt"));
    Compute();
    EXPECT_TRUE(window_.Informations().empty()) << "no tolerance fails";

    // The misclosure printed in every section is that of the unturned traverse.
    const std::vector<std::string> listing = LoadLines(files_, "Thlst.txt");
    // The tenths of a second are left out of the match. Rounding to the millimetre can shift a
    // coordinate by 0.5 mm, which over the 402 m between pp5555 and pp4444 turns the direction by
    // about 0.26".
    EXPECT_EQ(
        std::count_if(listing.begin(), listing.end(),
                      [](const std::string& l) { return l.find("      mb =  0  0-24.") == 0; }),
        3);

    // Adjusted coordinates of the unturned traverse. They are turned in the loop below by the same
    // function as the control points, so both sides of the comparison share one rotation.
    const Point expected[] = {{"T1", 593669.632, 2325068.457}, {"T2", 593602.971, 2325085.390},
                              {"T3", 593532.064, 2325076.923}, {"T4", 593432.571, 2325036.705},
                              {"T5", 593374.361, 2325038.829}, {"T6", 593336.256, 2325066.352},
                              {"T7", 593288.636, 2325148.902}};
    const std::vector<std::string> coordinates = LoadLines(files_, "Vemra.txt");
    // The count line and seven records. The loop reads coordinates[i + 1] to step over the count,
    // so the size has to be right before it starts.
    ASSERT_EQ(coordinates.size(), 8u);
    for (int i = 0; i < 7; ++i) {
        std::istringstream record(coordinates[i + 1]);
        std::string name;
        double x = 0, y = 0;
        record >> name >> x >> y;
        const auto [ex, ey] = rotate(expected[i].x, expected[i].y);
        EXPECT_EQ(name, expected[i].name);
        // Control points rounded to the millimetre in the turned catalog move
        // the traverse by a millimetre at most.
        EXPECT_NEAR(x, ex, 0.002) << name;
        EXPECT_NEAR(y, ey, 0.002) << name;
    }
}

// Each normalisation reports its own file and the computation carries on. Then it reports the
// catalog itself and stops there, so the sheet is named once and no later pass runs.
TEST_F(ComputeTest, MissingInputFilesAreReportedByTheNormalisationsAndAgainByTheCompute) {
    Compute();
    const std::vector<std::string> messages = {"В каталоге нет файла Obcat.txt",
                                               "В каталоге нет файла Thdat.txt",
                                               "В каталоге нет файла Obcat.txt"};
    EXPECT_EQ(window_.Informations(), messages);
    // The failed run creates nothing, not even an empty listing.
    EXPECT_TRUE(folder_.Names().empty());
    EXPECT_FALSE(AnyReportButtonEnabled());
}

// A catalog record the normalisation cannot read: the normalisation refuses
// it naming its line, and the compute ends with the same refusal before it
// reads a point from a catalog that was never normalised.
TEST_F(ComputeTest, CatalogRecordThatCannotBeReadEndsTheCommandWithTheNormalisationsRefusal) {
    WriteTestExample();
    const std::string catalog = TestExampleFixture("Obcat.input.txt") + "pp9999 nan 1 2\r\n";
    folder_.WriteBytes("Obcat.txt", catalog);
    Compute();
    const std::string refusal =
        "Файл Obcat.txt, строка 9: \"nan\" - не число (запись каталога: имя, X, Y, H)";
    const std::vector<std::string> messages = {refusal, refusal};
    EXPECT_EQ(window_.Informations(), messages);
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), catalog);
    EXPECT_FALSE(folder_.Contains("Thlst.txt"));
    EXPECT_FALSE(folder_.Contains("Vemra.txt"));
    EXPECT_FALSE(AnyReportButtonEnabled());
}

}  // namespace
}  // namespace vemra
