/*
 * Checks the project data block: Button9 uncovers it and Button11 names the fields still to be
 * filled in. The fixture sets the window as a computation leaves it and clicks Button9, so each
 * test starts in the ProjectData layout. The parameterised test then types texts into the edits,
 * clicks Button11 and compares the information boxes and the resulting layout. The boxes and the
 * layout are judged apart: Edit13 alone decides whether the block is covered, even while other
 * fields still raise a box.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "reports/ReportCommandTest.h"

namespace vemra {
namespace {

using test::ReportCommandTest;

// Filling Edit9 and Edit11 clears this box and the next one. Edit12 answers for kComputedByBox and
// Edit13 for kVerifiedByBox.
const std::string kContractorBox =
    "Для авторизации необходимо заполнить обязательные поля: Подрядчик";
const std::string kInstrumentBox = "Для авторизации необходимо заполнить обязательные поля: Прибор";
const std::string kComputedByBox =
    "Для авторизации необходимо заполнить обязательные поля: Вычислил";
const std::string kVerifiedByBox =
    "Для авторизации необходимо заполнить обязательные поля: Проверил";

class ProjectDataTest : public ReportCommandTest {
  protected:
    // Button9 is enabled first, by AfterComputation, and only then clicked. That click is already
    // the first one when a test body begins.
    void SetUp() override {
        AfterComputation();
        window_.Click(ControlId::Button9);
    }
};

// SetUp made the first click, so the click here is the second. The empty box list covers both of
// them.
TEST_F(ProjectDataTest, Button9UncoversTheBlockAndAgainChangesNothing) {
    EXPECT_EQ(window_.CurrentRightLayout(), RightLayout::ProjectData);
    window_.Click(ControlId::Button9);
    EXPECT_EQ(window_.CurrentRightLayout(), RightLayout::ProjectData);
    EXPECT_TRUE(window_.Boxes().empty());
    EXPECT_TRUE(window_.IsEnabled(ControlId::Button9));
    EXPECT_TRUE(folder_.Names().empty());
}

// One row of the table. Edits not listed in typed keep their initial texts, and boxes holds the
// expected texts in the order they must appear, since the vectors are compared element by element.
struct AuthorisationCase {
    const char* name;
    std::vector<std::pair<ControlId, std::string>> typed;
    std::vector<std::string> boxes;
    RightLayout layout;
};

class Button11Test : public ProjectDataTest,
                     public ::testing::WithParamInterface<AuthorisationCase> {};

TEST_P(Button11Test, NamesEveryUnfilledFieldAndCoversTheBlockByEdit13Alone) {
    for (const auto& [edit, text] : GetParam().typed) {
        window_.Type(edit, text);
    }
    window_.Click(ControlId::Button11);
    EXPECT_EQ(window_.Informations(), GetParam().boxes);
    EXPECT_EQ(window_.CurrentRightLayout(), GetParam().layout);
    // It never touches a control's state or a file.
    EXPECT_TRUE(window_.IsEnabled(ControlId::Button6));
    // Still disabled because AfterComputation left it so. Together with the two enabled buttons
    // around it, this shows that a click changes states in neither direction.
    EXPECT_FALSE(window_.IsEnabled(ControlId::Button12));
    EXPECT_TRUE(window_.IsEnabled(ControlId::Button11));
    EXPECT_TRUE(folder_.Names().empty());
}

using enum ControlId;
using enum RightLayout;

// A field counts as unfilled when its text, without outer blanks and tabs, equals the sample
// exactly. So "   И.И. Примеров  " is still the sample, while another case, a doubled inner blank
// or an empty text counts as filled in. Edit12 differs: its initial text raises no box, but "Я.Я.
// Тестов" does. The row names become test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, Button11Test,
    ::testing::Values(
        AuthorisationCase{
            "AllSampleTexts", {}, {kContractorBox, kInstrumentBox, kVerifiedByBox}, ProjectData},
        AuthorisationCase{"OnlyEdit13Changed",
                          {{Edit13, "А.А. Петров"}},
                          {kContractorBox, kInstrumentBox},
                          Listing},
        AuthorisationCase{"BlanksAroundTheSampleStillCount",
                          {{Edit9, "  ИП Примеров И.И.\t"},
                           {Edit11, " 635246, 2008 г.в. "},
                           {Edit13, "   И.И. Примеров  "}},
                          {kContractorBox, kInstrumentBox, kVerifiedByBox},
                          ProjectData},
        AuthorisationCase{"LowerCaseIsAnotherName",
                          {{Edit13, "и.и. примеров"}},
                          {kContractorBox, kInstrumentBox},
                          Listing},
        AuthorisationCase{"InnerBlanksMatter",
                          {{Edit13, "И.И.  Примеров"}},
                          {kContractorBox, kInstrumentBox},
                          Listing},
        AuthorisationCase{"EmptyEdit13CountsAsFilledIn",
                          {{Edit13, ""}},
                          {kContractorBox, kInstrumentBox},
                          Listing},
        AuthorisationCase{"TestersNameInEdit12",
                          {{Edit12, " Я.Я. Тестов "}},
                          {kContractorBox, kInstrumentBox, kComputedByBox, kVerifiedByBox},
                          ProjectData},
        AuthorisationCase{"TestersNameInEdit12WithEdit13Filled",
                          {{Edit12, "Я.Я. Тестов"}, {Edit13, "А.А. Петров"}},
                          {kContractorBox, kInstrumentBox, kComputedByBox},
                          Listing},
        AuthorisationCase{"RequiredFieldsFilledButEdit13",
                          {{Edit9, "ООО Геодезия"}, {Edit11, "112233, 2019 г.в."}},
                          {kVerifiedByBox},
                          ProjectData},
        AuthorisationCase{"EverythingFilledIn",
                          {{Edit9, "ООО Геодезия"},
                           {Edit11, "112233, 2019 г.в."},
                           {Edit12, "Б.Б. Сидоров"},
                           {Edit13, "А.А. Петров"}},
                          {},
                          Listing}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Putting the sample back into Edit13 brings its box back but does not uncover the block again.
// Without ClearLog the two boxes of the first click would precede the three of the second, and the
// comparison would see five.
TEST_F(ProjectDataTest, Button11InTheListingLayoutLeavesItThere) {
    window_.Type(Edit13, "А.А. Петров");
    window_.Click(Button11);
    window_.ClearLog();
    window_.Type(Edit13, "И.И. Примеров");
    window_.Click(Button11);
    EXPECT_EQ(window_.Informations(),
              (std::vector<std::string>{kContractorBox, kInstrumentBox, kVerifiedByBox}));
    EXPECT_EQ(window_.CurrentRightLayout(), Listing);
}

}  // namespace
}  // namespace vemra
