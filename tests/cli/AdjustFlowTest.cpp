// The rigorous adjustment through the vemra-cli program: its files, its
// options and its exit statuses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliProgramTest.h"

namespace vemra::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs the adjust command as a program and judges it by its exit status, its standard error and
// the files it leaves. The first test uses the default accuracies on a computed traverse and
// expects success. AdjustStatus then varies the options and the preparation: status 1 means that
// the adjustment's chi-square test failed, while the other non-zero values stand for unusable
// input or options.
class AdjustFlow : public CliProgramTest {};

TEST_F(AdjustFlow, TestExampleWithTheDefaultsPassesItsTests) {
    WriteComputedTestExample();
    // Read before the run, so that the comparison below proves that the adjustment leaves the
    // earlier listing alone and writes its own.
    const std::string listing = folder_.ReadBytes("Thlst.txt");
    const ProgramResult adjust = Run({"adjust"});
    EXPECT_EQ(adjust.status, 0);
    EXPECT_THAT(adjust.err, IsEmpty());
    EXPECT_EQ(folder_.ReadBytes("Thlst.txt"), listing);
    // No accuracy was given, so the listing must show the defaults: 10 seconds for angles, 5 mm
    // plus 100 mm per km for lines.
    EXPECT_THAT(folder_.ReadBytes("Thlst_mnk.txt"),
                HasSubstr("угла m(b) = 10.0 сек.;  линии m(S) = 5.0 мм + 100.0 мм/км"));
    EXPECT_EQ(CrLfLines(folder_.ReadBytes("Vemra_mnk.txt")).size(), 8u);
    EXPECT_TRUE(folder_.Contains("Vemra_mnk.svg"));
}

struct StatusCase {
    const char* name;
    std::vector<std::string> arguments;
    // False writes the input of the example alone, so the file Vemra.txt that adjust asks for is
    // not there.
    bool computed;
    int status;
    const char* message;  // a part of standard error
};

class AdjustStatus : public AdjustFlow, public ::testing::WithParamInterface<StatusCase> {};

// The text of standard error is checked along with the status, because different causes share a
// number: a missing file and an angle accuracy of zero both give 2.
TEST_P(AdjustStatus, ExitStatusSaysWhatHappened) {
    const StatusCase& c = GetParam();
    if (c.computed) {
        WriteComputedTestExample();
    } else {
        WriteTestExample();
    }
    const ProgramResult result = Run(c.arguments);
    // Prints what the program reported when the status is not the expected one.
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_THAT(result.err, HasSubstr(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustStatus,
    ::testing::Values(
        // Weights ten times too optimistic for the test example's field work.
        StatusCase{"ChiSquareFails",
                   {"adjust", "--sigma-angle", "1", "--sigma-length=0.5", "--sigma-ppm", "10"},
                   true,
                   1,
                   "Тест хи-квадрат не пройден !!!"},
        StatusCase{"NothingComputed", {"adjust"}, false, 2, "Vemra.txt"},
        // A tolerance of 2" per angle makes the angles' deviation 1".
        StatusCase{"AngleToleranceGivesTheDeviation",
                   {"adjust", "--mb", "2", "--sigma-length=0.5", "--sigma-ppm", "10"},
                   true,
                   1,
                   "Тест хи-квадрат не пройден !!!"},
        // An accuracy that is no number above zero is a fault of the command line.
        StatusCase{"ZeroAngleAccuracy",
                   {"adjust", "--sigma-angle", "0"},
                   true,
                   64,
                   "значение параметра --sigma-angle должно быть положительным числом"},
        StatusCase{"NotANumber", {"adjust", "--sigma-ppm", "сто"}, true, 64, "«сто»"},
        StatusCase{"UnknownOption", {"adjust", "--sigma", "5"}, true, 64, "--sigma"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vemra::test
