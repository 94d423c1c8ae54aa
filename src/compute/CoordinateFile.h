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
// X 14:3, Y 14:3, H 10:3), so that the import copies them unchanged. H is
// the height the computation gave the point from "Thprv.txt", and 0 when it
// computed none.
void WriteCountLine(TextFile& file, int count);
void WriteRecord(TextFile& file, std::string_view nameField, GridPoint position,
                 double height = 0.0);

// A new point as a record gives it back: the name field as read, X, Y and H.
struct NewPointRecord {
    std::string nameField;
    GridPoint position;
    double height = 0.0;
};

// Whether the records carry computed heights: a file computed without
// "Thprv.txt" has H = 0 in every record, and heights computed from a sheet
// of height differences are not all 0 to the millimetre but for a traverse
// at the very datum, where reading them as absent loses nothing the records
// do not show.
bool HasHeights(const std::vector<NewPointRecord>& points);

// The records of "Vemra.txt" in file order, read from its first byte. A
// count that is not a whole number from 0 to 10^9, like a record that
// cannot be read, is the read error "Invalid input" (RunTimeError).
std::vector<NewPointRecord> ReadNewPoints(FileSystem& files);

}  // namespace coordinates
}  // namespace vemra
