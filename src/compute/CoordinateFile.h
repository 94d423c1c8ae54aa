#pragma once

#include <string_view>

#include "geometry/Traverse.h"
#include "textio/TextFile.h"
#include "textio/WorkingFiles.h"

namespace vemra::coordinates {

// The coordinate file of the new points "Vemra.txt": a count line (the
// number of new points in 10 columns), then one record per new point in the
// layout of a catalog record as the add-point command writes it (name 8,
// X 14:3, Y 14:3, H 10:3), so that the import copies them unchanged. The
// height of a new point is not computed and is written as 0.
void WriteCountLine(TextFile& file, int count);
void WriteRecord(TextFile& file, std::string_view nameField, GridPoint position);

}  // namespace vemra::coordinates
