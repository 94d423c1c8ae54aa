#pragma once

#include <optional>
#include <string_view>

#include "catalog/ControlPoint.h"

namespace vemra {

class FileSystem;

// The catalog search of the compute: the first record of "Obcat.txt" whose
// name is exactly `name` (bytes, letter case included), or nothing when no
// record has it. The caller passes the name already trimmed.
//
// The catalog is read by position, as the normalised layout lays it out:
// a byte-order mark is passed over; the first line is the header and never
// matches; each further line is the
// 8-byte name field (trimmed), then X, Y and H read as numbers, then the rest
// of the line is skipped. So it finds a name only when it stands in the
// first 8 columns followed by a blank; the compute normalises the catalog
// before it searches.
//
// The file is opened from its start on every call and closed before the
// call returns. A missing catalog is "File not found"; a record whose
// numbers cannot be read is the read error "Invalid input" (RunTimeError).
// A catalog of a header line only has no point: nothing is found.
std::optional<ControlPoint> FindControlPoint(FileSystem& files, std::string_view name);

}  // namespace vemra
