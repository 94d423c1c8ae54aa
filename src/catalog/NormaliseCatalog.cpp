#include "catalog/NormaliseCatalog.h"

#include "catalog/CatalogDisplay.h"
#include "catalog/CatalogFormat.h"
#include "catalog/CatalogRewrite.h"
#include "textio/FileSystem.h"
#include "window/Window.h"

namespace vemra {

void Button7Click(Window& window, FileSystem& files) {
    if (!FileExists(files, kCatalogFile)) {
        window.ShowInformation(BoxRole::Refusal, kNoCatalogMessage);
        return;
    }
    const int recordCount = RewriteCatalog(window, files, WriteNormalisedRecord);
    ShowCatalogAndCount(window, files, recordCount);
    window.SetEnabled(ControlId::Button5, true);
}

}  // namespace vemra
