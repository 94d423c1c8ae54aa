#pragma once

#include <chrono>
#include <string_view>

#include "files/FileSystem.h"

namespace vemra {

// A file opened through a FileSystem for a copy of its raw bytes, released
// on every way out of the code that opened it: when that code is abandoned,
// the file is released and a failure to release it is of no interest.
class OpenedFile {
  public:
    OpenedFile(FileSystem& files, OsFile file) : files_(files), file_(file) {}
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    OsFile Get() const { return file_; }
    // Releases the file now and returns the error of the release (0 when
    // none): a file system may report a failed write only there.
    [[nodiscard]] int Close();

  private:
    FileSystem& files_;
    OsFile file_;
    bool open_ = true;
};

// Opening a source for a copy is tried this often, this far apart: a virus
// scanner or an indexer may hold a file just written for a moment.
inline constexpr int kCopyOpenTries = 3;
inline constexpr std::chrono::milliseconds kCopyOpenPause{10};

// Opens an existing file for reading, tried kCopyOpenTries times
// kCopyOpenPause apart; after the last try fails, RunTimeError with
// Unable to open file "NAME".
OsFile OpenSourceWithRetry(FileSystem& files, std::string_view name);

}  // namespace vemra
