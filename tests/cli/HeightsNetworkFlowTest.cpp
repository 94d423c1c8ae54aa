// The heights options of the adjustments and the systems through the
// vemra-cli program: `adjust`, `system` and `system-adjust` with
// "Thprv.txt", the method and the tolerances as options.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "cli/CliProgramTest.h"
#include "system/SystemBuilder.h"

namespace vemra::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The test example's legs with 10 mm of misclosure on T3 - T4, both
// methods' global tests passing.
constexpr std::string_view kTestExampleHeights =
    "pp1111 T1 0.877 -0.877\r\nT1 T2 1.500 -1.500\r\nT2 T3 -1.250 1.250\r\n"
    "T3 T4 3.760 -3.760\r\nT4 T5 1.111\r\nT5 T6 2.222 -2.222\r\nT6 T7 0.667\r\n"
    "T7 pp5555 1.222 -1.222\r\n";

class HeightsNetworkFlow : public CliProgramTest {};

TEST_F(HeightsNetworkFlow, AdjustTakesTheMethodAsAnOption) {
    WriteTestExample();
    ASSERT_EQ(Run({"compute"}).status, 0);
    folder_.WriteBytes("Thprv.txt", kTestExampleHeights);
    const ProgramResult levelled = Run({"adjust", "--heights-method", "levelling"});
    EXPECT_EQ(levelled.status, 0) << levelled.err;
    const std::string listing = folder_.ReadBytes("Thlst_mnk.txt");
    EXPECT_THAT(listing, HasSubstr("\r\nТехническое нивелирование: вес p = 1 км / L"));
    EXPECT_THAT(folder_.ReadBytes("Vemra_mnk.txt"), Not(HasSubstr("     0.000\r\n")));
    // 10 mm over 0.654 km against 50 mm * sqrt(L), then against 1 mm * sqrt(L).
    EXPECT_THAT(listing, HasSubstr("fh = 0.010 м, fh доп = 0.040 м - допустима\r\n"));
    ASSERT_EQ(Run({"adjust", "--heights-method", "levelling", "--tolerance-levelling", "1"}).status,
              0);
    EXPECT_THAT(folder_.ReadBytes("Thlst_mnk.txt"),
                HasSubstr("fh = 0.010 м, fh доп = 0.001 м - превышает допустимую\r\n"));
    const std::string levelledListing = folder_.ReadBytes("Thlst_mnk.txt");

    const ProgramResult unknown = Run({"adjust", "--heights-method", "barometric"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_THAT(unknown.err + unknown.out, HasSubstr("barometric"));
    EXPECT_EQ(folder_.ReadBytes("Thlst_mnk.txt"), levelledListing);
}

struct BadOption {
    const char* command;
    const char* option;
    const char* value;
};
class HeightsNetworkOptions : public CliProgramTest,
                              public ::testing::WithParamInterface<BadOption> {};

// A tolerance of zero or below is a command-line error of every command
// that takes it.
TEST_P(HeightsNetworkOptions, ATolerancePastZeroIsACommandLineError) {
    const ProgramResult result = Run({GetParam().command, GetParam().option, GetParam().value});
    EXPECT_EQ(result.status, 64) << result.err;
    EXPECT_THAT(result.err, HasSubstr(GetParam().option));
}

const BadOption kBadOptions[] = {
    {"adjust", "--tolerance-fh", "0"},
    {"system", "--tolerance-dh", "-0.01"},
    {"system-adjust", "--tolerance-levelling", "0"},
};
INSTANTIATE_TEST_SUITE_P(Commands, HeightsNetworkOptions, ::testing::ValuesIn(kBadOptions));

// The junction method's heights go to their own listing, never over the
// compute's "Thlst_vys.txt", and into "Vemra_sys.txt"; the least squares
// into the system's rigorous listing and "Vemra_sys_mnk.txt".
TEST_F(HeightsNetworkFlow, TheSystemsWriteTheirHeightsBesideThePlan) {
    WriteLayout(folder_, OneJunctionOnGridAxes());
    folder_.WriteBytes("Thlst_vys.txt", "compute's\r\n");
    folder_.WriteBytes("Thprv.txt",
                       "A1 P11 1.000 -1.000\r\nP11 P12 0.500\r\nP12 J 0.520 -0.520\r\n"
                       "B1 P21 0.300 -0.300\r\nJ P21 -0.700\r\n"
                       "J P31 -0.200 0.200\r\nP31 C1 0.230 -0.230\r\n");
    const ProgramResult junctions =
        Run({"system", "--heights-method", "levelling", "--tolerance-levelling", "10"});
    EXPECT_NE(junctions.status, 2) << junctions.err;
    EXPECT_EQ(folder_.ReadBytes("Thlst_vys.txt"), "compute's\r\n");
    const std::string listing = folder_.ReadBytes("Thlst_sys_vys.txt");
    EXPECT_THAT(listing, HasSubstr(": техническое нивелирование\r\n"));
    EXPECT_THAT(listing, HasSubstr("Допустимая невязка fh доп = 10 мм * sqrt(L)"));
    EXPECT_THAT(folder_.ReadBytes("Vemra_sys.txt"), Not(HasSubstr("     0.000\r\n")));

    const ProgramResult rigorous = Run({"system-adjust"});
    EXPECT_NE(rigorous.status, 2) << rigorous.err;
    EXPECT_THAT(folder_.ReadBytes("Thlst_sys_mnk.txt"),
                HasSubstr("\r\nУравненные высоты и их точность\r\n"));
    EXPECT_THAT(folder_.ReadBytes("Vemra_sys_mnk.txt"), Not(HasSubstr("     0.000\r\n")));
}

}  // namespace
}  // namespace vemra::test
