#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileSystem.h"
#include "files/LocalFileSystem.h"

namespace vemra {

// The working folder of the program: the one folder whose files every
// command reads and writes, which the user may exchange between two commands
// for another object's folder. Every call goes to the LocalFileSystem of the
// folder open now, so the commands keep one FileSystem& for the program's
// life.
//
// It is never exchanged while a command runs (the folder commands see to
// that), so no file of the old folder is open when it goes.
class WorkingFolder final : public FileSystem {
  public:
    // Opens the folder; throws FolderNotOpened when it cannot be opened.
    explicit WorkingFolder(const std::filesystem::path& folder);

    // Makes `folder` the working folder when it can be entered and written:
    // it is opened, and a probe file (".Vemra_r.probe." and six letters or
    // digits) is created in it and removed again, so a folder the user may
    // read but not write is refused here rather than at the first command
    // that writes. Throws FolderNotOpened with the errno value of the step
    // that failed (ENOENT for an empty path); the working folder then stays
    // as it was. Nothing of the
    // folder being left is touched.
    void MoveTo(const std::filesystem::path& folder);

    // The folder's full path (LocalFileSystem::FolderPath), UTF-8.
    std::string Path() const { return current_->FolderPath(); }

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
    std::string FolderPath() const override { return Path(); }

  private:
    std::unique_ptr<LocalFileSystem> current_;
};

// Whether a new file can be made in the folder of `files`: a probe file
// (".Vemra_r.probe." and six letters or digits, never a name in use) is
// created as a temporary (hidden on Windows while it exists), closed and
// removed. 0 when it could, else the errno value of the
// step that failed.
int ProbeWritable(FileSystem& files);

// A path given as UTF-8 (a folder typed, chosen in a dialog, kept in the
// settings), as the platform's file system takes it: on Windows the UTF-16
// of those characters, never the ANSI code page's reading of the bytes.
std::filesystem::path PathFromUtf8(std::string_view path);

}  // namespace vemra
