#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileSystem.h"

namespace vemra {

// The lines of a text file as they stand, for showing it in a pane: each
// line without its line end (CR LF, LF or CR), up to the end of the data
// (the last byte or a Ctrl-Z). A file that ends with a line end has no empty
// last line; an empty file has no line at all. A failure is the
// input/output error ("File not found" for a missing file).
// `mark` Skip passes over a UTF-8 byte-order mark at the start of the file,
// for the files people type (InputFile.h).
enum class ByteOrderMark { Keep, Skip };
std::vector<std::string> LoadLines(FileSystem& files, std::string_view name,
                                   ByteOrderMark mark = ByteOrderMark::Keep);

// The same lines handed to `take` one at a time, in order, so that a file
// of any length is read in the same memory. A line's view is valid only
// during its call. A failure is thrown from the read that met it, after
// `take` has seen the lines before it.
// Only the first line (nothing for a file without any), the file read to
// the end of its data all the same, so that a failure to read it is met
// where LoadLines meets it.
std::optional<std::string> FirstLineOf(FileSystem& files, std::string_view name);

void ForEachLine(FileSystem& files, std::string_view name, ByteOrderMark mark,
                 const std::function<void(std::string_view)>& take);

}  // namespace vemra
