#pragma once

#include <string_view>

namespace vemra {

class FileSystem;
class Window;

// The refusal of a catalog command when the working folder holds no catalog.
inline constexpr std::string_view kNoCatalogMessage = "В каталоге нет файла Obcat.txt";
// The summary line under the catalog in Memo1, followed by the record count.
inline constexpr std::string_view kPointCountPrefix = "- Всего пунктов: ";

// The catalog's lines are shown as LoadInputLines gives them for
// `codePage`: without a byte-order mark, and converted to UTF-8 when the
// catalog is in the code page.

// Memo1 shows the catalog's lines and one empty line (after an add or a
// delete, until the normalisation that follows replaces it).
void ShowCatalogAndEmptyLine(Window& window, FileSystem& files, std::string_view codePage);

// Memo1 shows the catalog's lines, one empty line and the summary line with
// `recordCount`.
void ShowCatalogAndCount(Window& window, FileSystem& files, std::string_view codePage,
                         long long recordCount);

}  // namespace vemra
