#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "textio/FileSystem.h"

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

}  // namespace vemra
