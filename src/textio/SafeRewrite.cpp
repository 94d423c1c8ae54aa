#include "textio/SafeRewrite.h"

#include <cerrno>
#include <random>
#include <string_view>
#include <utility>

#include "errors/IoError.h"

namespace vemra {

namespace {

constexpr int kNameTries = 100;
constexpr int kSuffixLength = 6;

// ".NAME.XXXXXX" in the folder of the target, so that the rename stays
// within one file system and is atomic.
std::string TemporaryNameFor(std::string_view target, std::random_device& random) {
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    const auto slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    std::string name(target.substr(0, nameStart));
    name += '.';
    name += target.substr(nameStart);
    name += '.';
    for (int i = 0; i < kSuffixLength; ++i) {
        name += kLetters[pick(random)];
    }
    return name;
}

// A read-only or locked target must refuse the new version as it would
// refuse being rewritten in place; renaming over it would not notice.
void CheckTargetWritable(FileSystem& files, std::string_view target) {
    OsFile probe;
    const int error = files.Open(target, OpenMode::AppendExisting, probe);
    if (error == ENOENT) {
        return;  // a new file
    }
    if (error != 0) {
        ThrowOsError(error);
    }
    const int closed = files.Close(probe);
    if (closed != 0) {
        ThrowOsError(closed);
    }
}

}  // namespace

SafeRewrite::SafeRewrite(FileSystem& files, std::string target, std::size_t bufferSize)
    : files_(files), target_(std::move(target)) {
    CheckTargetWritable(files_, target_);
    std::random_device random;
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        temporary_.emplace(files_, TemporaryNameFor(target_, random), bufferSize);
        if (temporary_->OpenForWritingNew()) {
            return;
        }
    }
    temporary_.reset();
    ThrowOsError(EEXIST);
}

SafeRewrite::~SafeRewrite() {
    if (!temporary_ || committed_) {
        return;
    }
    temporary_->Abandon();
    static_cast<void>(files_.Remove(temporary_->Name()));
}

void SafeRewrite::Commit() {
    temporary_->FlushToDisk();
    temporary_->Close();
    const int renamed = files_.Rename(temporary_->Name(), target_);
    if (renamed != 0) {
        ThrowOsError(renamed);
    }
    committed_ = true;
    const int synced = files_.SyncFolder(target_);
    if (synced != 0 && synced != EINVAL && synced != ENOTSUP) {
        ThrowOsError(synced);
    }
}

}  // namespace vemra
