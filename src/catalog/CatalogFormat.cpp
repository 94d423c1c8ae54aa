#include "catalog/CatalogFormat.h"

#include "catalog/ControlPoint.h"
#include "textio/TextFile.h"

namespace vemra {

void WriteCatalogHeader(TextFile& catalog, long long recordCount) {
    catalog.WriteText(kHeaderIndent);
    catalog.WriteInteger(recordCount);
    catalog.EndLine();
}

void WriteNormalisedRecord(TextFile& catalog, const ControlPoint& point) {
    catalog.WriteText(point.name, kNameWidth);
    catalog.WriteNumber(point.x, kNormalisedXWidth, kCoordinateDecimals);
    catalog.WriteNumber(point.y, kNormalisedYWidth, kCoordinateDecimals);
    catalog.WriteNumber(point.h, kNormalisedHWidth, kCoordinateDecimals);
    catalog.EndLine();
}

void WriteEntryRecord(TextFile& catalog, const ControlPoint& point) {
    catalog.WriteText(point.name, kNameWidth);
    catalog.WriteNumber(point.x, kEntryXWidth, kCoordinateDecimals);
    catalog.WriteNumber(point.y, kEntryYWidth, kCoordinateDecimals);
    catalog.WriteNumber(point.h, kEntryHWidth, kCoordinateDecimals);
    catalog.EndLine();
}

}  // namespace vemra
