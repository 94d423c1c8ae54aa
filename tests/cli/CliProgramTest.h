#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"
#include "support/TestFiles.h"

namespace vemra::test {

// A test that runs the built vemra-cli as a user would, in an empty folder.
class CliProgramTest : public ::testing::Test {
  protected:
    // vemra-cli with these arguments, in the folder, standard input not a terminal.
    ProgramResult Run(const std::vector<std::string>& arguments, std::string_view input = {},
                      const std::vector<std::string>& environment = {}) const {
        return RunProgram(VEMRA_CLI_PROGRAM, folder_.Path(), arguments, input, environment);
    }

    // The folder as the TEST button leaves it.
    void WriteTestExample() const {
        folder_.WriteBytes("Obcat.txt", TestExampleFixture("Obcat.input.txt"));
        folder_.WriteBytes("Thdat.txt", TestExampleFixture("Thdat.input.txt"));
    }

    // The test example computed with the default tolerances.
    void WriteComputedTestExample() const {
        WriteTestExample();
        ASSERT_EQ(Run({"compute"}).status, 0);
    }

    TemporaryFolder folder_;
};

}  // namespace vemra::test
