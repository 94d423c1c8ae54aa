#include "catalog/CatalogAppend.h"

#include <array>
#include <span>
#include <string>

#include "catalog/CatalogFormat.h"
#include "textio/FileSystem.h"
#include "textio/IoError.h"

namespace vemra {
namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kCopyBlockBytes = 4096;

// Releases a file opened straight through the FileSystem.
class OpenFile {
  public:
    OpenFile(FileSystem& files, OsFile file) : files_(files), file_(file) {}
    ~OpenFile() { static_cast<void>(files_.Close(file_)); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

  private:
    FileSystem& files_;
    OsFile file_;
};

// The catalog's bytes, unchanged, up to the end of its data (the last byte
// or the first Ctrl-Z).
std::string CatalogData(FileSystem& files) {
    OsFile file;
    if (const int error = files.Open(kCatalogFile, OpenMode::ReadExisting, file); error != 0) {
        ThrowOsError(error);
    }
    const OpenFile release(files, file);
    std::string bytes;
    std::array<char, kCopyBlockBytes> block{};
    for (;;) {
        const Transfer read = files.Read(file, block);
        if (read.error != 0) {
            ThrowOsError(read.error);
        }
        if (read.bytes == 0) {
            break;
        }
        bytes.append(block.data(), read.bytes);
    }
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
