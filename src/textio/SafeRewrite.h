#pragma once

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
// file of that name exists, so nothing of the user's is ever overwritten.
//
//     SafeRewrite catalog(files, "Obcat.txt");
//     catalog.File().WriteText(...); catalog.File().EndLine();
//     catalog.Commit();
//
// Without Commit() (an exception, an early return) the destructor deletes
// the temporary file and the target is untouched.
class SafeRewrite {
  public:
    // Checks that the target may be written (when it exists, it is opened for
    // writing and closed again, so a read-only or locked target fails here
    // with "Access denied", as a plain rewrite would), then creates the
    // temporary file. Throws RunTimeError on failure. `bufferSize` is that of
    // the handle (tests make it small to fail writes in the middle).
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
