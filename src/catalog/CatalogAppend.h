#pragma once

#include <optional>
#include <string>
#include <string_view>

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
//     normalisation would drop them without a word. Only blanks and line
//     ends can follow it: a catalog with more after its Ctrl-Z is refused
//     (CatalogAppendRefusal), as by the normalisation.
//   - A last line without a line end is ended (CR LF) first, so the first new
//     record is not joined to it.
//   - A catalog without any data gets a header line first (five blanks and
//     0; the normalisation that follows recounts it), so the first new record
//     is not taken for the header and lost.
//   - A byte-order mark at its start is dropped, as every rewrite drops it.
// The catalog must be UTF-8 (see CatalogAppendRefusal): UTF-8 records after
// bytes of another encoding would make a file no encoding reads right.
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

// The refusal of a command that appends to the existing catalog when the
// catalog is not UTF-8 (InputFile.h, for the system's code page
// `codePage`): the normalisation's refusal when it cannot be read at all,
// or the advice to normalise it first, which converts it. Nothing when the
// catalog is UTF-8.
std::optional<std::string> CatalogAppendRefusal(FileSystem& files, std::string_view codePage);

}  // namespace vemra
