// The rigorous adjustment of a system of traverses through the vemra-cli
// program: its statuses, as the traverse's adjustment gives them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/CliProgramTest.h"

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

}  // namespace
}  // namespace vemra::test
