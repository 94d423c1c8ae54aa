#pragma once

#include <functional>
#include <string_view>

#include "files/FileSystem.h"
#include "textio/TextFile.h"

namespace vemra {

// Whether `write`, given a handle on the file `name` of the working folder,
// would write exactly the bytes that file holds, all of them: then a
// rewrite of it, and the backup that goes with one, would change nothing and
// need not be made. Nothing is written: the bytes are compared with the
// file's a buffer at a time as `write` makes them, and the comparison stops
// at the first buffer that differs, so that a file to be rewritten costs
// little more than its first bytes and no second copy of a long file is
// held.
//
// `write` may read other files. The read error "Invalid input" met by what
// it reads means that the rewrite would not come out: false, so the command
// goes on to meet it where it reports it. Every other failure (of the file
// system, of the file's reading) passes on as the RunTimeError it is.
bool RewriteLeavesUnchanged(FileSystem& files, std::string_view name,
                            const std::function<void(TextFile& file)>& write);

}  // namespace vemra
