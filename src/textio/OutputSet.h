#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "files/FileSystem.h"
#include "textio/SafeRewrite.h"
#include "textio/TextFile.h"

namespace vemra {

// The files a command writes as one result (a listing, its coordinate file
// and its sketch), replaced together: each new version goes to a temporary
// file of its own next to its target (a SafeRewrite), and only when every one
// of them is complete and on the disk are they renamed over their targets, in
// the order they were added. A failure while any of them is being written
// (a full disk, a folder standing where an output goes, found when the
// output is added) removes every temporary file and leaves every target
// exactly as it was, so the folder never holds a new listing beside an old
// sketch.
//
//     OutputSet outputs(files);
//     WriteListing(outputs.Add("Thlst_sys.txt"));
//     WriteCoordinates(outputs.Add("Vemra_sys.txt"));
//     outputs.Commit();
//
// Without Commit() (an exception, an early return) the destructor removes
// the temporary files. The renames themselves are the one step that is not
// undone: a rename that fails after an earlier one succeeded (the folder
// gone from under the command) leaves the earlier targets new.
class OutputSet {
  public:
    explicit OutputSet(FileSystem& files) : files_(files) {}
    OutputSet(const OutputSet&) = delete;
    OutputSet& operator=(const OutputSet&) = delete;

    // The handle, open for writing, of the new version of `target`; it stays
    // valid while the set lives. Throws RunTimeError as SafeRewrite does (a
    // read-only target, a folder of that name), before anything is renamed.
    TextFile& Add(std::string target, std::size_t bufferSize = TextFile::kDefaultBufferSize);

    // Forces every temporary file to the disk, then renames each over its
    // target. Throws RunTimeError on the first failure.
    void Commit();

  private:
    FileSystem& files_;
    std::deque<SafeRewrite> outputs_;  // a deque: the handles handed out never move
};

}  // namespace vemra
