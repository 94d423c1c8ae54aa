#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <ostream>
#include <string>

#include "errors/IoError.h"
#include "support/FaultyFileSystem.h"
#include "support/RunTimeErrorOf.h"
#include "support/TemporaryFolder.h"
#include "textio/TextFile.h"
#include "textio/UnchangedRewrite.h"

namespace vemra {
namespace {

using test::FileCall;
using test::RunTimeErrorOf;

// Longer than one buffer of the handle, so that a difference can lie in a
// later buffer than the first.
std::string LongText() {
    std::string text;
    while (text.size() < 2 * TextFile::kDefaultBufferSize + 100) {
        text += "      T1 232 31 48\r\n                     68.781\r\n";
    }
    return text;
}

struct CompareCase {
    const char* name;
    std::string file;
    std::string written;
    bool unchanged;
};

void PrintTo(const CompareCase& row, std::ostream* out) {
    *out << row.name;
}

class RewriteComparison : public test::WorkingFolderTest,
                          public ::testing::WithParamInterface<CompareCase> {};

TEST_P(RewriteComparison, TellsWhetherTheBytesWrittenAreTheFilesAndWritesNothing) {
    const CompareCase& row = GetParam();
    folder_.WriteBytes("Thdat.txt", row.file);
    test::FaultyFileSystem counting(files_);

    const bool unchanged = RewriteLeavesUnchanged(
        counting, "Thdat.txt", [&row](TextFile& file) { file.WriteText(row.written); });

    EXPECT_EQ(unchanged, row.unchanged);
    EXPECT_EQ(counting.Count(FileCall::Write), 0);
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), row.file);
}

std::string WithByteAt(std::string text, std::size_t at, char byte) {
    text[at] = byte;
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewriteComparison,
    ::testing::Values(CompareCase{"SameBytes", "  pp2222\r\n", "  pp2222\r\n", true},
                      CompareCase{"BothEmpty", "", "", true},
                      CompareCase{"SameLongText", LongText(), LongText(), true},
                      CompareCase{"FirstByteDiffers", "  pp2222\r\n", "X pp2222\r\n", false},
                      CompareCase{"LastByteDiffers", "  pp2222\r\n", "  pp2222\r\r", false},
                      CompareCase{"DiffersInALaterBuffer", LongText(),
                                  WithByteAt(LongText(), 2 * TextFile::kDefaultBufferSize + 7, '9'),
                                  false},
                      CompareCase{"FileLonger", "  pp2222\r\n\x1A", "  pp2222\r\n", false},
                      CompareCase{"FileShorter", "  pp2222", "  pp2222\r\n", false},
                      CompareCase{"FileEmpty", "", "  pp2222\r\n", false},
                      CompareCase{"NothingWritten", "  pp2222\r\n", "", false}),
    [](const ::testing::TestParamInfo<CompareCase>& row) { return row.param.name; });

class RewriteComparisonTest : public test::WorkingFolderTest {};

// A reading that cannot come out says that the rewrite would not give the
// file back; a failure of the file system is the command's.
TEST_F(RewriteComparisonTest, TheReadErrorMeansChangedAndOtherFailuresPassOn) {
    folder_.WriteBytes("Thdat.txt", "  pp2222\r\n");
    EXPECT_FALSE(RewriteLeavesUnchanged(files_, "Thdat.txt", [](TextFile& file) {
        file.WriteText("  pp2222\r\n");
        ThrowIoFailure(IoFailure::InvalidInput);
    }));

    test::FaultyFileSystem faulty(files_);
    faulty.FailCall(FileCall::Read, 1, EIO);
    EXPECT_EQ(RunTimeErrorOf([&faulty] {
                  static_cast<void>(RewriteLeavesUnchanged(
                      faulty, "Thdat.txt", [](TextFile& file) { file.WriteText("  pp2222\r\n"); }));
              }),
              "Unknown Run-Time error : 005");
    EXPECT_EQ(faulty.Count(FileCall::Close), faulty.Count(FileCall::Open));
}

}  // namespace
}  // namespace vemra
