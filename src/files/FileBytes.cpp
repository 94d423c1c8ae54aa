#include "files/FileBytes.h"

#include <array>

#include "errors/IoError.h"
#include "files/OpenedFile.h"

namespace vemra {
namespace {

constexpr std::size_t kCopyBlockBytes = 4096;

}  // namespace

std::string ReadAllBytes(FileSystem& files, std::string_view name) {
    OsFile handle;
    const int opened = files.Open(name, OpenMode::ReadExisting, handle);
    if (opened != 0) {
        ThrowOsError(opened);
    }
    OpenedFile file(files, handle);
    std::string bytes;
    std::array<char, kCopyBlockBytes> block{};
    for (;;) {
        const Transfer read = files.Read(file.Get(), block);
        if (read.error != 0) {
            ThrowOsError(read.error);
        }
        if (read.bytes == 0) {
            break;
        }
        bytes.append(block.data(), read.bytes);
    }
    const int closed = file.Close();
    if (closed != 0) {
        ThrowOsError(closed);
    }
    return bytes;
}

}  // namespace vemra
