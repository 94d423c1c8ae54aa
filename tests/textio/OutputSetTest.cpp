#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "errors/RunTimeError.h"
#include "support/FaultyFileSystem.h"
#include "support/MemoryFileSystem.h"
#include "textio/OutputSet.h"

namespace vemra {
namespace {

using test::FaultyFileSystem;
using test::FileCall;
using test::MemoryFileSystem;

const std::vector<std::string> kOutputs = {"Thlst_sys.txt", "Vemra_sys.txt", "Vemra_sys.svg"};

// A listing, a coordinate file and a sketch of an earlier run.
void LayOldOutputs(MemoryFileSystem& files) {
    for (const std::string& name : kOutputs) {
        files.Put(name, "old " + name + "\r\n");
    }
}

std::string NewBytesOf(const std::string& name) {
    std::string bytes;
    for (int line = 0; line < 20; ++line) {
        bytes += "new " + name + " line " + std::to_string(line) + "\r\n";
    }
    return bytes;
}

// The three written as a command writes them, through small buffers so that
// each goes out in several writes.
void WriteOutputs(FileSystem& files) {
    OutputSet outputs(files);
    for (const std::string& name : kOutputs) {
        outputs.Add(name, 16).WriteText(NewBytesOf(name));
    }
    outputs.Commit();
}

TEST(OutputSet, ReplacesEveryTargetAndLeavesNoTemporary) {
    MemoryFileSystem files;
    LayOldOutputs(files);

    WriteOutputs(files);

    for (const std::string& name : kOutputs) {
        EXPECT_EQ(files.Get(name), NewBytesOf(name));
    }
    EXPECT_EQ(files.Names().size(), kOutputs.size());
    EXPECT_EQ(files.OpenHandles(), 0u);
}

// Every call before the first rename failing in turn: the write is
// abandoned, every target keeps its old bytes and no temporary is left; or,
// for a call whose failure is passed over (the listing that tidies stale
// temporaries), every target is new.
TEST(OutputSet, AFailureBeforeTheRenamesLeavesEveryTargetAsItWas) {
    MemoryFileSystem counted;
    LayOldOutputs(counted);
    FaultyFileSystem counting(counted);
    WriteOutputs(counting);
    int firstRename = 0;
    while (counting.Log()[static_cast<std::size_t>(firstRename)].kind != FileCall::Rename) {
        ++firstRename;
    }
    ASSERT_GT(firstRename, 3 * 4) << "each output opened, written, synced and closed";

    for (int k = 1; k <= firstRename; ++k) {
        MemoryFileSystem memory;
        LayOldOutputs(memory);
        FaultyFileSystem files(memory);
        files.FailAnyCall(k, EIO);

        bool failed = false;
        try {
            WriteOutputs(files);
        } catch (const RunTimeError&) {
            failed = true;
        }

        EXPECT_EQ(failed,
                  counting.Log()[static_cast<std::size_t>(k - 1)].kind != FileCall::ListFolder)
            << "call " << k;
        for (const std::string& name : kOutputs) {
            EXPECT_EQ(memory.Get(name), failed ? "old " + name + "\r\n" : NewBytesOf(name))
                << "call " << k;
        }
        EXPECT_EQ(memory.Names().size(), kOutputs.size()) << "call " << k;
        EXPECT_EQ(memory.OpenHandles(), 0u) << "call " << k;
    }
}

}  // namespace
}  // namespace vemra
