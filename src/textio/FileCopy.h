#pragma once

#include <chrono>
#include <string_view>

#include "textio/FileSystem.h"

namespace vemra {

// Copy file: the bytes of `source` replace `destination` (created, or
// emptied when it exists), then `destination` takes the modification time of
// `source`. The printable report and the word-processor copy are made this
// way, so a report keeps the time it was computed.
//
// Opening the source is tried three times, 10 ms apart (a virus scanner or an
// indexer may hold a just-written file for a moment). Failures abandon the
// command with RunTimeError:
//   - the source cannot be opened after the third try: Unable to open file "SOURCE"
//   - the destination cannot be opened:                Unable to create file "DESTINATION"
//   - a block written short or refused, or the
//     destination's close failing:                     Unable to write to file "DESTINATION"
//   - a read of the source failing: the input/output error (IoError.h).
// A file copied onto its own name is left as it is (emptying the destination
// first would lose the very bytes to copy).
// Returns false when the bytes were copied but the modification time could
// not be carried over (no caller needs the time, so that is not an error).
bool CopyFileWithTime(FileSystem& files, std::string_view source, std::string_view destination);

inline constexpr int kCopyOpenTries = 3;
inline constexpr std::chrono::milliseconds kCopyOpenPause{10};

}  // namespace vemra
