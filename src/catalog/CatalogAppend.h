#pragma once

#include "textio/SafeRewrite.h"
#include "textio/TextFile.h"

namespace vemra {

class FileSystem;

// Adds record lines at the end of the catalog "Obcat.txt" (the add command,
// the import of computed points) so that a command that stops leaves the
// catalog byte for byte as it was: the present bytes are copied into a new
// version, the caller writes the new records after them, and Commit() moves
// the whole over the catalog.
//
//     CatalogAppend catalog(files);
//     WriteEntryRecord(catalog.File(), point);
//     catalog.Commit();
//
// The copy keeps the records readable:
//   - It ends at the first Ctrl-Z byte. Every reader of the catalog stops
//     there, so records written after it would never be read and the next
//     normalisation would drop them without a word; the bytes after a Ctrl-Z
//     were unreadable already and the normalisation drops them too.
//   - A last line without a line end is ended (CR LF) first, so the first new
//     record is not joined to it.
//   - A catalog without any data gets a header line first (five blanks and
//     0; the normalisation that follows recounts it), so the first new record
//     is not taken for the header and lost.
// The catalog must exist ("File not found"); every failure throws
// RunTimeError with the input/output error.
class CatalogAppend {
  public:
    explicit CatalogAppend(FileSystem& files);

    // The handle, open for writing after the copied bytes. Do not close it.
    TextFile& File() { return rewrite_.File(); }
    void Commit() { rewrite_.Commit(); }

  private:
    SafeRewrite rewrite_;
};

}  // namespace vemra
