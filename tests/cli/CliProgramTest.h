#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ProgramRun.h"
#include "support/TemporaryFolder.h"

namespace vemra::test {

// The bytes of a file of the test data.
inline std::string ReadDataFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A file of the test example (tests/fixtures/test_example).
inline std::string TestExampleFile(std::string_view name) {
    return ReadDataFile(std::string(VEMRA_FIXTURES_DIR) + "/test_example/" + std::string(name));
}

// A printable report of the test example laid out by hand (tests/reports/expected).
inline std::string ExpectedReport(std::string_view name) {
    return ReadDataFile(std::string(VEMRA_REPORTS_EXPECTED_DIR) + "/" + std::string(name));
}

// The lines of a CR LF file, without their line ends, as a pane shows them.
inline std::vector<std::string> CrLfLines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find("\r\n");
        lines.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 2);
    }
    return lines;
}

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
        folder_.WriteBytes("Obcat.txt", TestExampleFile("Obcat.input.txt"));
        folder_.WriteBytes("Thdat.txt", TestExampleFile("Thdat.input.txt"));
    }

    // The test example computed with the default tolerances.
    void WriteComputedTestExample() const {
        WriteTestExample();
        ASSERT_EQ(Run({"compute"}).status, 0);
    }

    TemporaryFolder folder_;
};

}  // namespace vemra::test
