#include "com/halvora/platform/host/TreeFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace com::halvora::platform::host {
namespace {

constexpr mode_t FOLDER_MODE = 0755;
constexpr mode_t FILE_MODE = 0666;  // less the user's mask

constexpr int FOLDER_FLAGS = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool isMountRoot(const struct statx& status) {
    return (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
           (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

std::optional<TreeEntry> entryAt(int folder, const char* name, int flags) {
    struct statx status {};
    if (::statx(folder, name, flags | AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO | STATX_BLOCKS, &status) !=
        0)
        return std::nullopt;
    return TreeEntry{.folder = S_ISDIR(status.stx_mode),
                     .mountRoot = isMountRoot(status),
                     .device = makedev(status.stx_dev_major, status.stx_dev_minor),
                     .inode = status.stx_ino,
                     .blocks = static_cast<std::int64_t>(status.stx_blocks)};
}

/// Where the kernel has no `openat2`, or a filter keeps it from the program: the same with `O_NOFOLLOW`, and
/// the mount told apart afterwards. A kernel that old may not mark a mount's root, so another file system is
/// told by its device too; a bind mount of the same one then passes unseen.
Descriptor openFolderWithoutResolve(int folder, const char* name) {
    Descriptor opened(::openat(folder, name, FOLDER_FLAGS));
    const std::optional<TreeEntry> status =
        opened.valid() ? entryAt(opened.get(), "", AT_EMPTY_PATH) : std::nullopt;
    const std::optional<TreeEntry> holder =
        opened.valid() ? entryAt(folder, "", AT_EMPTY_PATH) : std::nullopt;
    if (opened.valid() && (!status || !holder || status->mountRoot || status->device != holder->device)) {
        errno = EXDEV;
        return {};
    }
    return opened;
}

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (_descriptor >= 0) ::close(_descriptor);
        _descriptor = other.release();
    }
    return *this;
}

Descriptor::~Descriptor() {
    if (_descriptor >= 0) ::close(_descriptor);
}

TreeFiles::~TreeFiles() = default;

Descriptor TreeFiles::openTop(const std::string& path) {
    return Descriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

Descriptor TreeFiles::openFolder(int folder, const std::string& name) {
    // A bind mount of the same file system has the same device, so only the kernel's own walk tells it.
    open_how how{.flags = FOLDER_FLAGS,
                 .mode = 0,
                 .resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | RESOLVE_NO_XDEV};
    const long opened = ::syscall(SYS_openat2, folder, name.c_str(), &how, sizeof how);
    if (opened < 0 && (errno == ENOSYS || errno == EPERM))
        return openFolderWithoutResolve(folder, name.c_str());
    return Descriptor(static_cast<int>(opened));
}

Descriptor TreeFiles::openParent(int folder) {
    return Descriptor(::openat(folder, "..", FOLDER_FLAGS));
}

bool TreeFiles::makeFolder(int folder, const std::string& name) {
    return ::mkdirat(folder, name.c_str(), FOLDER_MODE) == 0;
}

Descriptor TreeFiles::makeFile(int folder, const std::string& name) {
    return Descriptor(
        ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, FILE_MODE));
}

bool TreeFiles::remove(int folder, const std::string& name, bool isFolder) {
    return ::unlinkat(folder, name.c_str(), isFolder ? AT_REMOVEDIR : 0) == 0;
}

bool TreeFiles::write(int file, std::span<const char> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

bool TreeFiles::close(Descriptor file) {
    return file.valid() && ::close(file.release()) == 0;
}

std::optional<TreeEntry> TreeFiles::entry(int folder, const std::string& name) {
    return entryAt(folder, name.c_str(), 0);
}

std::optional<TreeEntry> TreeFiles::entry(int folder) {
    return entryAt(folder, "", AT_EMPTY_PATH);
}

bool TreeFiles::list(int folder, const std::function<bool(const std::string& name)>& each) {
    // A listing of its own, from the start, on a copy of the descriptor that goes with it.
    Descriptor copy(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(copy.valid() ? ::fdopendir(copy.get()) : nullptr,
                                                      ::closedir);
    if (!listing) return false;
    copy.release();
    ::rewinddir(listing.get());
    for (bool going = true; going;) {
        const dirent* found = ::readdir(listing.get());
        if (!found) break;
        if (std::strcmp(found->d_name, ".") == 0 || std::strcmp(found->d_name, "..") == 0) continue;
        going = each(found->d_name);
    }
    return true;
}

}  // namespace com::halvora::platform::host
