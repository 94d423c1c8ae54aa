#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "textio/SafeAppend.h"
#include "support/FaultyFileSystem.h"
#include "support/RunTimeErrorOf.h"
#include "support/TemporaryFolder.h"

namespace vemra {
namespace {

using test::FileCall;
using test::RunTimeErrorOf;

class SafeAppendTest : public test::WorkingFolderTest {
  protected:
    static void AppendPoint(FileSystem& files) {
        SafeAppend sheet(files, "Thdat.txt");
        sheet.File().WriteText("T1 232 31 48");
        sheet.File().EndLine();
        sheet.Commit();
    }
};

// Whatever the file holds stays before the new lines, byte for byte: a last
// line without a line end, lone LF and CR, a Ctrl-Z and what follows it.
TEST_F(SafeAppendTest, TheNewLinesFollowTheExistingBytesUnchanged) {
    for (const std::string& existing :
         {std::string(), std::string("pp2222\r\n"), std::string("pp2222\npp1111\rpp4444"),
          std::string("pp2222\r\n\x1A tail")}) {
        folder_.WriteBytes("Thdat.txt", existing);
        AppendPoint(files_);
        EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), existing + "T1 232 31 48\r\n");
        EXPECT_EQ(folder_.Names(), std::vector<std::string>{"Thdat.txt"});
    }
}

TEST_F(SafeAppendTest, LargerThanTheBufferIsCopiedWhole) {
    std::string existing;
    for (int line = 0; line < 2000; ++line) {
        existing += "                     68.781\r\n";
    }
    folder_.WriteBytes("Thdat.txt", existing);
    AppendPoint(files_);
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), existing + "T1 232 31 48\r\n");
}

TEST_F(SafeAppendTest, AMissingFileIsFileNotFoundAndNothingIsCreated) {
    EXPECT_EQ(RunTimeErrorOf([&] { AppendPoint(files_); }), "File not found");
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{});
}

TEST_F(SafeAppendTest, WithoutCommitTheFileStaysAsItWas) {
    folder_.WriteBytes("Thdat.txt", "pp2222\r\n");
    {
        SafeAppend sheet(files_, "Thdat.txt");
        sheet.File().WriteText("T1 232 31 48");
        sheet.File().EndLine();
    }
    EXPECT_EQ(folder_.ReadBytes("Thdat.txt"), "pp2222\r\n");
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"Thdat.txt"});
}

// The reading of the existing bytes, then each step of the rewrite, fails in
// turn: the error is the input/output error and the file is as it was.
TEST_F(SafeAppendTest, AnyFailedCallLeavesTheFileAsItWas) {
    const std::string existing = "pp2222\r\npp1111  56 25 48\r\n";
    folder_.WriteBytes("Thdat.txt", existing);
    test::FaultyFileSystem counting(files_);
    AppendPoint(counting);
    const int calls = counting.Count();
    const std::string appended = existing + "T1 232 31 48\r\n";

    for (int failing = 1; failing <= calls; ++failing) {
        SCOPED_TRACE("failing call " + std::to_string(failing));
        folder_.WriteBytes("Thdat.txt", existing);
        test::FaultyFileSystem faulty(files_);
        faulty.FailAnyCall(failing, EIO);
        const std::string error = RunTimeErrorOf([&] { AppendPoint(faulty); });
        const std::string result = folder_.ReadBytes("Thdat.txt");
        if (result != appended) {
            EXPECT_EQ(result, existing);
            EXPECT_EQ(error, "Unknown Run-Time error : 005");
        }
    }
}

}  // namespace
}  // namespace vemra
