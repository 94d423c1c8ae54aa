#include "catalog/CatalogDisplay.h"

#include <string>
#include <utility>
#include <vector>

#include "catalog/CatalogFormat.h"
#include "text/Text.h"
#include "textio/InputFile.h"
#include "window/Window.h"

namespace vemra {

void ShowCatalogAndEmptyLine(Window& window, FileSystem& files, std::string_view codePage) {
    std::vector<std::string> lines = LoadInputLines(files, kCatalogFile, codePage);
    lines.emplace_back();
    window.SetLines(ControlId::Memo1, std::move(lines));
}

void ShowCatalogAndCount(Window& window, FileSystem& files, std::string_view codePage,
                         long long recordCount) {
    std::vector<std::string> lines = LoadInputLines(files, kCatalogFile, codePage);
    lines.emplace_back();
    lines.push_back(std::string(kPointCountPrefix) + CountAsText(recordCount));
    window.SetLines(ControlId::Memo1, std::move(lines));
}

}  // namespace vemra
