#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "files/FileSystem.h"
#include "textio/TextFile.h"

namespace vemra {

// Writes a new version of a file the program rewrites (the catalog, the
// sheet) so that an abandoned command leaves the old version byte for byte as
// it was. The new bytes go to a temporary file next to the target; Commit()
// moves it over the target once it is complete and on the disk.
//
// The temporary file is named "." + target + "." + six letters or digits
// (".Obcat.txt.k3Zq8P"), in the target's folder, and is created only when no
// file of that name exists, so nothing of the user's is ever overwritten. It
// is created as a temporary file (OpenMode::CreateTemporary: hidden on
// Windows until the rename).
//
// A command stopped between the creation and the rename (the program killed,
// the computer switched off) leaves its temporary file behind. Each rewrite
// of a target therefore removes the stale temporary files of that target,
// right after creating its own and before writing to it: the regular files
// (no folder, no symbolic link) of the target's folder whose name is exactly
// "." + the target's name + "." + six letters or digits, last modified more
// than kStaleTemporaryAge before its own temporary file was created (the
// folder's own clock, so that a network share whose clock differs from the
// computer's is judged right). A command still writing one keeps it fresh;
// nothing else is ever removed. A folder that cannot be listed or a file
// that cannot be removed is passed over: tidying never fails a rewrite.
//
//     SafeRewrite catalog(files, "Obcat.txt");
//     catalog.File().WriteText(...); catalog.File().EndLine();
//     catalog.Commit();
//
// Without Commit() (an exception, an early return) the destructor deletes
// the temporary file and the target is untouched.
class SafeRewrite {
  public:
    // A temporary file not modified for this long belongs to no running
    // command (one that writes touches it at each buffer it writes out).
    static constexpr std::chrono::minutes kStaleTemporaryAge{5};

    // Checks that the target may be written (when it exists, it is opened for
    // writing and closed again, so a read-only or locked target fails here
    // with "Access denied", as a plain rewrite would), then creates the
    // temporary file and removes the stale ones. Throws RunTimeError on failure. `bufferSize` is
    // that of the handle (tests make it small to fail writes in the middle).
    SafeRewrite(FileSystem& files, std::string target,
                std::size_t bufferSize = TextFile::kDefaultBufferSize);
    ~SafeRewrite();
    SafeRewrite(const SafeRewrite&) = delete;
    SafeRewrite& operator=(const SafeRewrite&) = delete;

    // The handle, open for writing, that receives the new version. Do not
    // close it: Commit() does.
    TextFile& File() { return *temporary_; }
    const std::string& Target() const { return target_; }
    const std::string& TemporaryName() const { return temporary_->Name(); }

    // Writes out the buffer, forces the file to the disk, closes it, renames
    // it over the target and forces the folder to the disk. Every step is
    // checked; a failure before the rename leaves the target as it was (and
    // the destructor removes the temporary file). A failure to force the
    // folder to the disk comes after the target was replaced and is reported
    // too, except when the file system cannot do it at all (EINVAL, ENOTSUP).
    void Commit();

  private:
    FileSystem& files_;
    std::string target_;
    std::optional<TextFile> temporary_;
    bool committed_ = false;
};

}  // namespace vemra
