/*
 * Writes the catalog's header and record lines. Both record layouts share WriteRecord and differ
 * only in the widths passed to it, so the order of fields and the decimals cannot drift apart.
 */
#include "catalog/CatalogFormat.h"

#include "catalog/ControlPoint.h"
#include "textio/TextFile.h"

namespace vemra {

void WriteCatalogHeader(TextFile& catalog, long long recordCount) {
    catalog.WriteText(kHeaderIndent);
    catalog.WriteInteger(recordCount);
    catalog.EndLine();
}

namespace {

// The name field, then X, Y and H in the given widths with 3 decimals.
void WriteRecord(TextFile& catalog, const ControlPoint& point, int xWidth, int yWidth, int hWidth) {
    catalog.WriteText(point.name, kNameWidth);
    // Nothing separates name and X but the number's own padding: 123456.789 takes 10 of 11 columns
    // and leaves one blank.
    catalog.WriteNumber(point.x, xWidth, kCoordinateDecimals);
    catalog.WriteNumber(point.y, yWidth, kCoordinateDecimals);
    catalog.WriteNumber(point.h, hWidth, kCoordinateDecimals);
    catalog.EndLine();
}

}  // namespace

void WriteNormalisedRecord(TextFile& catalog, const ControlPoint& point) {
    WriteRecord(catalog, point, kNormalisedXWidth, kNormalisedYWidth, kNormalisedHWidth);
}

void WriteEntryRecord(TextFile& catalog, const ControlPoint& point) {
    WriteRecord(catalog, point, kEntryXWidth, kEntryYWidth, kEntryHWidth);
}

}  // namespace vemra
