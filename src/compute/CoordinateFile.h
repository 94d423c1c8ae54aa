#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "geometry/Traverse.h"
#include "textio/TextFile.h"
#include "textio/WorkingFiles.h"

namespace vemra {

class FileSystem;

namespace coordinates {

// The coordinate file of the new points "Vemra.txt": a count line (the
// number of new points in 10 columns), then one record per new point in the
// layout of a catalog record as the add-point command writes it (name 8,
// X 14:3, Y 14:3, H 10:3), so that the import copies them unchanged. The
// height of a new point is not computed and is written as 0.
void WriteCountLine(TextFile& file, int count);
void WriteRecord(TextFile& file, std::string_view nameField, GridPoint position);

// A new point as a record gives it back: the name field as read, and X, Y.
struct NewPointRecord {
    std::string nameField;
    GridPoint position;
};

// The records of "Vemra.txt" in file order, read from its first byte. A
// count that is not a whole number from 0 to 10^9, like a record that
// cannot be read, is the read error "Invalid input" (RunTimeError).
std::vector<NewPointRecord> ReadNewPoints(FileSystem& files);

}  // namespace coordinates
}  // namespace vemra
