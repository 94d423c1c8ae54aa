#include "catalog/FindControlPoint.h"

#include <string>

#include "catalog/CatalogFormat.h"
#include "text/Text.h"
#include "textio/TextFile.h"

namespace vemra {

std::optional<ControlPoint> FindControlPoint(FileSystem& files, std::string_view name) {
    TextFile catalog(files, std::string(kCatalogFile));
    catalog.OpenForReading();
    catalog.SkipByteOrderMark();
    static_cast<void>(catalog.ReadName());  // the header line
    catalog.NextLine();
    // The end is tested before each record rather than after a mismatch only:
    // the two agree on every catalog with records, and a header-only catalog
    // then answers "not found" instead of failing to read a record that is
    // not there.
    while (!catalog.EndOfData()) {
        ControlPoint record;
        record.name = Trim(catalog.ReadName(TextFile::kNameBytes));
        record.x = catalog.ReadNumber();
        record.y = catalog.ReadNumber();
        record.h = catalog.ReadNumber();
        catalog.NextLine();
        if (record.name == name) {
            catalog.Close();
            return record;
        }
    }
    catalog.Close();
    return std::nullopt;
}

}  // namespace vemra
