#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileSystem.h"

namespace vemra::test {

// A working folder held in memory, for running the commands many thousand
// times a second on arbitrary files and for reading back exactly what they
// left. It behaves as the POSIX file system does for the plain names the
// program uses:
//   - a name is bound to a file's bytes; an open file keeps its bytes when the
//     name is removed or renamed over, as an open descriptor keeps its inode;
//   - Open fails with ENOENT (read, append of a missing file), EEXIST (create
//     new over an existing file); a name with a folder part fails with ENOTDIR
//     (this folder has no sub-folders); an empty or absolute name with EINVAL;
//   - Read, Write, Sync and Close on a handle that is not open, or a read on a
//     handle open for writing, fail with EBADF;
//   - every write moves the modification time on by one nanosecond, from a
//     clock that starts at the epoch (NextTime());
//   - every name is a plain file: "." is the one folder that lists; the
//     other folders are those made with Folder().
// Nothing ever fails otherwise: faults are the business of the fault tests.
class MemoryFileSystem final : public FileSystem {
  public:
    // Creates or replaces a file, bypassing the program.
    void Put(std::string_view name, std::string_view bytes);
    // The bytes of a file, or nothing when there is no file of that name.
    std::optional<std::string> Get(std::string_view name) const;
    // The names of the folder, sorted.
    std::vector<std::string> Names() const;
    // Handles opened and not closed yet.
    std::size_t OpenHandles() const { return open_.size(); }
    // A folder beside this one, at `path` as OpenFolder names it (the folder
    // of an instrument's file, say): made empty the first time, the same
    // folder after. OpenFolder gives a view of it; any other path is ENOENT.
    MemoryFileSystem& Folder(std::string_view path);
    // The modification time the next file created or written gets.
    FileTime NextTime() const { return FileTime{std::chrono::nanoseconds{clock_ + 1}}; }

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
    void Pause(std::chrono::milliseconds duration) override;

  private:
    struct Contents {
        std::string bytes;
        FileTime modified{};
    };
    struct Handle {
        std::shared_ptr<Contents> contents;
        OpenMode mode;
        std::size_t position = 0;
    };

    // 0 when the name may denote a file of this folder, else the errno.
    static int CheckName(std::string_view name);
    Handle* Find(OsFile file);
    FileTime Tick();

    std::map<std::string, std::shared_ptr<Contents>, std::less<>> names_;
    std::map<std::intptr_t, Handle> open_;
    std::map<std::string, std::unique_ptr<MemoryFileSystem>, std::less<>> folders_;
    std::intptr_t nextHandle_ = 3;
    std::int64_t clock_ = 0;
};

}  // namespace vemra::test
