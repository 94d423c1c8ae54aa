#pragma once

#include <string_view>

namespace vemra {

class FileSystem;
class Window;

// The refusal of a catalog command when the working folder holds no catalog.
inline constexpr std::string_view kNoCatalogMessage = "В каталоге нет файла Obcat.txt";
// The summary line under the catalog in Memo1, followed by the record count.
inline constexpr std::string_view kPointCountPrefix = "- Всего пунктов: ";

// Memo1 shows the catalog's lines as they stand and one empty line (after an
// add or a delete, until the normalisation that follows replaces it).
void ShowCatalogAndEmptyLine(Window& window, FileSystem& files);

// Memo1 shows the catalog's lines, one empty line and the summary line with
// `recordCount`.
void ShowCatalogAndCount(Window& window, FileSystem& files, long long recordCount);

}  // namespace vemra
