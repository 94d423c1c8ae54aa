#include <gtest/gtest.h>

#include <cerrno>

#include "errors/IoError.h"
#include "files/FileSystem.h"
#include "support/RunTimeErrorOf.h"

namespace vemra {
namespace {

struct ErrnoCase {
    int error;
    const char* message;
};

TEST(OsErrorMessage, MapsEachErrorOntoTheMessageOfItsKind) {
    const ErrnoCase cases[] = {
        {ENOENT, "File not found"},
        {ENOTDIR, "Invalid filename"},
        {EINVAL, "Invalid filename"},
        {ENAMETOOLONG, "Invalid filename"},
        {EMFILE, "Too many open files"},
        {ENFILE, "Too many open files"},
        {EACCES, "Access denied"},
        {EPERM, "Access denied"},
        {EROFS, "Access denied"},
        {EBUSY, "Access denied"},
        {ETXTBSY, "Access denied"},
        {EISDIR, "Access denied"},
        {EAGAIN, "Access denied"},
        {EBADF, "Invalid file handle"},
        {ENOSPC, "Disk Full"},
#ifdef EDQUOT
        {EDQUOT, "Disk Full"},
#endif
        {EFBIG, "Disk Full"},
        {EIO, "Unknown Run-Time error : 005"},
        {EEXIST, "Unknown Run-Time error : 017"},
        {1234, "Unknown Run-Time error : 1234"},
        {kNativeErrorBase + 21, "Unknown Run-Time error : 021"},
        {kNativeErrorBase + 1117, "Unknown Run-Time error : 1117"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OsErrorMessage(c.error), c.message) << "errno " << c.error;
    }
}

TEST(IoFailureMessage, FailuresFoundByTheFileLayer) {
    EXPECT_EQ(IoFailureMessage(IoFailure::FileNotOpen), "File not open");
    EXPECT_EQ(IoFailureMessage(IoFailure::NotOpenForInput), "Unknown Run-Time error : 104");
    EXPECT_EQ(IoFailureMessage(IoFailure::NotOpenForOutput), "File not open for output");
    EXPECT_EQ(IoFailureMessage(IoFailure::InvalidInput), "Invalid input");
    EXPECT_EQ(IoFailureMessage(IoFailure::ShortWrite), "Disk Full");
}

TEST(IoError, IsThrownAsTheRunTimeErrorOfTheCommand) {
    EXPECT_EQ(test::RunTimeErrorOf([] { ThrowOsError(ENOSPC); }), "Disk Full");
    EXPECT_EQ(test::RunTimeErrorOf([] { ThrowIoFailure(IoFailure::InvalidInput); }),
              "Invalid input");
}

TEST(CopyFileMessages, NameTheFileBetweenDoubleQuotes) {
    EXPECT_EQ(UnableToOpenFileMessage("Thlst.txt"), "Unable to open file \"Thlst.txt\"");
    EXPECT_EQ(UnableToCreateFileMessage("Vemra.txt.doc"),
              "Unable to create file \"Vemra.txt.doc\"");
    EXPECT_EQ(UnableToWriteToFileMessage("Thlst.txt"), "Unable to write to file \"Thlst.txt\"");
}

}  // namespace
}  // namespace vemra
