#include <gtest/gtest.h>
#include <linux/fs.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "errors/RunTimeError.h"
#include "faults/OsFaultSupport.h"
#include "rawimport/KnownTraverse.h"
#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"
#include "system/SystemBuilder.h"

// The console program vemra-cli on folders the operating system makes fail:
// a full disk (a small tmpfs), a read-only mount, an immutable catalog or
// folder and an append-only catalog (chattr +i, +a: CI runs as root, whom
// permission bits do not stop), and failing system calls (fiu-run). Each
// time the program ends with status 3 and the message of the error table,
// "Obcat.txt" and "Thdat.txt" are byte for byte as they were, no temporary
// file and no "obv.txt" is left, and once the fault is gone the same call
// succeeds.
//
// Everything happens on a tmpfs mounted in a mount namespace of the test's
// own process: a test that fails or crashes takes its mounts and immutable
// files with it. Where mounts or inode flags are not permitted (not root, an
// unprivileged container) the tests that need them are skipped, saying why;
// the failing system calls are then tried in a plain temporary folder.
namespace vemra::test {
namespace {

constexpr long kDiskBytes = 1L << 20;
constexpr int kAbandoned = 3;
constexpr const char* kFiller = "filler";
constexpr const char* kFiuRun = "/usr/bin/fiu-run";

std::string Fixture(const std::string& name) {
    std::ifstream file(std::string(VEMRA_FIXTURES_DIR) + "/test_example/" + name, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read fixture " + name);
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The line the console program writes for an abandoned command: the first
// line of the error box.
std::string ErrorLine(const std::string& message) {
    const std::string box = ErrorBoxText(message);
    return "Ошибка: " + box.substr(0, box.find("\r\n"));
}

// The shared library of AddressSanitizer that vemra-cli loads (a gcc
// build with -fsanitize=address), or "" (no sanitizer, or clang's runtime
// linked into the program).
std::string SharedAsanRuntime() {
    const std::string command = std::string("ldd ") + VEMRA_CLI_PROGRAM + " 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return "";
    }
    std::string runtime;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        const std::string text(line);
        const std::size_t arrow = text.find("=> ");
        if (text.find("libasan.so") != std::string::npos && arrow != std::string::npos) {
            runtime = text.substr(arrow + 3, text.find(' ', arrow + 3) - arrow - 3);
        }
    }
    ::pclose(pipe);
    return runtime;
}

// An environment variable of this process, set for a while.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

enum class Fault {
    FullDisk,           // no block left on the tmpfs
    ReadOnlyMount,      // the folder bound read-only over itself
    ImmutableCatalog,   // chattr +i Obcat.txt
    ImmutableFolder,    // chattr +i on the folder
    AppendOnlyCatalog,  // chattr +a Obcat.txt: it can be opened, not replaced
    FailingWrite,       // fiu-run: write() fails with ENOSPC
    FailingFsync,       // fiu-run: fsync() fails with EIO
    FailingRead,        // fiu-run: read() fails with EIO
};

// A folder's starting files.
enum class Start {
    Inputs,      // the test example as typed: catalog and sheet
    Normalised,  // the normalised catalog and sheet
    Computed,    // the normalised files, the listing and the coordinate file
    Reported,    // as Computed, with the printable report in place of the listing
    RawFile,     // the normalised files and "job.gsi", a GSI-16 file of the known traverse
    System,      // three traverses about a junction, as measured: catalog, sheets, "Thsys.txt"
};

struct OsCase {
    const char* name;
    Fault fault;
    Start start;
    std::vector<std::string> command;
    std::string message;
};

void PrintTo(const OsCase& row, std::ostream* out) {
    *out << row.name;
}

// A tmpfs of its own in a private mount namespace, as the working folder.
class OsFaultFolder : public ::testing::Test {
  protected:
    // A tmpfs of its own when the kernel lets the test mount one; without
    // it only the failing system calls (fiu-run) can be tried, in the plain
    // temporary folder.
    void SetUp() override {
        if (std::optional<std::string> whyNot = EnterPrivateMountNamespace()) {
            noMounts_ = std::move(*whyNot);
            return;
        }
        disk_ = Mount::Tmpfs(folder_.Path(), kDiskBytes, noMounts_);
    }

