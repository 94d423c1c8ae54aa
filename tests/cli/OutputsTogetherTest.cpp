// The files a command writes as one result are replaced together: when the
// last of them cannot be written (a folder stands in its place), every other
// file of the folder keeps its bytes and its modification time, and no
// temporary file is left.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliProgramTest.h"
#include "rawimport/KnownTraverse.h"
#include "system/SystemBuilder.h"

namespace vemra::test {
namespace {

enum class Start { ComputedTestExample, System, RawFile };

struct OutputsCase {
    const char* name;
    Start start;
    std::vector<std::string> command;
    std::vector<std::string> outputs;  // in the order the command writes them
    // The files held to their old bytes and times; every one but the last
    // output when none are named.
    std::vector<std::string> kept = {};
};

void PrintTo(const OutputsCase& row, std::ostream* out) {
    *out << row.name;
}

class OutputsTogether : public CliProgramTest, public ::testing::WithParamInterface<OutputsCase> {
  protected:
    void Lay(Start start) const {
        if (start == Start::System) {
            for (const auto& [name, bytes] : OneJunctionMeasured()) {
                folder_.WriteBytes(name, bytes);
            }
            return;
        }
        if (start == Start::RawFile) {
            folder_.WriteBytes("Obcat.txt", CatalogOf(SampleTraverse()));
            folder_.WriteBytes("job.gsi", SampleGsiFile());
            return;
        }
        WriteComputedTestExample();
    }

    std::filesystem::file_time_type TimeOf(const std::string& name) const {
        return std::filesystem::last_write_time(folder_.Path() / name);
    }
};

TEST_P(OutputsTogether, AFolderInTheLastOnesPlaceLeavesEveryOtherFileAsItWas) {
    const OutputsCase& row = GetParam();
    Lay(row.start);
    ASSERT_EQ(Run(row.command).status, 0);
    // The files of an earlier run, an hour old; the last output's name taken
    // by a folder.
    const std::filesystem::path last = folder_.Path() / row.outputs.back();
    std::filesystem::remove(last);
    std::filesystem::create_directory(last);
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const std::vector<std::string> kept = row.kept.empty() ? folder_.Names() : row.kept;
    std::map<std::string, std::string> before;
    std::map<std::string, std::filesystem::file_time_type> times;  // as the folder keeps them
    for (const std::string& name : kept) {
        if (name != row.outputs.back()) {
            std::filesystem::last_write_time(folder_.Path() / name, anHourAgo);
            before[name] = folder_.ReadBytes(name);
            times[name] = TimeOf(name);
        }
    }

    const ProgramResult failed = Run(row.command);

    EXPECT_EQ(failed.status, 3) << failed.err;
    std::vector<std::string> names;
    for (const std::string& name : row.kept.empty() ? folder_.Names() : row.kept) {
        if (name != row.outputs.back()) {
            names.push_back(name);
            ASSERT_TRUE(before.contains(name)) << "new file " << name;
            EXPECT_TRUE(folder_.ReadBytes(name) == before[name]) << name << " changed";
            EXPECT_EQ(TimeOf(name), times[name]) << name;
        }
    }
    EXPECT_EQ(names.size(), before.size());
    EXPECT_TRUE(std::filesystem::is_directory(last));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OutputsTogether,
    ::testing::Values(  // The computation normalises its inputs first (and may
                        // rewrite them): only its own files are held.
        OutputsCase{"Compute",
                    Start::ComputedTestExample,
                    {"compute"},
                    {"Thlst.txt", "Vemra.txt", "Vemra.svg"},
                    {"Thlst.txt", "Vemra.txt"}},
        OutputsCase{"Adjust",
                    Start::ComputedTestExample,
                    {"adjust"},
                    {"Thlst_mnk.txt", "Vemra_mnk.txt", "Vemra_mnk.svg"}},
        OutputsCase{"System",
                    Start::System,
                    {"system"},
                    {"Thlst_sys.txt", "Vemra_sys.txt", "Vemra_sys.svg"}},
        OutputsCase{"SystemAdjust",
                    Start::System,
                    {"system-adjust"},
                    {"Thlst_sys_mnk.txt", "Vemra_sys_mnk.txt", "Vemra_sys_mnk.svg"}},
        // The sheet and its protocol; the sheet's backup is made
        // only once both are written.
        OutputsCase{"ImportRaw",
                    Start::RawFile,
                    {"--yes", "import-raw", "job.gsi"},
                    {"Thdat.txt", "Thlst_raw.txt"}}),
    [](const ::testing::TestParamInfo<OutputsCase>& row) { return row.param.name; });

}  // namespace
}  // namespace vemra::test
