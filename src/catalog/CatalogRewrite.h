#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace vemra {

class FileSystem;
class InputDecoding;
class TextFile;
class Window;
struct ControlPoint;

// Receives each record of the catalog, in order, and writes what the new
// catalog keeps of it.
using CatalogRecordWriter = std::function<void(TextFile& catalog, const ControlPoint& record)>;

// The rewrite of the catalog by words that the normalisation and the delete
// command share. The catalog must exist, and `decoding` is its verdict's
// (JudgeInputFile for `codePage`, not refused). In this order:
//   1. backup: "Obcat.bak" becomes a line-by-line copy of "Obcat.txt", each
//      line ended with CR LF (up to the end of the data), without a
//      byte-order mark but in the catalog's own encoding;
//   2. scratch pass: "obv.txt" gets five blanks and the header line, then
//      every non-blank record line with its words reversed, each line
//      decoded to UTF-8 first; the records are counted;
//   3. Memo1 is cleared; the new catalog gets the header line of five blanks
//      and that count, then each record of "obv.txt" (read as H, Y, X and the
//      rest of the line trimmed and cut to 8 bytes as the name) goes through
//      `writeRecord`;
//   4. the new catalog replaces "Obcat.txt"; "obv.txt" is removed.
// Returns the count of step 2.
//
// The new catalog is written beside "Obcat.txt" and moved over it only when
// complete, so a run that stops (a record that cannot be read, a failed
// write) leaves "Obcat.txt" byte for byte as it was and "Obcat.bak" as
// step 1 made it. Before the RunTimeError goes on to the error box, the run
// removes "obv.txt" and, once Memo1 was cleared, fills Memo1 from the
// catalog as it then stands: its lines, an empty line and the summary line
// with the count of step 2.
//
// A record line with fewer than three words stops the run with the read
// error "Invalid input", as a record with a word that is not a number does.
// Memo1 shows the catalog as ShowCatalogAndCount does for `codePage`.
int RewriteCatalog(Window& window, FileSystem& files, std::string_view codePage,
                   const InputDecoding& decoding, const CatalogRecordWriter& writeRecord);

// The record count of a catalog in UTF-8 that the normalisation would give
// back byte for byte as it stands (normalised already, as the compute finds
// it at its later passes); nothing when it would change or not come out.
// Nothing is written.
std::optional<int> RecordCountOfUnchangedCatalog(FileSystem& files);

}  // namespace vemra
