#include "catalog/ShowCatalog.h"

#include "catalog/CatalogDisplay.h"
#include "catalog/CatalogFormat.h"
#include "textio/FileLines.h"
#include "textio/FileSystem.h"
#include "window/Window.h"

namespace vemra {

void Button1Click(Window& window, FileSystem& files) {
    if (!FileExists(files, kCatalogFile)) {
        window.ShowInformation(BoxRole::Refusal, kNoCatalogMessage);
        return;
    }
    window.SetLines(ControlId::Memo1, LoadLines(files, kCatalogFile));
}

}  // namespace vemra
