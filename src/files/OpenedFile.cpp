#include "files/OpenedFile.h"

#include "errors/IoError.h"
#include "errors/RunTimeError.h"

namespace vemra {

OpenedFile::~OpenedFile() {
    if (open_) {
        static_cast<void>(files_.Close(file_));
    }
}

int OpenedFile::Close() {
    open_ = false;
    return files_.Close(file_);
}

OsFile OpenSourceWithRetry(FileSystem& files, std::string_view name) {
    OsFile file;
    for (int attempt = 1;; ++attempt) {
        if (files.Open(name, OpenMode::ReadExisting, file) == 0) {
            return file;
        }
        if (attempt == kCopyOpenTries) {
            throw RunTimeError(UnableToOpenFileMessage(name));
        }
        files.Pause(kCopyOpenPause);
    }
}

}  // namespace vemra
