#include "catalog/CatalogAppend.h"

#include <string>

#include "catalog/CatalogFormat.h"
#include "textio/FileBytes.h"
#include "textio/FileSystem.h"

namespace vemra {
namespace {

constexpr char kCtrlZ = 26;
// The catalog's bytes, unchanged, up to the end of its data (the last byte
// or the first Ctrl-Z).
std::string CatalogData(FileSystem& files) {
    std::string bytes = ReadAllBytes(files, kCatalogFile);
    if (const auto end = bytes.find(kCtrlZ); end != std::string::npos) {
        bytes.resize(end);
    }
    return bytes;
}

bool IsLineEnd(char byte) {
    return byte == '\r' || byte == '\n';
}

}  // namespace

CatalogAppend::CatalogAppend(FileSystem& files) : rewrite_(files, std::string(kCatalogFile)) {
    const std::string data = CatalogData(files);
    TextFile& catalog = rewrite_.File();
    if (data.empty()) {
        WriteCatalogHeader(catalog, 0);
        return;
    }
    catalog.WriteText(data);
    if (!IsLineEnd(data.back())) {
        catalog.EndLine();
    }
}

}  // namespace vemra
