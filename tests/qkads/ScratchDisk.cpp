#include "tests/qkads/ScratchDisk.h"

#include <fcntl.h>
#include <linux/loop.h>
#include <sched.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace qkads::test {

namespace {

namespace fs = std::filesystem;

std::string lastError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

/// Nothing when it ran and succeeded; otherwise why not.
std::optional<std::string> makeExt4(const std::string& image, std::int64_t blockSize) {
    const std::string block = std::to_string(blockSize);
    for (const char* program : {"mkfs.ext4", "/sbin/mkfs.ext4", "/usr/sbin/mkfs.ext4"}) {
        std::vector<std::string> words{program, "-q", "-F", "-m", "0", "-N", "4096", "-b", block, image};
        std::vector<char*> arguments;
        for (std::string& word : words) arguments.push_back(word.data());
        arguments.push_back(nullptr);
        pid_t child = 0;
        if (::posix_spawnp(&child, program, nullptr, nullptr, arguments.data(), environ) != 0) continue;
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
        return "mkfs.ext4 failed";
    }
    return "mkfs.ext4 (e2fsprogs) is not installed";
}

/// A loop device over the image that goes once its mount goes; the image is unlinked at once.
std::optional<std::string> attachLoop(const std::string& image, std::string& device) {
    const int file = ::open(image.c_str(), O_RDWR | O_CLOEXEC);
    ::unlink(image.c_str());
    if (file < 0) return lastError("the image");
    const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    if (control < 0) return lastError("/dev/loop-control");
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int number = ::ioctl(control, LOOP_CTL_GET_FREE);
        if (number < 0) return lastError("no free loop device");
        device = "/dev/loop" + std::to_string(number);
        const int loop = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
        if (loop < 0) continue;
        loop_config config{};
        config.fd = static_cast<std::uint32_t>(file);
        config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
        const bool attached = ::ioctl(loop, LOOP_CONFIGURE, &config) == 0;
        if (attached) return std::nullopt;  // the loop stays open in this child until it ends
        ::close(loop);
        if (errno != EBUSY) return lastError(device);
    }
    return "no loop device stayed free";
}

/// Makes the mount that holds the path, and all below it, private to this namespace. In a chroot whose root
/// is no mount of its own, "/" cannot be made so, but the mount that holds the path, such as a tmpfs on /tmp,
/// can; that one is the one that a mount over the path would spread from.
bool makeMountPrivate(const std::string& path) {
    for (fs::path at = fs::path(path).lexically_normal();; at = at.parent_path()) {
        if (::mount(nullptr, at.c_str(), nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) return true;
        // Any other error than "not the root of a mount" holds for the mounts further up as well.
        if (errno != EINVAL || at == at.parent_path()) return false;
    }
}

/// In the child: a mount namespace of its own, and the disk over the folder.
std::optional<std::string> mountScratchDisk(const ScratchDisk& disk, const std::string& folder) {
    if (auto error = ownMounts(folder)) return error;
    if (disk.kind == ScratchDisk::Kind::Tmpfs) {
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("mode=0700," + disk.options).c_str()) != 0)
            return lastError("a tmpfs");
        return std::nullopt;
    }
    const std::string image = folder + ".img";
    const int file = ::open(image.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) return lastError("the image");
    const std::optional<std::string> unsized =
        ::ftruncate(file, disk.bytes) == 0 ? std::nullopt : std::optional(lastError("the image"));
    ::close(file);
    if (unsized) {
        ::unlink(image.c_str());
        return unsized;
    }
    if (auto error = makeExt4(image, disk.blockSize)) {
        ::unlink(image.c_str());
        return error;
    }
    std::string device;
    if (auto error = attachLoop(image, device)) return error;
    if (::mount(device.c_str(), folder.c_str(), "ext4", 0, nullptr) != 0) return lastError("an ext4 image");
    return std::nullopt;
}

void writeAll(int pipe, const std::string& text) {
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t written = ::write(pipe, text.data() + sent, text.size() - sent);
        if (written <= 0) return;
        sent += static_cast<std::size_t>(written);
    }
}

[[noreturn]] void runChild(const ScratchDisk& disk, const std::string& folder,
                           const std::function<std::vector<std::int64_t>()>& body, int pipe) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (const std::optional<std::string> error = mountScratchDisk(disk, folder)) {
        writeAll(pipe, "unmountable " + *error + "\n");
        std::_Exit(0);
    }
    writeAll(pipe, "mounted\n");
    std::ostringstream numbers;
    for (const std::int64_t number : body()) numbers << number << "\n";
    writeAll(pipe, numbers.str() + "ended\n");
    std::_Exit(0);
}

}  // namespace

std::optional<std::string> ownMounts(const std::string& folder) {
    if (::unshare(CLONE_NEWNS) != 0) return lastError("a mount namespace");
    if (!makeMountPrivate(folder)) return lastError("private mounts");
    return std::nullopt;
}

ChildReport onScratchDisk(const ScratchDisk& disk, const std::string& folder,
                          const std::function<std::vector<std::int64_t>()>& body) {
    int ends[2] = {};
    ChildReport report;
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        report.unmountable = lastError("a pipe");
        return report;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        runChild(disk, folder, body, ends[1]);
    }
    ::close(ends[1]);
    std::string text;
    char piece[4096];
    for (ssize_t got = 0; (got = ::read(ends[0], piece, sizeof piece)) > 0;) text.append(piece, got);
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);

    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    if (line.starts_with("unmountable ")) {
        report.unmountable = line.substr(12);
        return report;
    }
    while (std::getline(lines, line)) {
        if (line == "ended") {
            report.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            break;
        }
        report.numbers.push_back(std::stoll(line));
    }
    return report;
}

FreeRoom freeRoomOf(const std::string& path) {
    struct statvfs disk {};
    if (::statvfs(path.c_str(), &disk) != 0) return {};
    return {.bytes = static_cast<std::int64_t>(disk.f_bavail * disk.f_frsize),
            .inodes = static_cast<std::int64_t>(disk.f_favail)};
}

/// Lets the disk of a folder finish what it was doing. A journal gives the blocks of a file that went back to
/// the count of free ones only once it commits, so until then the same fill can leave a few blocks more or
/// less free.
void settle(const std::string& folder) {
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    ::syncfs(handle);
    ::close(handle);
}

void leaveFree(const std::string& path, std::int64_t bytes) {
    const std::string folder = path.substr(0, path.rfind('/'));
    ::unlink(path.c_str());
    settle(folder);
    const std::int64_t filler = freeRoomOf(folder).bytes - bytes;
    if (filler > 0) {
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ::posix_fallocate(file, 0, filler);
        ::close(file);
    }
    settle(folder);
}

}  // namespace qkads::test
