#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/FileSystem.h"
#include "support/MemoryFileSystem.h"

namespace vemra::test {

// A FileSystem over a memory folder that notes every complete version the
// watched files pass through while a command runs (by default the user's
// "Obcat.txt" and "Thdat.txt"): their bytes after every rename onto them,
// every close of a handle and every removal (a version may be "no file"). A
// write alone notes nothing: bytes written but not yet closed or moved into
// place are no version.
//
// A fault-injection test runs a command through it once without faults; a
// failed run must then leave each user file as one of the versions noted.
class VersionRecorder final : public FileSystem {
  public:
    using Version = std::optional<std::string>;  // nothing: no file

    explicit VersionRecorder(MemoryFileSystem& folder,
                             std::vector<std::string> watched = {"Obcat.txt", "Thdat.txt"});

    // The versions of the watched file `name` in the order they appeared,
    // the first one being the file as it was at construction; none for a
    // file not watched.
    const std::vector<Version>& Versions(std::string_view name) const;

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
    // Another folder's files are no versions of the watched ones.
    [[nodiscard]] int OpenFolder(std::string_view path,
                                 std::unique_ptr<FileSystem>& folder) override;
    void Pause(std::chrono::milliseconds duration) override;

  private:
    void Note();

    MemoryFileSystem& folder_;
    std::vector<std::pair<std::string, std::vector<Version>>> versions_;
};

}  // namespace vemra::test
