/*
 * Checks how a new sheet is entered into "Thdat.txt" through four buttons: Button19 creates it
 * empty, Button13 writes the start, Button14 adds a point at each press and Button15 writes the
 * closing. Each step opens the controls of the next, so the order is part of what is tested. One
 * table holds the file, the pane and the enabled controls after each step, and several tests
 * replay it to reach a finished sheet. The others cover overwriting, a sheet that vanishes between
 * two steps and a write that fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "sheet/SheetCommandTest.h"
#include "support/FaultyFileSystem.h"

namespace vemra {
namespace {

using enum ControlId;
using test::CrLfFile;
using test::CrLfLines;
using test::ErrorBox;
using test::Question;

// The controls whose enabled state the sheet entry and the edit lock change.
const std::vector<ControlId> kWatched = {
    Button2, Button3, Button8, Button13, Button14, Button15, Button16, Button17, Button19, Edit14,
    Edit15,  Edit16,  Edit17,  Edit18,   Edit19,   Edit20,   Edit21,   Edit22,   Edit23};

// The watched controls that are enabled.
std::vector<ControlId> EnabledOf(const Window& window) {
    // Follows the order of kWatched, and a control missing from that list goes unnoticed whatever
    // its state.
    std::vector<ControlId> enabled;
    for (ControlId control : kWatched) {
        if (window.IsEnabled(control)) {
            enabled.push_back(control);
        }
    }
    return enabled;
}

// Their names, sorted, so that a set of controls reads well in a failure.
std::vector<std::string> ControlNames(const std::vector<ControlId>& controls) {
    std::vector<std::string> names;
    for (ControlId control : controls) {
        names.emplace_back(ControlName(control));
    }
    // Both sides of a comparison pass through here, so the order in which a test lists its
    // controls does not matter.
    std::sort(names.begin(), names.end());
    return names;
}

// The sheet as the entry writes it with the initial field texts and one new
// point, step by step: the fields as typed, two blanks after a control
// point's name, one after a new point's, twenty in front of a length, and no
// line end after the last line.
const std::string kStartLines = CrLfFile({
    "pp2222",
    "pp1111  56 25 48",
    "                    125.122",
});
// These lines follow the start directly, so they rely on its last line ending with CRLF.
const std::string kPointLines = CrLfFile({
    "T1 232 31 48",
    "                    68.781",
});
// Written out by hand because CrLfFile would end the last line too, and the entry leaves it open.
const std::string kClosingLines = "pp5555  219 53 24\r\npp4444";

// A hint for the user that follows the sheet's lines in Memo2 after a point is added. It does not
// get into the file.
const std::string kContinueEntry =
    "Продолжаем заполнять таблицу данными на точки хода, далее переходим к заполнению и записи "
    "примыкания";

// The state expected after one click. The sheet is the whole file so far, not just what the step
// added.
struct EntryStep {
    const char* name;
    ControlId button;
    std::string sheet;               // the file after the step
    std::vector<std::string> memo2;  // Memo2 after the step (empty: not checked)
    std::vector<ControlId> enabled;  // the watched controls enabled after it
};

// Takes the lines by value and returns the longer copy.
std::vector<std::string> Concat(std::vector<std::string> lines, const std::string& last) {
    lines.push_back(last);
    return lines;
}

// The file grows by 3, 2 and 2 lines to the seven of a finished sheet. Button15 opens only once a
// point has been added, and Button14 stays open so that more can follow. The closing shuts the
// entry controls and opens the ordinary sheet buttons together with Button16.
const std::vector<EntryStep> kEntrySequence = {
    {"CreateSheet", Button19, "", {}, {Button19, Edit14, Edit15, Edit16, Edit17, Button13}},
    {"WriteStart",
     Button13,
     kStartLines,
     CrLfLines(kStartLines),
     {Button14, Edit18, Edit19, Edit20}},
    {"AddPoint",
     Button14,
     kStartLines + kPointLines,
     Concat(CrLfLines(kStartLines + kPointLines), kContinueEntry),
     {Button14, Button15, Edit18, Edit19, Edit20, Edit21, Edit22, Edit23}},
    {"WriteClosing",
     Button15,
     kStartLines + kPointLines + kClosingLines,
     CrLfLines(kStartLines + kPointLines + kClosingLines),
     {Button2, Button3, Button8, Button16}},
};

class SheetEntryTest : public test::SheetCommandTest {};

// The state right after the fixture registers the commands, before any click. No entry field is
// open, and Button16 is closed too.
TEST_F(SheetEntryTest, AtStartOnlyShowingNormalisingComputingAndCreatingAreOpen) {
    EXPECT_EQ(ControlNames(EnabledOf(window_)),
              ControlNames({Button2, Button3, Button8, Button19}));
}

TEST_F(SheetEntryTest, TheSequenceWithTheInitialTextsWritesTheSevenLinesStepByStep) {
    for (const EntryStep& step : kEntrySequence) {
        // Adds the step's name to any failure inside the loop, which would otherwise not tell
        // which step it was.
        SCOPED_TRACE(step.name);
        window_.Click(step.button);
        EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), step.sheet);
        if (!step.memo2.empty()) {
            // The first row leaves its lines empty, which here means not checked and not that the
            // pane must be empty.
            EXPECT_EQ(window_.Lines(Memo2), step.memo2);
        }
        EXPECT_EQ(ControlNames(EnabledOf(window_)), ControlNames(step.enabled));
    }
    EXPECT_EQ(window_.Boxes(), std::vector<BoxRecord>{});
    // The entry leaves neither a backup nor a temporary file beside the sheet.
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"Thdat.txt"});
}

// The normalised form sets control points in by 2 blanks and new points by 6. Lengths are aligned
// at the right: 20 blanks before "125.122" and 21 before "68.781" both end in column 27. The last
// line also gains its CRLF. Of the three names starting a measurement only T1 is a new point,
// hence the count of 1.
TEST_F(SheetEntryTest, TheEnteredSheetNormalisesToOneNewPoint) {
    for (const EntryStep& step : kEntrySequence) {
        window_.Click(step.button);
    }

    window_.Click(Button8);

    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), CrLfFile({
                                                  "  pp2222",
                                                  "  pp1111  56 25 48",
                                                  "                    125.122",
                                                  "      T1 232 31 48",
                                                  "                     68.781",
                                                  "  pp5555  219 53 24",
                                                  "  pp4444",
                                              }));
    EXPECT_EQ(window_.PointCount(), 1);
}

// The last step opens Button2, Button3 and Button8 again but not Button19, although Button19 was
// open before the entry began.
TEST_F(SheetEntryTest, CreateSheetStaysClosedOnceTheStartIsWritten) {
    for (const EntryStep& step : kEntrySequence) {
        window_.Click(step.button);
    }
    EXPECT_FALSE(window_.IsEnabled(Button19));
    // Through the edit lock and back: still closed.
    window_.AnswerQuestion(true);
    // Unlocking needs the yes prepared above. Locking then opens Button2 again, which shows that
    // the round trip was completed.
    window_.Click(Button16);
    window_.Click(Button17);
    EXPECT_FALSE(window_.IsEnabled(Button19));
    EXPECT_TRUE(window_.IsEnabled(Button2));
}

// The texts are neither trimmed nor checked as numbers. An emptied Edit17 still gives a length
// line, of twenty blanks alone; " T2 " plus the one separating blank gives " T2  201 3 36.5"; and
// the comma in "71,414" stays.
TEST_F(SheetEntryTest, TheFieldsAreWrittenAsTypedAndEachPressAddsAPoint) {
    window_.Click(Button19);
    // Typed before Button13, which is the step that reads this field.
    window_.Type(Edit17, "");
    window_.Click(Button13);
    window_.Click(Button14);
    // A repeated point is not recognised as a duplicate and is written a second time.
    window_.Click(Button14);  // the same point again
    window_.Type(Edit18, " T2 ");
    window_.Type(Edit19, "201 3 36.5");
    window_.Type(Edit20, "71,414");
    window_.Click(Button14);

    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), CrLfFile({
                                                  "pp2222",
                                                  "pp1111  56 25 48",
                                                  "                    ",
                                                  "T1 232 31 48",
                                                  "                    68.781",
                                                  "T1 232 31 48",
                                                  "                    68.781",
                                                  " T2  201 3 36.5",
                                                  "                    71,414",
                                              }));
    // The hint comes last in the pane, after the lines of the sheet.
    EXPECT_EQ(window_.Lines(Memo2).back(), kContinueEntry);
}

// The start is written over whatever the file holds at that moment and is not appended, so text
// that got in after Button19 disappears.
TEST_F(SheetEntryTest, WriteStartReplacesTheCreatedSheet) {
    folder_.WriteBytes("Thdat.txt", "old sheet\r\n");
    window_.AnswerQuestion(true);
    window_.Click(Button19);
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), "");

    folder_.WriteBytes("Thdat.txt", "typed meanwhile\r\n");
    window_.Click(Button13);
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), kStartLines);
}

// The yes empties the old file at once, before any field has been written, and opens Button13 as
// it does for a new sheet.
TEST_F(SheetEntryTest, CreateSheetAsksBeforeReplacingAnExistingSheet) {
    folder_.WriteBytes("Thdat.txt", "old sheet\r\n");
    window_.AnswerQuestion(true);

    window_.Click(Button19);

    EXPECT_EQ(window_.Boxes(),
              std::vector<BoxRecord>{Question("В каталоге уже есть файл Thdat.txt Перезаписать?",
                                              "Создание нового файла Thdat.txt")});
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), "");
    EXPECT_TRUE(window_.IsEnabled(Button13));
}

TEST_F(SheetEntryTest, NoToTheOverwriteQuestionChangesNothing) {
    folder_.WriteBytes("Thdat.txt", "old sheet\r\n");
    // The state is recorded before the click, so the checks do not depend on what the window shows
    // at the start.
    const std::vector<ControlId> enabled = EnabledOf(window_);
    const std::vector<std::string> memo2 = window_.Lines(Memo2);
    window_.AnswerQuestion(false);

    window_.Click(Button19);

    EXPECT_EQ(window_.Boxes().size(), 1U);
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), "old sheet\r\n");
    EXPECT_EQ(ControlNames(EnabledOf(window_)), ControlNames(enabled));
    EXPECT_EQ(window_.Lines(Memo2), memo2);
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"Thdat.txt"});
}

// Adding a point or the closing needs the sheet: when it has gone, the step
// ends with the input/output error, creates nothing and opens nothing.
struct VanishedSheetCase {
    const char* name;
    int pointsBefore;  // presses of Button14 before the sheet goes
    ControlId button;
};

// gtest finds this function through the namespace of its argument, so it must stay beside the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const VanishedSheetCase& row, std::ostream* out) {
    *out << row.name;
}

class SheetEntryVanishedSheet : public test::SheetCommandTest,
                                public ::testing::WithParamInterface<VanishedSheetCase> {};

// Reaches the step by the normal way and then removes the file, so the button is open but its
// sheet is gone. The empty list of names shows that the step does not create a new file holding
// only its own lines.
TEST_P(SheetEntryVanishedSheet, EndsWithFileNotFound) {
    const VanishedSheetCase& row = GetParam();
    window_.Click(Button19);
    window_.Click(Button13);
    for (int point = 0; point < row.pointsBefore; ++point) {
        window_.Click(Button14);
    }
    std::filesystem::remove(folder_.Path() / "Thdat.txt");
    // Recorded after the removal and just before the click, so a difference can only come from the
    // step under test.
    const std::vector<ControlId> enabled = EnabledOf(window_);
    const std::vector<std::string> memo2 = window_.Lines(Memo2);
    window_.AnswerErrorBox(ErrorBoxAnswer::Ok);

    window_.Click(row.button);

    EXPECT_EQ(window_.Boxes(), std::vector<BoxRecord>{ErrorBox("File not found")});
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{});
    EXPECT_EQ(ControlNames(EnabledOf(window_)), ControlNames(enabled));
    EXPECT_EQ(window_.Lines(Memo2), memo2);
}

// The closing needs one point first, because Button15 is still disabled after the start. Adding a
// point needs none.
INSTANTIATE_TEST_SUITE_P(Cases, SheetEntryVanishedSheet,
                         ::testing::Values(VanishedSheetCase{"AddPoint", 0, Button14},
                                           VanishedSheetCase{"WriteClosing", 1, Button15}),
                         [](const ::testing::TestParamInfo<VanishedSheetCase>& row) {
                             return row.param.name;
                         });

// A point that cannot be written must not leave half of itself in the sheet, nor open the closing
// step.
TEST_F(SheetEntryTest, AFailedWriteOfAPointLeavesTheSheetAsItWas) {
    window_.Click(Button19);
    window_.Click(Button13);
    // The first two steps have already run on the real files, so the sheet holds the start, and
    // the first Write counted here belongs to the new point.
    test::FaultyFileSystem faulty(files_);
    faulty.FailFrom(test::FileCall::Write, 1, ENOSPC);
    RegisterSheetCommands(window_.Commands(), window_, faulty);
    window_.AnswerErrorBox(ErrorBoxAnswer::Ok);

    window_.Click(Button14);

    EXPECT_EQ(window_.Boxes(), std::vector<BoxRecord>{ErrorBox("Disk Full")});
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), kStartLines);
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"Thdat.txt"});
    // Button15 would have been opened by a successful point, so its state shows that the step
    // stopped before changing the controls.
    EXPECT_FALSE(window_.IsEnabled(Button15));
}

}  // namespace
}  // namespace vemra
