#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "errors/RunTimeError.h"
#include "files/FileSystem.h"

namespace vemra {

// The working folder cannot be opened: what() is the error table's message
// for the error (OsErrorMessage), Error() the errno value itself, so that the
// folder commands can give the system's own reason.
class FolderNotOpened : public RunTimeError {
  public:
    explicit FolderNotOpened(int error);
    int Error() const { return error_; }

  private:
    int error_;
};

// The file system of the operating system, rooted at a folder that is opened
// (POSIX) or made absolute (Windows) once at construction, so a later change
// of the process's current folder does not move it. The program passes a
// LocalFileSystem of "." and tests one of their temporary folder. Throws
// FolderNotOpened (a RunTimeError) when the folder cannot be opened.
//
// On Windows (WindowsFileSystem.cpp) names are UTF-8, passed to the wide
// API as UTF-16; "/" and "\\" both separate folders; a name with ":" is
// refused with EINVAL (a drive or an alternate data stream). A rename that
// meets a sharing violation or a denied access (a virus scanner or an
// indexer holding the file for a moment) is tried again for up to
// kRenameRetryTime before it fails. A temporary file (OpenMode::
// CreateTemporary) is created hidden and loses the hidden attribute in
// Rename, just before the move; a folder is listed with FindFirstFileExW.
//
// On POSIX (PosixFileSystem.cpp) a folder is listed through a descriptor
// opened relative to the working folder's, and every entry is looked at with
// fstatat without following a symbolic link.
class LocalFileSystem final : public FileSystem {
  public:
    explicit LocalFileSystem(const std::filesystem::path& folder);
    ~LocalFileSystem() override;
    LocalFileSystem(const LocalFileSystem&) = delete;
    LocalFileSystem& operator=(const LocalFileSystem&) = delete;

    [[nodiscard]] int Open(std::string_view name, OpenMode mode, OsFile& file) override;
    Transfer Read(OsFile file, std::span<char> buffer) override;
    Transfer Write(OsFile file, std::span<const char> bytes) override;
    [[nodiscard]] int Sync(OsFile file) override;
    [[nodiscard]] int Close(OsFile file) override;
    [[nodiscard]] int Stat(std::string_view name, FileStatus& status) override;
    [[nodiscard]] int SetModificationTime(std::string_view name, FileTime time) override;
    [[nodiscard]] int Remove(std::string_view name) override;
    [[nodiscard]] int Rename(std::string_view from, std::string_view to) override;
    [[nodiscard]] int SyncFolder(std::string_view name) override;
    [[nodiscard]] int ListFolder(std::string_view folder, std::string_view prefix,
                                 std::vector<FolderEntry>& entries) override;
    [[nodiscard]] int OpenFolder(std::string_view path,
                                 std::unique_ptr<FileSystem>& folder) override;
    [[nodiscard]] int MakeFolders(std::string_view path) override;
    void Pause(std::chrono::milliseconds duration) override;
    std::string FullPath(std::string_view name) const override;
    // The folder's own absolute path, as it was opened (symbolic links kept),
    // with no separator at its end but the root's.
    std::string FolderPath() const override;

    // A rename that meets a sharing violation (Windows) is tried again for
    // this long, pausing between tries.
    static constexpr std::chrono::milliseconds kRenameRetryTime{2000};
    static constexpr std::chrono::milliseconds kRenameRetryPause{50};

  private:
    // The platform's hold on the working folder: a descriptor and the
    // absolute path on POSIX (PosixFileSystem.cpp), the absolute path
    // ending in "\\" on Windows (WindowsFileSystem.cpp).
    struct Folder;
    std::unique_ptr<Folder> folder_;
};

}  // namespace vemra
