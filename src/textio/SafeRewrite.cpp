#include "textio/SafeRewrite.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "errors/IoError.h"

namespace vemra {

namespace {

constexpr int kNameTries = 100;
constexpr std::size_t kSuffixLength = 6;
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Where the file's own name starts in a name with a folder part.
std::size_t NameStart(std::string_view target) {
    const auto slash = target.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// ".NAME." for the target "NAME": what every temporary file of the target
// begins with, in the target's folder.
std::string TemporaryPrefix(std::string_view target) {
    std::string prefix = ".";
    prefix += target.substr(NameStart(target));
    prefix += '.';
    return prefix;
}

// ".NAME.XXXXXX" in the folder of the target, so that the rename stays
// within one file system and is atomic.
std::string TemporaryNameFor(std::string_view target, std::random_device& random) {
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string name(target.substr(0, NameStart(target)));
    name += TemporaryPrefix(target);
    for (std::size_t i = 0; i < kSuffixLength; ++i) {
        name += kLetters[pick(random)];
    }
    return name;
}

// A name of the folder that TemporaryNameFor could have given for a target
// whose temporary files begin with `prefix`.
bool IsTemporaryName(std::string_view name, std::string_view prefix) {
    return name.size() == prefix.size() + kSuffixLength && name.starts_with(prefix) &&
           name.find_first_not_of(kLetters, prefix.size()) == std::string_view::npos;
}

// Removes the temporary files of `target` that commands stopped midway left
// (see the class comment); `own` is the one just created, whose time stamp
// is the folder's present time. Every failure is passed over.
void RemoveStaleTemporariesOf(FileSystem& files, std::string_view target, std::string_view own) {
    const std::size_t nameStart = NameStart(target);
    const std::string_view folderPart = target.substr(0, nameStart);  // "" or "survey/"
    const std::string folder =
        nameStart == 0 ? std::string(".") : std::string(target.substr(0, nameStart - 1));
    const std::string prefix = TemporaryPrefix(target);
    std::vector<FolderEntry> entries;
    if (files.ListFolder(folder, prefix, entries) != 0) {
        return;
    }
    const std::string_view ownName = own.substr(nameStart);
    const auto ownEntry =
        std::find_if(entries.begin(), entries.end(),
                     [ownName](const FolderEntry& e) { return e.name == ownName; });
    if (ownEntry == entries.end()) {
        return;  // no present time to judge the others by
    }
    const FileTime now = ownEntry->status.modified;
    for (const FolderEntry& entry : entries) {
        if (entry.name != ownName && entry.status.kind == FileKind::File &&
            IsTemporaryName(entry.name, prefix) &&
            now - entry.status.modified > SafeRewrite::kStaleTemporaryAge) {
            std::string name(folderPart);
            name += entry.name;
            static_cast<void>(files.Remove(name));
        }
    }
}

void RemoveStaleTemporaries(FileSystem& files, std::string_view target,
                            std::string_view own) noexcept {
    try {
        RemoveStaleTemporariesOf(files, target, own);
    } catch (const std::exception&) {
        // Out of memory for the listing: the folder stays as it is.
    }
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
        if (temporary_->OpenForWritingTemporary()) {
            RemoveStaleTemporaries(files_, target_, temporary_->Name());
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