    void Lay(Start start) {
        if (start == Start::System) {
            for (const auto& [name, bytes] : OneJunctionMeasured()) {
                folder_.WriteBytes(name, bytes);
            }
            return;
        }
        if (start == Start::RawFile) {
            folder_.WriteBytes("job.gsi", SampleGsiFile());
        }
        const bool inputs = start == Start::Inputs;
        folder_.WriteBytes("Obcat.txt",
                           Fixture(inputs ? "Obcat.input.txt" : "Obcat.normalised.txt"));
        folder_.WriteBytes("Thdat.txt",
                           Fixture(inputs ? "Thdat.input.txt" : "Thdat.normalised.txt"));
        if (start == Start::Computed || start == Start::Reported) {
            folder_.WriteBytes("Thlst.txt", Fixture("Thlst.txt"));
            folder_.WriteBytes("Vemra.txt", Fixture("Vemra.txt"));
        }
        if (start == Start::Reported) {
            folder_.WriteBytes("Thlst.txt",
                               Fixture("../../reports/expected/TestExampleReport.cp1251.txt"));
        }
    }

    std::optional<std::string> File(const std::string& name) const {
        if (!folder_.Contains(name)) {
            return std::nullopt;
        }
        return folder_.ReadBytes(name);
    }

    // Runs vemra-cli in the folder, answering Yes to its questions; through
    // fiu-run when `failure` names a libfiu failure point.
    ProgramResult Cli(const std::vector<std::string>& command, const std::string& failure = "") {
        std::vector<std::string> arguments{"--yes"};
        arguments.insert(arguments.end(), command.begin(), command.end());
        if (failure.empty()) {
            return RunProgram(VEMRA_CLI_PROGRAM, folder_.Path(), arguments);
        }
        arguments.insert(arguments.begin(), VEMRA_CLI_PROGRAM);
        // A shared runtime of AddressSanitizer (gcc's) must be loaded before
        // the failure libraries that fiu-run preloads, or it crashes.
        if (const std::string runtime = SharedAsanRuntime(); !runtime.empty()) {
            arguments.insert(arguments.begin(),
                             {"/bin/sh", "-c",
                              "runtime=$1; shift; LD_PRELOAD=\"$runtime $LD_PRELOAD\" exec \"$@\"",
                              "sh", runtime});
        }
        arguments.insert(arguments.begin(), {"-x", "-f", "", "-c", "enable " + failure});
        // A program built with AddressSanitizer wants its runtime first; the
        // failure library has to come before it, and its own allocations are
        // no leaks of the program. Set here, not added to the child's
        // environment, since an ASAN_OPTIONS of the test run would come first.
        const ScopedVariable asan("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0");
        return RunProgram(kFiuRun, folder_.Path(), arguments);
    }

    // Sets the fault up; the reason it cannot be, or nothing.
    std::optional<std::string> Arrange(Fault fault) {
        std::string whyNot;
        if (!disk_ && fault != Fault::FailingWrite && fault != Fault::FailingFsync &&
            fault != Fault::FailingRead) {
            return noMounts_;
        }
        switch (fault) {
            case Fault::FullDisk:
                if (!FillDisk(folder_.Path(), kFiller, 0)) {
                    return "the tmpfs could not be filled";
                }
                break;
            case Fault::ReadOnlyMount:
                readOnly_ = Mount::ReadOnlyBind(folder_.Path(), whyNot);
                if (!readOnly_) {
                    return whyNot;
                }
                break;
            case Fault::ImmutableCatalog:
            case Fault::AppendOnlyCatalog:
                flags_ = InodeFlags::Add(
                    folder_.Path() / "Obcat.txt",
                    fault == Fault::ImmutableCatalog ? FS_IMMUTABLE_FL : FS_APPEND_FL, whyNot);
                if (!flags_) {
                    return whyNot;
                }
                break;
            case Fault::ImmutableFolder:
                flags_ = InodeFlags::Add(folder_.Path(), FS_IMMUTABLE_FL, whyNot);
                if (!flags_) {
                    return whyNot;
                }
                break;
            case Fault::FailingWrite:
            case Fault::FailingFsync:
            case Fault::FailingRead:
                if (!std::filesystem::exists(kFiuRun)) {
                    return std::string(kFiuRun) + " is not installed (package fiu-utils)";
                }
                break;
        }
        return std::nullopt;
    }

