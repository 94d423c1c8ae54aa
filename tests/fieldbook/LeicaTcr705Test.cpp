#include <gtest/gtest.h>

#include <string>

#include "fieldbook/FieldBook.h"
#include "fieldbook/FieldBookTestSupport.h"

// The Leica TCR 705 coordinate export: each point passed, no setup; a
// record that is no point refused at its line.
namespace vemra::test {
namespace {

using fieldbook::FieldBook;
using fieldbook::RawFormat;

TEST(LeicaTcr705, PassesEveryPointAndGivesNoSetup) {
    const FieldBook book = fieldbook::ReadFieldBook(
        "1,123.456,234.567,45.678,FENCE\r\n\r\nP 2, 100.0, 200.0, ,\xC7\xE0\xE1\xEE\xF0\r\n"
        "3,1,2,3\r\n");
    EXPECT_EQ(book.format, RawFormat::LeicaTcr705);
    EXPECT_TRUE(book.setups.empty());
    ASSERT_EQ(book.passed.size(), 3u);
    EXPECT_EQ(book.passed[0].line, 1u);
    EXPECT_EQ(book.passed[1].line, 3u);
    EXPECT_EQ(book.passed[2].line, 4u);
    EXPECT_EQ(book.passed[2].what, "координаты точки (измерений в записи нет)");
}

struct RefusalCase {
    const char* name;
    const char* file;
    std::size_t line;
    std::string message;
};

void PrintTo(const RefusalCase& row, std::ostream* out) {
    *out << row.name;
}

class LeicaTcr705Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(LeicaTcr705Refusals, NameTheLine) {
    const Refusal refusal = RefusalOf(GetParam().file);
    EXPECT_EQ(refusal.line, GetParam().line);
    EXPECT_EQ(refusal.message, GetParam().message);
}

const std::string kNotAPoint =
    ": запись Leica TCR 705 — номер точки, восток, север, высота и код через запятую";

INSTANTIATE_TEST_SUITE_P(
    Table, LeicaTcr705Refusals,
    ::testing::Values(
        RefusalCase{"TooFewFields", "1,1,2,3\r\n2,1,2\r\n", 2,
                    "неизвестная запись «2,1,2»" + kNotAPoint},
        RefusalCase{"TooManyFields", "1,1,2,3\r\n2,1,2,3,C,X\r\n", 2,
                    "неизвестная запись «2,1,2,3,C,X»" + kNotAPoint},
        RefusalCase{"NoName", "1,1,2,3\r\n,1,2,3\r\n", 2,
                    "неизвестная запись «,1,2,3»" + kNotAPoint},
        RefusalCase{"EastingNotANumber", "1,1,2,3\r\n2,1O,2,3\r\n", 2, "восток «1O» — не число"},
        RefusalCase{"NorthingEmpty", "1,1,2,3\r\n2,1,,3\r\n", 2, "север «» — не число"},
        RefusalCase{"HeightNotANumber", "1,1,2,3\r\n2,1,2,x\r\n", 2, "высота «x» — не число"}),
    [](const ::testing::TestParamInfo<RefusalCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vemra::test
