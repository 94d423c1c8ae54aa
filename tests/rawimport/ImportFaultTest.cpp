// The import with each of its file-system calls failing in turn: the sheet
// is the old one or the complete new one, the listing absent or complete,
// no temporary file is left, and the same import again without faults
// succeeds.

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>

#include "errors/RunTimeError.h"
#include "rawimport/FieldBookBuilder.h"
#include "rawimport/ImportFieldBook.h"
#include "support/FaultyFileSystem.h"
#include "support/MemoryFileSystem.h"
#include "window/MemoryWindow.h"

namespace vemra::rawimport {
namespace {

const std::string kOldSheet = "old sheet\r\n";

using test::OpenTraverse;

// A window that answers Yes to every question (replace the sheet) and keeps
// no log: a failed call may come before the question or after it.
class YesWindow : public MemoryWindow {
  public:
    YesWindow() : MemoryWindow({".", ","}) {}
    void ShowInformation(BoxRole, std::string_view) override {}
    bool AskQuestion(std::string_view, std::string_view) override { return true; }
    ErrorBoxAnswer ShowErrorBox(std::string_view) override { return ErrorBoxAnswer::Ok; }
    void EndProgram() override {}
};

struct Outcome {
    std::optional<std::string> sheet;
    std::optional<std::string> listing;
    std::optional<std::string> backup;
    std::size_t files = 0;
    bool failed = false;
};

// One import over a folder holding the old sheet, the n-th call failing
// (none when n is 0); the question before replacing the sheet answered Yes.
Outcome ImportWithFault(int n, test::MemoryFileSystem& memory) {
    memory.Put("Thdat.txt", kOldSheet);
    test::FaultyFileSystem faulty(memory);
    if (n > 0) {
        faulty.FailAnyCall(n, EIO);
    }
    YesWindow window;
    Outcome outcome;
    try {
        ImportFieldBook(window, faulty, "UTF-8", OpenTraverse(), "job.gsi", {});
    } catch (const RunTimeError&) {
        outcome.failed = true;
    }
    EXPECT_EQ(memory.OpenHandles(), 0u);
    outcome.sheet = memory.Get("Thdat.txt");
    outcome.listing = memory.Get("Thlst_raw.txt");
    outcome.backup = memory.Get("Thdat.bak");
    outcome.files = memory.Names().size();
    return outcome;
}

TEST(ImportFaults, EachFailedCallLeavesWholeFiles) {
    test::MemoryFileSystem cleanFolder;
    const Outcome clean = ImportWithFault(0, cleanFolder);
    ASSERT_FALSE(clean.failed);
    ASSERT_TRUE(clean.sheet && clean.listing && clean.backup);
    ASSERT_EQ(clean.files, 3u);
    int calls = 0;
    {
        test::MemoryFileSystem memory;
        memory.Put("Thdat.txt", kOldSheet);
        test::FaultyFileSystem counting(memory);
        YesWindow window;
        ImportFieldBook(window, counting, "UTF-8", OpenTraverse(), "job.gsi", {});
        calls = counting.Count();
    }
    ASSERT_GT(calls, 5);
    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE("call " + std::to_string(n) + " of " + std::to_string(calls) + " fails");
        test::MemoryFileSystem memory;
        const Outcome faulted = ImportWithFault(n, memory);
        EXPECT_TRUE(faulted.sheet == kOldSheet || faulted.sheet == clean.sheet);
        EXPECT_TRUE(!faulted.listing || faulted.listing == clean.listing);
        // The backup is the old sheet's lines, or not yet written, or cut
        // short by the failure while the sheet itself is still the old one.
        if (faulted.sheet != kOldSheet) {
            EXPECT_EQ(faulted.backup, clean.backup);
        }
        // Nothing but the three files: no temporary file is left.
        EXPECT_LE(faulted.files, 3u);
        // The same import again, now without faults, succeeds.
        const Outcome again = ImportWithFault(0, memory);
        EXPECT_FALSE(again.failed);
        EXPECT_EQ(again.sheet, clean.sheet);
        EXPECT_EQ(again.listing, clean.listing);
    }
}

}  // namespace
}  // namespace vemra::rawimport
