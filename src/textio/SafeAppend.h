#pragma once

#include <string>

#include "files/FileSystem.h"
#include "textio/SafeRewrite.h"
#include "textio/TextFile.h"

namespace vemra {

// Appends to a file that holds the user's data (the measurement sheet) so
// that an abandoned command leaves it byte for byte as it was: the existing
// bytes are copied unchanged (a missing line end or a trailing Ctrl-Z
// included) into a SafeRewrite, the caller writes the new lines after them,
// and Commit() moves the whole over the file.
//
//     SafeAppend sheet(files, "Thdat.txt");
//     sheet.File().WriteText(...); sheet.File().EndLine();
//     sheet.Commit();
//
// As with open for appending, the file must exist: a missing file fails with
// "File not found", and nothing is created. Every failure throws RunTimeError
// with the input/output error; without Commit() the file is untouched.
class SafeAppend {
  public:
    SafeAppend(FileSystem& files, const std::string& target);

    // The handle, open for writing after the copied bytes. Do not close it.
    TextFile& File() { return rewrite_.File(); }
    void Commit() { rewrite_.Commit(); }

  private:
    SafeAppend(FileSystem& files, const std::string& target, const std::string& existing);

    SafeRewrite rewrite_;
};

}  // namespace vemra
