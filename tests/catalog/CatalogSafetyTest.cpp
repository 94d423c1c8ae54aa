#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "catalog/CatalogCommandTest.h"
#include "support/FaultyFileSystem.h"

// Every command that rewrites or extends the catalog, with each write (and
// each forcing to disk) failing in turn: the catalog is always a complete
// version, never a half-written one, and no scratch or temporary file is
// left behind.
namespace vemra::test::catalog {
namespace {

using ::testing::AnyOf;
using ::testing::AnyOfArray;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Eq;

std::string CoordinateRecords() {
    const std::string coordinates = TestExampleFixture("Vemra.txt");
    return coordinates.substr(coordinates.find("\r\n") + 2);
}

struct SafetyCase {
    const char* name;
    ControlId button;
    std::string catalog;
    bool coordinateFile;
    std::vector<std::pair<ControlId, std::string>> typed;
    // The catalog as it may stand after a failure: before the command, or
    // after a completed step that a nested normalisation follows.
    std::vector<std::string> completeVersions;
};

void PrintTo(const SafetyCase& row, std::ostream* out) {
    *out << row.name;
}

// One run of the command in a fresh folder through `faulty`.
class CommandRun {
  public:
    CommandRun(const SafetyCase& row, const std::function<void(FaultyFileSystem&)>& arrangeFaults)
        : faulty_(files_) {
        arrangeFaults(faulty_);
        RegisterCatalogCommands(window_.Commands(), window_, faulty_);
        folder_.WriteBytes(kCatalog, row.catalog);
        if (row.coordinateFile) {
            folder_.WriteBytes(kComputedPoints, TestExampleFixture("Vemra.txt"));
        }
        for (const auto& [edit, text] : row.typed) {
            window_.SetText(edit, text);
        }
        window_.SetEnabled(row.button, true);
    }

    void Click(ControlId button, bool expectError) {
        if (expectError) {
            window_.AnswerErrorBox(ErrorBoxAnswer::Ok);
        }
        window_.Click(button);
    }

    TemporaryFolder folder_;
    LocalFileSystem files_{folder_.Path()};
    FaultyFileSystem faulty_;
    RecordingWindow window_;
};

class CatalogSafety : public ::testing::TestWithParam<SafetyCase> {};

TEST_P(CatalogSafety, FailedWriteLeavesACompleteCatalog) {
    const SafetyCase& row = GetParam();
    for (FileCall kind : {FileCall::Write, FileCall::Sync}) {
        int calls = 0;
        {
            CommandRun clean(row, [](FaultyFileSystem&) {});
            clean.Click(row.button, false);
            ASSERT_TRUE(clean.window_.Boxes().empty());
            calls = clean.faulty_.Count(kind);
        }
        ASSERT_GT(calls, 0);
        for (int k = 1; k <= calls; ++k) {
            SCOPED_TRACE(std::string(kind == FileCall::Write ? "write " : "sync ") +
                         std::to_string(k) + " of " + std::to_string(calls));
            CommandRun failing(row,
                               [&](FaultyFileSystem& faulty) { faulty.FailCall(kind, k, ENOSPC); });

            failing.Click(row.button, true);

            EXPECT_THAT(failing.window_.Boxes(), ElementsAre(ErrorBox("Disk Full")));
            EXPECT_THAT(failing.folder_.ReadBytes(kCatalog), AnyOfArray(row.completeVersions));
            EXPECT_THAT(failing.folder_.Names(),
                        Each(AnyOf(Eq("Obcat.txt"), Eq("Obcat.bak"), Eq("Vemra.txt"))));
        }
    }
}

const std::string kEntryAfterDelete = CrLfFile({
    "     7",
    "   Helen    588240.000   2254100.000   325.000",
    "BazaQRX0    593500.000   2325500.000   215.700",
    "  pp1111    593718.950   2324953.470   225.123",
    "  pp2222    593951.780   2325309.070   205.321",
    "  pp4444    593420.500   2325596.930   255.000",
    "  pp5555    593350.650   2325201.120   235.222",
});

INSTANTIATE_TEST_SUITE_P(
    Commands, CatalogSafety,
    ::testing::Values(
        // The normalisation has no step before its own rewrite: the catalog
        // stays byte for byte as it was.
        SafetyCase{"Normalise",
                   ControlId::Button7,
                   TestExampleFixture("Obcat.input.txt"),
                   false,
                   {},
                   {TestExampleFixture("Obcat.input.txt")}},
        SafetyCase{"Delete",
                   ControlId::Button5,
                   TestExampleFixture("Obcat.normalised.txt"),
                   false,
                   {{ControlId::Edit5, "pp3333"}},
                   {TestExampleFixture("Obcat.normalised.txt"), kEntryAfterDelete}},
        SafetyCase{"Add",
                   ControlId::Button4,
                   TestExampleFixture("Obcat.normalised.txt"),
                   false,
                   {{ControlId::Edit1, "pp6666"},
                    {ControlId::Edit2, "500.5"},
                    {ControlId::Edit3, "700.25"},
                    {ControlId::Edit4, "200"}},
                   {TestExampleFixture("Obcat.normalised.txt"),
                    TestExampleFixture("Obcat.normalised.txt") +
                        "  pp6666       500.500       700.250   200.000\r\n"}},
        SafetyCase{"Import",
                   ControlId::Button18,
                   TestExampleFixture("Obcat.normalised.txt"),
                   true,
                   {},
                   {TestExampleFixture("Obcat.normalised.txt"),
                    TestExampleFixture("Obcat.normalised.txt") + CoordinateRecords()}}),
    [](const ::testing::TestParamInfo<SafetyCase>& row) { return row.param.name; });

TEST(CatalogSafetyOfTheNormalisation, FailedWriteStillTidiesUp) {
    // A write of the new catalog fails: the backup is made, the scratch file
    // gone, and Memo1 shows the catalog as it stands with the count.
    const std::string input = TestExampleFixture("Obcat.input.txt");
    const SafetyCase row{"", ControlId::Button7, input, false, {}, {}};
    int writes = 0;
    {
        CommandRun clean(row, [](FaultyFileSystem&) {});
        clean.Click(ControlId::Button7, false);
        writes = clean.faulty_.Count(FileCall::Write);
        // The writes are the backup's, the scratch file's and the new
        // catalog's, in this order: the last one goes to the temporary file.
        std::string lastWritten;
        for (const FaultyFileSystem::Call& call : clean.faulty_.Log()) {
            if (call.kind == FileCall::Write) {
                lastWritten = call.name;
            }
        }
        ASSERT_TRUE(lastWritten.starts_with(".Obcat.txt.")) << lastWritten;
    }
    CommandRun failing(
        row, [&](FaultyFileSystem& faulty) { faulty.FailCall(FileCall::Write, writes, ENOSPC); });
    failing.Click(ControlId::Button7, true);

    EXPECT_EQ(failing.folder_.ReadBytes(kCatalog), input);
    EXPECT_EQ(failing.folder_.ReadBytes(kBackup), input);
    EXPECT_THAT(failing.folder_.Names(), ElementsAre("Obcat.bak", "Obcat.txt"));
    EXPECT_EQ(failing.window_.Lines(ControlId::Memo1), ShownWithCount(input, 7));
    EXPECT_FALSE(failing.window_.IsEnabled(ControlId::Button5));
}

}  // namespace
}  // namespace vemra::test::catalog
