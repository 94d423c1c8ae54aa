/*
 * Checks the lookup of one control point by name, calling FindControlPoint directly on a file
 * system instead of going through a window. The parameterised cases search one hand-made catalog
 * and compare the returned point, or its absence, with the expected one. The remaining tests cover
 * the outcomes that depend on the file: no records, no file, a number that cannot be read, and the
 * closing of the file. Absence is an empty optional, whereas a missing file or a bad number is
 * raised as a run-time error, so callers have to handle the two separately.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "catalog/CatalogCommandTest.h"
#include "catalog/FindControlPoint.h"
#include "support/FaultyFileSystem.h"
#include "support/RunTimeErrorOf.h"

namespace vemra::test::catalog {
namespace {

struct SearchCase {
    const char* name;
    std::string sought;
    // Empty when the search must find nothing.
    std::optional<ControlPoint> found;
};

void PrintTo(const SearchCase& row, std::ostream* out) {
    *out << row.name;
}

class FindControlPointIn : public WorkingFolderTest,
                           public ::testing::WithParamInterface<SearchCase> {};

// The header begins with blanks and never matches; pp1111 is there twice;
// the last line has no line end.
const std::string kSearchedCatalog =
    "     5\r\n"
    "  pp1111 593718.950 2324953.470   225.123\r\n"
    "   Helen 588240.000 2254100.000   325.000\r\n"
    "  pp1111      1.000       2.000     3.000\r\n"
    "BazaQRX0 593500.000 2325500.000   215.700\r\n"
    "  pp5555 593350.650 2325201.120   235.222";

// With two pp1111 records in the catalog, the one with X 593718.950 must be returned and not the
// later one with X 1.000.
TEST_P(FindControlPointIn, FindsTheFirstRecordOfExactlyThatName) {
    folder_.WriteBytes(kCatalog, kSearchedCatalog);

    const std::optional<ControlPoint> found = FindControlPoint(files_, GetParam().sought);

    // This has to be an assertion that ends the test: the lines below read the expected point,
    // which is only valid when both sides hold one.
    ASSERT_EQ(found.has_value(), GetParam().found.has_value());
    if (found) {
        EXPECT_EQ(found->name, GetParam().found->name);
        // The numbers are compared exactly, so the text 593718.950 must be read as the same double
        // as the literal 593718.95.
        EXPECT_EQ(found->x, GetParam().found->x);
        EXPECT_EQ(found->y, GetParam().found->y);
        EXPECT_EQ(found->h, GetParam().found->h);
    }
}

// BazaQRX0 fills all eight characters of the name field, so no blank precedes it, while Helen is
// found behind three blanks. "pp111" is the start of pp1111 and must still be rejected, as must
// the same name in capitals.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindControlPointIn,
    ::testing::Values(
        SearchCase{"FirstOfTwo", "pp1111", ControlPoint{"pp1111", 593718.95, 2324953.47, 225.123}},
        SearchCase{"InTheMiddle", "Helen", ControlPoint{"Helen", 588240.0, 2254100.0, 325.0}},
        SearchCase{"FullNameField", "BazaQRX0",
                   ControlPoint{"BazaQRX0", 593500.0, 2325500.0, 215.7}},
        SearchCase{"LastLine", "pp5555", ControlPoint{"pp5555", 593350.65, 2325201.12, 235.222}},
        SearchCase{"Absent", "pp9999", std::nullopt},
        SearchCase{"LetterCaseMatters", "PP1111", std::nullopt},
        SearchCase{"NoPrefixMatch", "pp111", std::nullopt},
        SearchCase{"HeaderNeverMatches", "5", std::nullopt}),
    [](const ::testing::TestParamInfo<SearchCase>& row) { return row.param.name; });

using FindControlPointTest = WorkingFolderTest;

// Ties the lookup to the layout that normalising writes: the fixture is the file the normalising
// tests expect as their result.
TEST_F(FindControlPointTest, ReadsTheNormalisedTestCatalog) {
    folder_.WriteBytes(kCatalog, TestExampleFixture("Obcat.normalised.txt"));

    const std::optional<ControlPoint> found = FindControlPoint(files_, "pp2222");

    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->x, 593951.78);
    EXPECT_EQ(found->y, 2325309.07);
    EXPECT_EQ(found->h, 205.321);
}

// A catalog without records is a valid file, so the result is an empty optional and no error.
TEST_F(FindControlPointTest, HeaderOnlyCatalogHasNoPoint) {
    folder_.WriteBytes(kCatalog, "     0\r\n");
    EXPECT_FALSE(FindControlPoint(files_, "pp1111").has_value());
}

TEST_F(FindControlPointTest, MissingCatalogIsFileNotFound) {
    // RunTimeErrorOf runs the call and returns the text of the error it raised, which lets the
    // test compare the message.
    EXPECT_EQ(RunTimeErrorOf([&] { FindControlPoint(files_, "pp1111"); }), "File not found");
}

TEST_F(FindControlPointTest, UnreadableNumberIsTheReadError) {
    // The comma stands in the record of pp1111 while pp2222 is sought. The error must come all the
    // same, so the numbers of a record are read even when its name does not match.
    folder_.WriteBytes(kCatalog, "     2\r\n  pp1111 593718,950 2324953.470   225.123\r\n");
    EXPECT_EQ(RunTimeErrorOf([&] { FindControlPoint(files_, "pp2222"); }), "Invalid input");
}

TEST_F(FindControlPointTest, ClosesTheCatalogEachTime) {
    folder_.WriteBytes(kCatalog, kSearchedCatalog);
    // Wraps the real file system to count its calls; the searches still read the catalog written
    // above.
    FaultyFileSystem logged(files_);

    // One search succeeds and the other finds nothing, so both ways out of the function have to
    // close the file.
    static_cast<void>(FindControlPoint(logged, "pp1111"));
    static_cast<void>(FindControlPoint(logged, "pp9999"));

    EXPECT_EQ(logged.Count(FileCall::Open), 2);
    // Two opens need two closes; a smaller number would mean that one of the two outcomes leaves
    // the catalog open.
    EXPECT_EQ(logged.Count(FileCall::Close), 2);
}

}  // namespace
}  // namespace vemra::test::catalog
