#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exports/PointsCsv.h"

namespace vemra {
namespace {

// A name a spreadsheet would take for a formula stays text: an apostrophe in
// front of its first character, quotes where the separator, a quote or a
// line break needs them. Only the first character counts, and only the name:
// the coordinates, negative ones too, are numbers.
TEST(PointsCsvTest, NamesASpreadsheetWouldEvaluateStayText) {
    struct Case {
        std::string name;
        std::string cell;
    };
    const Case cases[] = {
        {"=2+3", "'=2+3"},     {"+7", "'+7"},
        {"-5", "'-5"},         {"@SUM(A1)", "'@SUM(A1)"},
        {"\tT1", "'\tT1"},     {"\rT1", "\"'\rT1\""},
        {"=A;B", "\"'=A;B\""}, {"=\"x\"", "\"'=\"\"x\"\"\""},
        {"T=1", "T=1"},        {"T-5", "T-5"},
        {"'T1", "'T1"},        {"A;B", "\"A;B\""},
        {" T1", "\" T1\""},    {"A\nB", "\"A\nB\""},
        {"Т1", "Т1"},
    };
    const std::string header =
        "\xEF\xBB\xBF"
        "Имя;X;Y;H;Тип\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ComputedPoint> points = {{c.name, -12.5, -0.25, -3.0, true},
                                                   {c.name, 100.0, 200.0, std::nullopt, false}};
        EXPECT_EQ(PointsCsv(points, ","), header + c.cell + ";-12,500;-0,250;-3,000;исходный\r\n" +
                                              c.cell + ";100,000;200,000;;новый\r\n");
    }
}

}  // namespace
}  // namespace vemra
