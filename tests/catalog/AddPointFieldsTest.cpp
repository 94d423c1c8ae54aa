/*
 * Checks when typing into the four point fields enables Button4. AddPointFieldChange is bound to
 * each field of a recording window, the row's texts are typed one after another, and the button's
 * final state is compared. The handler enables the button once all four hold text at the same
 * moment, and clearing fields later does not disable it again.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "catalog/AddPointFields.h"
#include "window/RecordingWindow.h"

namespace vemra {
namespace {

struct Typing {
    ControlId edit;
    std::string text;
};

struct AddPointCase {
    const char* name;
    // The order matters: the same field cleared before the fourth text leaves the button disabled,
    // but cleared after it leaves the button enabled.
    std::vector<Typing> typed;  // in order, each followed by its change handler
    bool button4Enabled;
};

void PrintTo(const AddPointCase& row, std::ostream* out) {
    *out << row.name;
}

class AddPointFields : public ::testing::TestWithParam<AddPointCase> {};

TEST_P(AddPointFields, EnableButton4OnceAllFourHoldText) {
    RecordingWindow window;
    // Binding has to come before the typing, since a change made earlier would run no handler. The
    // handlers hold a reference to the local window, so they must not be used after it is gone.
    for (ControlId field : kAddPointFields) {
        window.Commands().Bind(field, [&] { AddPointFieldChange(window); });
    }

    for (const Typing& typing : GetParam().typed) {
        window.Type(typing.edit, typing.text);
    }
    EXPECT_EQ(window.IsEnabled(ControlId::Button4), GetParam().button4Enabled);
}

using enum ControlId;

// In OneClearedBeforeTheLast, Edit2 is already empty when Edit4 gets its text, so no change ever
// sees four filled fields.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddPointFields,
    ::testing::Values(
        AddPointCase{"NothingTyped", {}, false},
        AddPointCase{"ThreeOfFour", {{Edit1, "T8"}, {Edit2, "1"}, {Edit3, "2"}}, false},
        AddPointCase{"AllFour", {{Edit1, "T8"}, {Edit2, "1"}, {Edit3, "2"}, {Edit4, "3"}}, true},
        AddPointCase{
            "AllFourInAnyOrder", {{Edit4, "3"}, {Edit2, "1"}, {Edit1, "T8"}, {Edit3, "2"}}, true},
        AddPointCase{
            "BlanksCountAsText", {{Edit1, " "}, {Edit2, " "}, {Edit3, " "}, {Edit4, " "}}, true},
        AddPointCase{"OneClearedBeforeTheLast",
                     {{Edit1, "T8"}, {Edit2, "1"}, {Edit2, ""}, {Edit3, "2"}, {Edit4, "3"}},
                     false},
        AddPointCase{"ClearingOneAfterwardsLeavesItEnabled",
                     {{Edit1, "T8"}, {Edit2, "1"}, {Edit3, "2"}, {Edit4, "3"}, {Edit1, ""}},
                     true},
        AddPointCase{"ClearingAllAfterwardsLeavesItEnabled",
                     {{Edit1, "T8"},
                      {Edit2, "1"},
                      {Edit3, "2"},
                      {Edit4, "3"},
                      {Edit1, ""},
                      {Edit2, ""},
                      {Edit3, ""},
                      {Edit4, ""}},
                     true}),
    [](const ::testing::TestParamInfo<AddPointCase>& row) { return row.param.name; });

}  // namespace
}  // namespace vemra
