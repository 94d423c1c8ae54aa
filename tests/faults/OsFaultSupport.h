#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vemra::test {

// What the operating-system fault tests need from the kernel, each undone by
// its destructor so that a failing test leaves no mount and no immutable
// file behind. They are done inside a mount namespace of the test's own
// process (EnterPrivateMountNamespace), so that even a test that crashes
// takes its mounts with it.

// Moves this process into a mount namespace of its own whose mounts do not
// propagate to the rest of the system. The reason it could not, or nothing.
std::optional<std::string> EnterPrivateMountNamespace();

// A mount, undone (lazily, so that it cannot stay busy) on destruction.
class Mount {
  public:
    // A tmpfs of `bytes` bytes at `target`.
    static std::optional<Mount> Tmpfs(const std::filesystem::path& target, long bytes,
                                      std::string& whyNot);
    // `folder` mounted read-only over itself.
    static std::optional<Mount> ReadOnlyBind(const std::filesystem::path& folder,
                                             std::string& whyNot);

    Mount(Mount&& other) noexcept;
    // Swaps: what this held is undone with `other`.
    Mount& operator=(Mount&& other) noexcept;
    Mount(const Mount&) = delete;
    Mount& operator=(const Mount&) = delete;
    ~Mount();

  private:
    explicit Mount(std::filesystem::path target) : target_(std::move(target)) {}
    std::filesystem::path target_;
};

// Inode flags (FS_IMMUTABLE_FL, FS_APPEND_FL: what chattr +i and +a set),
// cleared again on destruction. CI runs as root, for whom permission bits
// make nothing read-only; these flags stop root too.
class InodeFlags {
  public:
    static std::optional<InodeFlags> Add(const std::filesystem::path& path, int flags,
                                         std::string& whyNot);
    InodeFlags(InodeFlags&& other) noexcept;
    InodeFlags& operator=(InodeFlags&& other) noexcept;
    InodeFlags(const InodeFlags&) = delete;
    InodeFlags& operator=(const InodeFlags&) = delete;
    ~InodeFlags();

  private:
    InodeFlags(std::filesystem::path path, int original)
        : path_(std::move(path)), original_(original) {}
    std::filesystem::path path_;
    int original_ = 0;
};

// Fills the file system of `folder` with a file named `name` until only
// `freeBlocks` blocks are left. False when it cannot.
bool FillDisk(const std::filesystem::path& folder, const std::string& name, long freeBlocks);

}  // namespace vemra::test
