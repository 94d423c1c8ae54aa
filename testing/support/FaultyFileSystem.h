#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/LocalFileSystem.h"

namespace vemra::test {

// The kinds of call of a FileSystem.
enum class FileCall {
    Open,
    Read,
    Write,
    Sync,
    Close,
    Stat,
    ListFolder,
    SetModificationTime,
    Remove,
    Rename,
    SyncFolder,
    OpenFolder,
    MakeFolders,
    Pause
};

// A FileSystem that passes every call on to a real one (usually the
// LocalFileSystem of a test's temporary folder), logs it, and fails the calls
// a test chooses: the k-th call of all, or the k-th call of one kind, with a
// chosen errno, once or from then on. A fault-injection test runs a command
// once to count its writes, then once more for each k, failing the k-th.
//
// A failed call is not passed on (nothing is opened, written, renamed or
// removed), except Close, which still releases the real file. Pause is never
// passed on: tests do not sleep. A folder opened through it (OpenFolder) is
// faulty alike, its calls counted, logged and failed with this one's.
class FaultyFileSystem final : public FileSystem {
  public:
    struct Call {
        FileCall kind;
        std::string name;  // the file named or, for a call on an open file, its name
    };

    explicit FaultyFileSystem(FileSystem& real) : real_(real) {}
    FaultyFileSystem(const FaultyFileSystem&) = delete;
    FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

    // Fails the n-th call (counting from 1) of `kind` with `error`.
    void FailCall(FileCall kind, int n, int error) {
        shared_->faults.push_back({kind, n, error, false});
    }
    // Fails the n-th call of `kind` and every later one (a disk that stays full).
    void FailFrom(FileCall kind, int n, int error) {
        shared_->faults.push_back({kind, n, error, true});
    }
    // Fails the n-th call of any kind.
    void FailAnyCall(int n, int error) {
        shared_->faults.push_back({std::nullopt, n, error, false});
    }
    // The n-th write passes on only its first `bytes` bytes and reports no
    // error: a short write.
    void ShortWrite(int n, std::size_t bytes) { shared_->shortWrites[n] = bytes; }

    int Count(FileCall kind) const;
    int Count() const { return static_cast<int>(shared_->log.size()); }
    const std::vector<Call>& Log() const { return shared_->log; }
    const std::vector<std::chrono::milliseconds>& Pauses() const { return shared_->pauses; }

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

  private:
    struct Fault {
        std::optional<FileCall> kind;
        int n;
        int error;
        bool persistent;
    };

    // What a folder opened through this one shares with it.
    struct Shared {
        std::vector<Fault> faults;
        std::map<int, std::size_t> shortWrites;
        std::vector<Call> log;
        std::vector<std::chrono::milliseconds> pauses;
    };

    // The file system of a folder opened through `parent`.
    FaultyFileSystem(std::unique_ptr<FileSystem> real, std::shared_ptr<Shared> shared)
        : opened_(std::move(real)), real_(*opened_), shared_(std::move(shared)) {}

    // Logs the call and gives the error it must fail with (0: pass it on).
    int Record(FileCall kind, std::string_view name);
    std::string NameOf(OsFile file) const;

    std::unique_ptr<FileSystem> opened_;  // the real file system, when this one owns it
    FileSystem& real_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::map<std::intptr_t, std::string> openNames_;
};

}  // namespace vemra::test
