#pragma once

#include <string_view>

#include "files/FileSystem.h"

namespace vemra {

// Copy file for a destination that must never be left half-written: the
// printable report over the listing "Thlst.txt", the word-processor copy
// "Vemra.txt.doc". The bytes of `source` go to a temporary file next to
// `destination` (SafeRewrite), which is moved over `destination` only once it
// is complete and on the disk; then `destination` takes the modification
// time of `source`. A copy that fails leaves `destination` byte for byte as
// it was (or absent), and no temporary file behind.
//
// Failures abandon the command with RunTimeError:
//   - the source cannot be opened after the third try,
//     10 ms apart:                                      Unable to open file "SOURCE"
//   - the destination cannot be written (read-only,
//     held by another program), the temporary file
//     cannot be made, or the finished copy cannot be
//     moved over the destination:                       Unable to create file "DESTINATION"
//   - a block written short or refused, or the copy
//     failing to reach the disk:                        Unable to write to file "DESTINATION"
//   - a read of the source failing: the input/output error (IoError.h).
// A file copied onto its own name is left as it is.
// Returns false when the bytes were copied but the modification time could
// not be carried over (no caller needs the time, so that is not an error).
bool SafeCopyFileWithTime(FileSystem& files, std::string_view source, std::string_view destination);

}  // namespace vemra
