#include "catalog/ShowCatalog.h"

#include "catalog/CatalogDisplay.h"
#include "catalog/CatalogFormat.h"
#include "files/FileSystem.h"
#include "textio/InputFile.h"
#include "window/Window.h"

namespace vemra {

void Button1Click(Window& window, FileSystem& files, std::string_view codePage) {
    if (!FileExists(files, kCatalogFile)) {
        window.ShowInformation(BoxRole::Refusal, kNoCatalogMessage);
        return;
    }
    window.SetLines(ControlId::Memo1, LoadInputLines(files, kCatalogFile, codePage));
}

}  // namespace vemra
