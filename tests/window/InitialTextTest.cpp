#include <gtest/gtest.h>

#include <string>

#include "numbers/TypedNumber.h"
#include "window/FormDefinition.h"
#include "window/InitialText.h"

namespace vemra {
namespace {

const NumberSeparators kPoint{".", ","};
const NumberSeparators kRussian{",", "\u00a0"};  // no-break space
const NumberSeparators kNoDecimal{"", ""};

TEST(InitialText, ShowsTypedNumbersWithTheRegionalDecimalSeparator) {
    struct Case {
        ControlId edit;
        NumberSeparators separators;
        const char* shown;
    };
    const Case cases[] = {
        {ControlId::Edit26, kPoint, "0.10"},
        {ControlId::Edit26, kRussian, "0,10"},
        {ControlId::Edit26, kNoDecimal, "0.10"},  // taken as "." by the conversion too
        {ControlId::Edit24, kRussian, "20"},
        {ControlId::Edit25, kRussian, "3000"},
        // Leg lengths of the sheet entry go into the sheet file as typed,
        // where numbers take "." whatever the machine.
        {ControlId::Edit17, kRussian, "125.122"},
        {ControlId::Edit20, kRussian, "68.781"},
        {ControlId::Edit11, kRussian, "635246, 2008 г.в."},
        {ControlId::Button3, kRussian, "ВЫЧИСЛИТЬ в файл Vemra.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InitialText(FormControlOf(c.edit), c.separators), c.shown)
            << ControlName(c.edit) << " with decimal \"" << c.separators.decimal << "\"";
    }
}

// The defaults of the tolerances convert, to the same value, on a machine
// with a point and on one with a comma.
TEST(InitialText, EveryTypedNumberConvertsWithEitherSeparator) {
    int typedNumbers = 0;
    for (const FormControl& row : FormControls()) {
        if (row.initialTextKind != InitialTextKind::TypedNumber) {
            continue;
        }
        ++typedNumbers;
        EXPECT_EQ(row.kind, ControlKind::Edit) << row.name;
        const long double value = NumberFromEdit(InitialText(row, kPoint), kPoint);
        EXPECT_EQ(NumberFromEdit(InitialText(row, kRussian), kRussian), value) << row.name;
    }
    EXPECT_EQ(typedNumbers, 3) << "Edit24, Edit25, Edit26";
}

}  // namespace
}  // namespace vemra
