#include "textio/FileBytes.h"

#include <array>

#include "textio/IoError.h"

namespace vemra {
namespace {

constexpr std::size_t kCopyBlockBytes = 4096;

// Releases a file opened for the copy, whatever way the copy ends.
class OpenedFile {
  public:
    OpenedFile(FileSystem& files, OsFile file) : files_(files), file_(file) {}
    ~OpenedFile() {
        if (open_) {
            static_cast<void>(files_.Close(file_));
        }
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    OsFile Get() const { return file_; }
    void Close() {
        open_ = false;
        const int error = files_.Close(file_);
        if (error != 0) {
            ThrowOsError(error);
        }
    }

  private:
    FileSystem& files_;
    OsFile file_;
    bool open_ = true;
};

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
    file.Close();
    return bytes;
}

}  // namespace vemra
