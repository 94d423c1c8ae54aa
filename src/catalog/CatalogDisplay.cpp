#include "catalog/CatalogDisplay.h"

#include <string>
#include <utility>
#include <vector>

#include "catalog/CatalogFormat.h"
#include "textio/FileLines.h"
#include "textio/Text.h"
#include "window/Window.h"

namespace vemra {

void ShowCatalogAndEmptyLine(Window& window, FileSystem& files) {
    std::vector<std::string> lines = LoadLines(files, kCatalogFile);
    lines.emplace_back();
    window.SetLines(ControlId::Memo1, std::move(lines));
}

void ShowCatalogAndCount(Window& window, FileSystem& files, long long recordCount) {
    std::vector<std::string> lines = LoadLines(files, kCatalogFile);
    lines.emplace_back();
    lines.push_back(std::string(kPointCountPrefix) + CountAsText(recordCount));
    window.SetLines(ControlId::Memo1, std::move(lines));
}

}  // namespace vemra
