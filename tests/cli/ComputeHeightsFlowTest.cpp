// The heights of a traverse through vemra-cli: the sheet of height
// differences beside the test example, compute's options of the heights, and
// the exit status each outcome gives a script.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliProgramTest.h"

namespace vemra::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class ComputeHeightsFlow : public CliProgramTest {
  protected:
    void WriteWithHeights(const std::string& heightSheet) const {
        WriteTestExample();
        folder_.WriteBytes("Thprv.txt", heightSheet);
    }
    bool Exists(const char* name) const { return std::filesystem::exists(folder_.Path() / name); }
};

TEST_F(ComputeHeightsFlow, EachOutcomeHasItsExitStatus) {
    const std::string legs = TestExampleFixture("Thprv.txt");
    struct Case {
        const char* what;
        std::string heightSheet;
        std::vector<std::string> options;
        int status;
        std::string message;  // in the messages; empty: none at all
        const char* coordinates;
    };
    const std::vector<Case> cases = {
        {"within tolerance", legs, {}, 0, "", "Vemra.heights.txt"},
        {"levelled", legs, {"--heights-method", "levelling"}, 0, "", "Vemra.heights.txt"},
        // Reported as the plan's tolerances are: the computation completes, status 1.
        {"over the tolerance",
         legs,
         {"--tolerance-fh", "0.001"},
         1,
         "Высоты не в допуске !!!",
         "Vemra.heights.txt"},
        {"legs over theirs",
         legs,
         {"--tolerance-dh=0.001"},
         1,
         "Высоты не в допуске !!!",
         "Vemra.heights.txt"},
        // The plan coordinates are complete: a notice, status 0, H = 0.
        {"a leg missing",
         legs.substr(0, legs.find("T4 T5")),
         {},
         0,
         "Высоты хода не вычислены: в файле Thprv.txt нет превышения по стороне \"T4\" - \"T5\"",
         "Vemra.txt"},
        {"a line refused",
         "pp1111 T1 2.512 -2.508 9\r\n",
         {},
         0,
         "Высоты хода не вычислены: Thprv.txt, строка 1: ",
         "Vemra.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteWithHeights(c.heightSheet);
        std::vector<std::string> arguments = {"compute"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProgramResult result = Run(arguments);
        EXPECT_EQ(result.status, c.status);
        if (c.message.empty()) {
            EXPECT_THAT(result.err, IsEmpty());
        } else {
            EXPECT_THAT(result.err, HasSubstr(c.message));
        }
        EXPECT_EQ(folder_.ReadBytes("Vemra.txt"), TestExampleFixture(c.coordinates));
        EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), TestExampleFixture("Thlst.txt"));
    }
}

TEST_F(ComputeHeightsFlow, TheMethodNamesTheListingOfHeights) {
    WriteWithHeights(TestExampleFixture("Thprv.txt"));
    ASSERT_EQ(Run({"compute", "--heights-method", "levelling"}).status, 0);
    EXPECT_THAT(folder_.ReadBytes("Thlst_vys.txt"), HasSubstr("техническое нивелирование"));
    ASSERT_EQ(Run({"compute"}).status, 0);
    EXPECT_THAT(folder_.ReadBytes("Thlst_vys.txt"), HasSubstr("тригонометрическое нивелирование"));
    EXPECT_THAT(folder_.ReadBytes("Thlst_vys.txt"), Not(HasSubstr("техническое нивелирование")));
}

// A method of another name is refused by the compute before it touches a
// file; the next commands of the call do not run.
TEST_F(ComputeHeightsFlow, AnUnknownMethodIsRefusedAndNothingIsWritten) {
    WriteWithHeights(TestExampleFixture("Thprv.txt"));
    const ProgramResult result =
        Run({"compute", "--heights-method", "barometric", "export", "csv"});
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, HasSubstr("«barometric»"));
    EXPECT_EQ(folder_.ReadBytes("Obcat.txt"), TestExampleFixture("Obcat.input.txt"));
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), TestExampleFixture("Thdat.input.txt"));
    for (const char* name : {"Thlst.txt", "Vemra.txt", "Thlst_vys.txt", "Vemra.csv"}) {
        EXPECT_FALSE(Exists(name)) << name;
    }
}

TEST_F(ComputeHeightsFlow, TheImportedPointsKeepTheirHeights) {
    WriteWithHeights(TestExampleFixture("Thprv.txt"));
    ASSERT_EQ(Run({"--yes", "compute", "import-points"}).status, 0);
    const std::vector<std::string> catalog = CrLfLines(folder_.ReadBytes("Obcat.txt"));
    ASSERT_EQ(catalog.size(), 15u);
    EXPECT_EQ(catalog[0], "     14");
    EXPECT_EQ(catalog[8], "      T1 593669.632 2325068.457   227.634");
    EXPECT_EQ(catalog[11], "      T4 593432.571 2325036.705   232.395");
}

}  // namespace
}  // namespace vemra::test
