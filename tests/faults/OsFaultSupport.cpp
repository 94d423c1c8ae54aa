#include "faults/OsFaultSupport.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace vemra::test {
namespace {

std::string Why(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Runs an ioctl on the inode of `path`; the errno, or 0.
int InodeIoctl(const std::filesystem::path& path, unsigned long request, int& flags) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return errno;
    }
    const int error = ::ioctl(descriptor, request, &flags) == 0 ? 0 : errno;
    ::close(descriptor);
    return error;
}

}  // namespace

std::optional<std::string> EnterPrivateMountNamespace() {
    if (::geteuid() != 0) {
        return "the test needs root (mounts, inode flags)";
    }
    if (::unshare(CLONE_NEWNS) != 0) {
        return Why("unshare(CLONE_NEWNS) is not permitted here");
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return Why("mount --make-rprivate / is not permitted here");
    }
    return std::nullopt;
}

std::optional<Mount> Mount::Tmpfs(const std::filesystem::path& target, long bytes,
                                  std::string& whyNot) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", target.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        whyNot = Why("mounting a tmpfs is not permitted here");
        return std::nullopt;
    }
    return Mount(target);
}

std::optional<Mount> Mount::ReadOnlyBind(const std::filesystem::path& folder, std::string& whyNot) {
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        whyNot = Why("a bind mount is not permitted here");
        return std::nullopt;
    }
    Mount bound(folder);
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        whyNot = Why("remounting a bind mount read-only is not permitted here");
        return std::nullopt;
    }
    return bound;
}

Mount::Mount(Mount&& other) noexcept : target_(std::move(other.target_)) {
    other.target_.clear();
}

Mount& Mount::operator=(Mount&& other) noexcept {
    std::swap(target_, other.target_);
    return *this;
}

Mount::~Mount() {
    if (!target_.empty()) {
        ::umount2(target_.c_str(), MNT_DETACH);
    }
}

std::optional<InodeFlags> InodeFlags::Add(const std::filesystem::path& path, int flags,
                                          std::string& whyNot) {
    int original = 0;
    if (const int error = InodeIoctl(path, FS_IOC_GETFLAGS, original)) {
        whyNot = "reading the inode flags (lsattr) is not supported here: " +
                 std::string(std::strerror(error));
        return std::nullopt;
    }
    int changed = original | flags;
    if (const int error = InodeIoctl(path, FS_IOC_SETFLAGS, changed)) {
        whyNot = "setting inode flags (chattr) is not supported here: " +
                 std::string(std::strerror(error));
        return std::nullopt;
    }
    return InodeFlags(path, original);
}

InodeFlags::InodeFlags(InodeFlags&& other) noexcept
    : path_(std::move(other.path_)), original_(other.original_) {
    other.path_.clear();
}

InodeFlags& InodeFlags::operator=(InodeFlags&& other) noexcept {
    std::swap(path_, other.path_);
    std::swap(original_, other.original_);
    return *this;
}

InodeFlags::~InodeFlags() {
    if (!path_.empty()) {
        int original = original_;
        static_cast<void>(InodeIoctl(path_, FS_IOC_SETFLAGS, original));
    }
}

bool FillDisk(const std::filesystem::path& folder, const std::string& name, long freeBlocks) {
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) != 0) {
        return false;
    }
    const long blocks = static_cast<long>(disk.f_bavail) - freeBlocks;
    const int descriptor =
        ::open((folder / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return false;
    }
    const std::vector<char> block(disk.f_bsize, 'x');
    bool written = true;
    for (long i = 0; i < blocks && written; ++i) {
        written =
            ::write(descriptor, block.data(), block.size()) == static_cast<ssize_t>(block.size());
    }
    ::close(descriptor);
    return written;
}

}  // namespace vemra::test
