// The system of traverses through the vemra-cli program: the junction-point
// method (`system`) and the rigorous adjustment (`system-adjust`), with their
// statuses as the traverse's commands give them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "cli/CliProgramTest.h"
#include "system/SystemBuilder.h"

namespace vemra::test {
namespace {

using ::testing::HasSubstr;

class SystemAdjustFlow : public CliProgramTest {};

// No system to read: a refusal, nothing written, the commands after it not run.
TEST_F(SystemAdjustFlow, WithoutASystemItIsRefusedAndWritesNothing) {
    const ProgramResult result = Run({"system-adjust", "test-example"});
    EXPECT_EQ(result.status, 2) << result.err;
    for (const char* name :
         {"Thlst_sys_mnk.txt", "Vemra_sys_mnk.txt", "Vemra_sys_mnk.svg", "Obcat.txt"}) {
        EXPECT_FALSE(folder_.Contains(name)) << name;
    }
}

// A typed accuracy that is not a number is the conversion error, before
// any file is read.
TEST_F(SystemAdjustFlow, AnAccuracyThatIsNoNumberIsACommandLineError) {
    const ProgramResult result = Run({"system-adjust", "--sigma-angle", "десять"});
    EXPECT_EQ(result.status, 64);
    EXPECT_THAT(result.err, HasSubstr("десять"));
}

// Junctions that both commands take, with the exact coordinates of exact
// data; the rigorous listing's differences are those from the
// junction-point method's files, which `system` wrote.
struct BothMethodsCase {
    const char* what;
    SystemLayout (*layout)();
    const char* reference;  // the junction direction J->R `system` lists
};

class BothMethodsFlow : public CliProgramTest,
                        public ::testing::WithParamInterface<BothMethodsCase> {};

TEST_P(BothMethodsFlow, TakeTheJunction) {
    // Moved off the grid's origin, so that no coordinate is a zero that the
    // rounding of a bearing along an axis could print as "-0.000".
    SystemLayout layout = GetParam().layout();
    for (auto& [name, point] : layout.points) {
        point = {point.x + 1000.0, point.y + 2000.0};
    }
    WriteLayout(folder_, layout);
    const ProgramResult junctions = Run({"system"});
    EXPECT_EQ(junctions.status, 0) << junctions.err;
    EXPECT_EQ(folder_.ReadBytes("Vemra_sys.txt"),
              "         5\r\n"
              "     P11      1000.000      2150.000     0.000\r\n"
              "     P12      1150.000      2150.000     0.000\r\n"
              "       J      1150.000      2300.000     0.000\r\n"
              "     P21      1220.000      2300.000     0.000\r\n"
              "     P31      1150.000      2450.000     0.000\r\n");
    ASSERT_TRUE(folder_.Contains("Thlst_sys.txt"));
    EXPECT_THAT(folder_.ReadBytes("Thlst_sys.txt"),
                HasSubstr("Узловая точка \"J\", направление узла на \"" +
                          std::string(GetParam().reference) + "\"\r\n"));

    const ProgramResult rigorous = Run({"system-adjust"});
    EXPECT_NE(rigorous.status, 2) << rigorous.err;
    EXPECT_THAT(folder_.ReadBytes("Thlst_sys_mnk.txt"),
                HasSubstr("dX, dY - уравненные МНК минус уравненные по способу узловых точек "
                          "(Thlst_sys.txt, Vemra_sys.txt)"));
}

const BothMethodsCase kBothMethodsCases[] = {
    // t1 aims at t2's last station before J, t2 at a control point.
    {"OnAStationAndAControlPoint", OneJunctionOnAStationAndAControlPoint, "P21"},
    // Each traverse aims at a control point of its own, which only the
    // junction's position ties to one another.
    {"OnThreeControlPoints", OneJunctionOnThreeControlPoints, "C0"},
};

INSTANTIATE_TEST_SUITE_P(Junctions, BothMethodsFlow, ::testing::ValuesIn(kBothMethodsCases),
                         [](const ::testing::TestParamInfo<BothMethodsCase>& row) {
                             return std::string(row.param.what);
                         });

}  // namespace
}  // namespace vemra::test
