#include "compute/CoordinateFile.h"

#include <string>

#include "catalog/CatalogFormat.h"
#include "catalog/ControlPoint.h"

namespace vemra::coordinates {

void WriteCountLine(TextFile& file, int count) {
    file.WriteInteger(count, 10);
    file.EndLine();
}

void WriteRecord(TextFile& file, std::string_view nameField, GridPoint position) {
    WriteEntryRecord(file, ControlPoint{std::string(nameField), position.x, position.y, 0.0});
}

}  // namespace vemra::coordinates
