#include "textio/SafeFileCopy.h"

#include <array>
#include <optional>
#include <span>
#include <string>

#include "errors/IoError.h"
#include "errors/RunTimeError.h"
#include "files/OpenedFile.h"
#include "textio/SafeRewrite.h"

namespace vemra {

namespace {

// The source, open for reading and released on every way out; a failure to
// release a file that was only read is of no interest.
class SourceFile {
  public:
    SourceFile(FileSystem& files, std::string_view name)
        : files_(files), file_(files, OpenSourceWithRetry(files, name)) {}

    // The next block of bytes; an empty span at the end of the file.
    std::span<const char> NextBlock() {
        const Transfer got = files_.Read(file_.Get(), block_);
        if (got.error != 0) {
            ThrowOsError(got.error);
        }
        return {block_.data(), got.bytes};
    }

  private:
    FileSystem& files_;
    OpenedFile file_;
    std::array<char, 4096> block_{};
};

// Runs one step of writing the copy and reports any failure of it with the
// copy-file message for the destination, instead of the input/output error.
template <class Step>
void CopyStep(Step&& step, std::string (*message)(std::string_view), std::string_view destination) {
    try {
        step();
    } catch (const RunTimeError&) {
        throw RunTimeError(message(destination));
    }
}

}  // namespace

bool SafeCopyFileWithTime(FileSystem& files, std::string_view source,
                          std::string_view destination) {
    SourceFile from(files, source);
    if (destination == source) {
        return true;
    }
    // Fails, as a plain copy would, when the destination is read-only or held
    // open by another program.
    std::optional<SafeRewrite> copy;
    CopyStep([&] { copy.emplace(files, std::string(destination)); }, UnableToCreateFileMessage,
             destination);

    for (std::span<const char> block = from.NextBlock(); !block.empty(); block = from.NextBlock()) {
        CopyStep([&] { copy->File().WriteText(std::string_view(block.data(), block.size())); },
                 UnableToWriteToFileMessage, destination);
    }
    CopyStep([&] { copy->File().FlushToDisk(); }, UnableToWriteToFileMessage, destination);
    // What is left is moving the complete copy over the destination.
    CopyStep([&] { copy->Commit(); }, UnableToCreateFileMessage, destination);

    FileStatus status;
    return files.Stat(source, status) == 0 &&
           files.SetModificationTime(destination, status.modified) == 0;
}

}  // namespace vemra