    void Clear() {
        flags_.reset();
        readOnly_.reset();
        std::filesystem::remove(folder_.Path() / kFiller);
    }

    static std::string FailurePoint(Fault fault) {
        switch (fault) {
            case Fault::FailingWrite:
                return "name=posix/io/rw/write,failinfo=28";  // ENOSPC
            case Fault::FailingFsync:
                return "name=posix/io/sync/fsync,failinfo=5";  // EIO
            case Fault::FailingRead:
                return "name=posix/io/rw/read,failinfo=5";  // EIO
            default:
                return "";
        }
    }

    void ExpectNoScratchLeft() const {
        for (const std::string& name : folder_.Names()) {
            EXPECT_FALSE(name.starts_with(".")) << "temporary file left: " << name;
            EXPECT_NE(name, "obv.txt");
        }
    }

    TemporaryFolder folder_;
    std::string noMounts_;  // why there is no tmpfs
    std::optional<Mount> disk_;
    std::optional<Mount> readOnly_;
    std::optional<InodeFlags> flags_;
};

class OsFault : public OsFaultFolder, public ::testing::WithParamInterface<OsCase> {};

TEST_P(OsFault, EndsWithStatusThreeAndLeavesTheFilesAsTheyWere) {
    const OsCase& row = GetParam();
    Lay(row.start);
    const std::optional<std::string> catalog = File("Obcat.txt");
    const std::optional<std::string> sheet = File("Thdat.txt");
    if (const std::optional<std::string> whyNot = Arrange(row.fault)) {
        GTEST_SKIP() << *whyNot;
    }

    const ProgramResult failed = Cli(row.command, FailurePoint(row.fault));

    EXPECT_EQ(failed.status, kAbandoned) << failed.err;
    const std::vector<std::string> lines = OutputLines(failed.err);
    EXPECT_NE(std::find(lines.begin(), lines.end(), ErrorLine(row.message)), lines.end())
        << "stderr: " << failed.err;
    EXPECT_EQ(File("Obcat.txt"), catalog);
    EXPECT_EQ(File("Thdat.txt"), sheet);

    Clear();
    ExpectNoScratchLeft();
    const ProgramResult again = Cli(row.command);
    EXPECT_EQ(again.status, 0) << again.err;
    ExpectNoScratchLeft();
}

const std::vector<std::string> kCompute = {"compute"};
const std::vector<std::string> kAddPoint = {"add-point", "pp6666", "500.5", "700.25", "200"};
const std::vector<std::string> kReport = {"report", "--verified-by", "П.П. Проверов"};
const std::vector<std::string> kImportRaw = {"import-raw", "job.gsi"};
const std::vector<std::string> kSystem = {"system"};
const std::vector<std::string> kSystemAdjust = {"system-adjust"};

INSTANTIATE_TEST_SUITE_P(
    Faults, OsFault,
    ::testing::Values(
        OsCase{"FullDiskNormalisingTheCatalog",
               Fault::FullDisk,
               Start::Inputs,
               {"normalize-catalog"},
               "Disk Full"},
        OsCase{"FullDiskComputing", Fault::FullDisk, Start::Inputs, kCompute, "Disk Full"},
        OsCase{"FullDiskAddingAPoint", Fault::FullDisk, Start::Normalised, kAddPoint, "Disk Full"},
        OsCase{"FullDiskWritingTheTestExample",
               Fault::FullDisk,
               Start::Normalised,
               {"test-example"},
               "Disk Full"},
        OsCase{"FullDiskWritingTheReport", Fault::FullDisk, Start::Computed, kReport, "Disk Full"},
        OsCase{"ReadOnlyNormalisingTheSheet",
               Fault::ReadOnlyMount,
               Start::Inputs,
               {"normalize-sheet"},
               "Access denied"},
        OsCase{"ReadOnlyImportingPoints",
               Fault::ReadOnlyMount,
               Start::Computed,
               {"import-points"},
               "Access denied"},
        OsCase{"ImmutableCatalogNormalised",
               Fault::ImmutableCatalog,
               Start::Inputs,
               {"normalize-catalog"},
               "Access denied"},
        OsCase{"ImmutableCatalogDeletingAPoint",
               Fault::ImmutableCatalog,
               Start::Normalised,
               {"delete-point", "pp3333"},
               "Access denied"},
        OsCase{"ImmutableCatalogAddingAPoint", Fault::ImmutableCatalog, Start::Normalised,
               kAddPoint, "Access denied"},
        OsCase{"ImmutableFolderComputing", Fault::ImmutableFolder, Start::Inputs, kCompute,
               "Access denied"},
        OsCase{"AppendOnlyCatalogNormalised",
               Fault::AppendOnlyCatalog,
               Start::Inputs,
               {"normalize-catalog"},
               "Access denied"},
        OsCase{"AppendOnlyCatalogImportingPoints",
               Fault::AppendOnlyCatalog,
               Start::Computed,
               {"import-points"},
               "Access denied"},
        OsCase{"FailingWriteNormalisingTheSheet",
               Fault::FailingWrite,
               Start::Inputs,
               {"normalize-sheet"},
               "Disk Full"},
        OsCase{"FailingWriteComputing", Fault::FailingWrite, Start::Inputs, kCompute, "Disk Full"},
        OsCase{"FailingFsyncNormalisingTheCatalog",
               Fault::FailingFsync,
               Start::Inputs,
               {"normalize-catalog"},
               "Unknown Run-Time error : 005"},
        OsCase{"FailingFsyncAddingAPoint", Fault::FailingFsync, Start::Normalised, kAddPoint,
               "Unknown Run-Time error : 005"},
        OsCase{"FailingFsyncCopyingTheWordReport",
               Fault::FailingFsync,
               Start::Reported,
               {"word-report"},
               "Unable to write to file \"Vemra.txt.doc\""},
        OsCase{"FailingReadComputing", Fault::FailingRead, Start::Inputs, kCompute,
               "Unknown Run-Time error : 005"},
        OsCase{"FullDiskImportingARawFile", Fault::FullDisk, Start::RawFile, kImportRaw,
               "Disk Full"},
        OsCase{"ReadOnlyImportingARawFile", Fault::ReadOnlyMount, Start::RawFile, kImportRaw,
               "Access denied"},
        OsCase{"FailingFsyncImportingARawFile", Fault::FailingFsync, Start::RawFile, kImportRaw,
               "Unknown Run-Time error : 005"},
        OsCase{"FullDiskAdjustingASystem", Fault::FullDisk, Start::System, kSystem, "Disk Full"},
        OsCase{"ImmutableFolderAdjustingASystem", Fault::ImmutableFolder, Start::System, kSystem,
               "Access denied"},
        OsCase{"FailingWriteAdjustingASystem", Fault::FailingWrite, Start::System, kSystem,
               "Disk Full"},
        OsCase{"FullDiskAdjustingASystemRigorously", Fault::FullDisk, Start::System, kSystemAdjust,
               "Disk Full"},
        OsCase{"ReadOnlyAdjustingASystemRigorously", Fault::ReadOnlyMount, Start::System,
               kSystemAdjust, "Access denied"},
        OsCase{"FailingFsyncAdjustingASystemRigorously", Fault::FailingFsync, Start::System,
               kSystemAdjust, "Unknown Run-Time error : 005"}),
    [](const ::testing::TestParamInfo<OsCase>& row) { return std::string(row.param.name); });

// The disk fills up at every step of a command in turn: with 0, 1, 2...
// blocks left, the command gets further each time, until it has room to
// finish. The user's files are always as they were or as a finished step
// left them, and the message is always "Disk Full".
struct FillCase {
    const char* name;
    Start start;
    std::vector<std::string> command;
    // What a finished step may leave in the catalog besides the start and
    // the end (the records appended before the normalisation that follows).
    std::string appended;
    // The command's outputs, each at every step as it was or as the run
    // without faults left it.
    std::vector<std::string> outputs = {};
};

void PrintTo(const FillCase& row, std::ostream* out) {
    *out << row.name;
}

class DiskFillingUp : public OsFaultFolder, public ::testing::WithParamInterface<FillCase> {
  protected:
    void Restart(Start start) {
        for (const std::string& name : folder_.Names()) {
            std::filesystem::remove(folder_.Path() / name);
        }
        Lay(start);
    }
};

TEST_P(DiskFillingUp, LeavesCompleteFilesAtEveryStep) {
    constexpr long kMostBlocks = 64;
    if (!disk_) {
        GTEST_SKIP() << noMounts_;
    }
    const FillCase& row = GetParam();
    Restart(row.start);
    const std::optional<std::string> catalog = File("Obcat.txt");
    const std::optional<std::string> sheet = File("Thdat.txt");
    const ProgramResult clean = Cli(row.command);
    ASSERT_EQ(clean.status, 0) << clean.err;
    const std::optional<std::string> cleanCatalog = File("Obcat.txt");
    const std::optional<std::string> cleanSheet = File("Thdat.txt");
    std::vector<std::optional<std::string>> cleanOutputs;
    for (const std::string& name : row.outputs) {
        cleanOutputs.push_back(File(name));
        EXPECT_TRUE(cleanOutputs.back()) << "the run without faults wrote no " << name;
    }
    Restart(row.start);
    std::vector<std::optional<std::string>> startOutputs;
    for (const std::string& name : row.outputs) {
        startOutputs.push_back(File(name));
    }
    std::vector<std::optional<std::string>> catalogs = {catalog, cleanCatalog};
    if (!row.appended.empty()) {
        catalogs.emplace_back(*catalog + row.appended);
    }

    long blocks = 0;
    for (; blocks <= kMostBlocks; ++blocks) {
        SCOPED_TRACE(std::to_string(blocks) + " blocks left");
        Restart(row.start);
        ASSERT_TRUE(FillDisk(folder_.Path(), kFiller, blocks));
        const ProgramResult run = Cli(row.command);
        std::filesystem::remove(folder_.Path() / kFiller);

        EXPECT_NE(std::find(catalogs.begin(), catalogs.end(), File("Obcat.txt")), catalogs.end())
            << "Obcat.txt: " << File("Obcat.txt").value_or("(no file)");
        const std::optional<std::string> nowSheet = File("Thdat.txt");
        EXPECT_TRUE(nowSheet == sheet || nowSheet == cleanSheet)
            << "Thdat.txt: " << nowSheet.value_or("(no file)");
        for (std::size_t i = 0; i < row.outputs.size(); ++i) {
            const std::optional<std::string> now = File(row.outputs[i]);
            EXPECT_TRUE(now == startOutputs[i] || now == cleanOutputs[i])
                << row.outputs[i] << ": " << now.value_or("(no file)");
        }
        ExpectNoScratchLeft();
        if (run.status != kAbandoned) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(File("Obcat.txt"), cleanCatalog);
            EXPECT_EQ(File("Thdat.txt"), cleanSheet);
            break;  // room enough to finish
        }
        const std::vector<std::string> lines = OutputLines(run.err);
        EXPECT_NE(std::find(lines.begin(), lines.end(), ErrorLine("Disk Full")), lines.end())
            << "stderr: " << run.err;
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_GT(blocks, 0) << "the command never met the full disk";
}

std::string CoordinateRecords() {
    const std::string coordinates = Fixture("Vemra.txt");
    return coordinates.substr(coordinates.find("\r\n") + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DiskFillingUp,
    ::testing::Values(FillCase{"Compute", Start::Inputs, kCompute, ""},
                      FillCase{"AddPoint", Start::Normalised, kAddPoint,
                               "  pp6666       500.500       700.250   200.000\r\n"},
                      FillCase{
                          "ImportPoints", Start::Computed, {"import-points"}, CoordinateRecords()},
                      FillCase{"TestExample", Start::Normalised, {"test-example"}, ""},
                      FillCase{"ImportRaw", Start::RawFile, kImportRaw, "", {"Thlst_raw.txt"}},
                      FillCase{"System",
                               Start::System,
                               kSystem,
                               "",
                               {"Thlst_sys.txt", "Vemra_sys.txt", "Vemra_sys.svg"}},
                      FillCase{"SystemAdjust",
                               Start::System,
                               kSystemAdjust,
                               "",
                               {"Thlst_sys_mnk.txt", "Vemra_sys_mnk.txt", "Vemra_sys_mnk.svg"}}),
    [](const ::testing::TestParamInfo<FillCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace vemra::test
