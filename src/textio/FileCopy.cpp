#include "textio/FileCopy.h"

#include <array>

#include "textio/IoError.h"
#include "textio/RunTimeError.h"

namespace vemra {

namespace {

// An open file released on every way out of the copy; a failure to release
// it is of no interest once the copy has failed or the bytes were checked.
class OpenFile {
  public:
    OpenFile(FileSystem& files, OsFile file) : files_(files), file_(file) {}
    ~OpenFile() {
        if (open_) {
            static_cast<void>(files_.Close(file_));
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    OsFile Get() const { return file_; }
    // Releases the file now and reports how that went.
    int Close() {
        open_ = false;
        return files_.Close(file_);
    }

  private:
    FileSystem& files_;
    OsFile file_;
    bool open_ = true;
};

OsFile OpenSource(FileSystem& files, std::string_view source) {
    OsFile file;
    for (int attempt = 1;; ++attempt) {
        if (files.Open(source, OpenMode::ReadExisting, file) == 0) {
            return file;
        }
        if (attempt == kCopyOpenTries) {
            throw RunTimeError(UnableToOpenFileMessage(source));
        }
        files.Pause(kCopyOpenPause);
    }
}

}  // namespace

bool CopyFileWithTime(FileSystem& files, std::string_view source, std::string_view destination) {
    OpenFile from(files, OpenSource(files, source));
    if (destination == source) {
        return true;  // opening it for writing would empty the very bytes to copy
    }
    OsFile created;
    if (files.Open(destination, OpenMode::WriteEmpty, created) != 0) {
        throw RunTimeError(UnableToCreateFileMessage(destination));
    }
    OpenFile to(files, created);

    std::array<char, 4096> block;
    for (;;) {
        const Transfer got = files.Read(from.Get(), block);
        if (got.error != 0) {
            ThrowOsError(got.error);
        }
        if (got.bytes == 0) {
            break;
        }
        const Transfer put = files.Write(to.Get(), std::span<const char>(block.data(), got.bytes));
        if (put.error != 0 || put.bytes != got.bytes) {
            throw RunTimeError(UnableToWriteToFileMessage(destination));
        }
    }
    // A file system may report a failed write only at the close.
    if (to.Close() != 0) {
        throw RunTimeError(UnableToWriteToFileMessage(destination));
    }
    static_cast<void>(from.Close());

    FileStatus status;
    return files.Stat(source, status) == 0 &&
           files.SetModificationTime(destination, status.modified) == 0;
}

}  // namespace vemra
