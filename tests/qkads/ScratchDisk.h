// A small disk of a test's own, mounted in a mount namespace of a child process, so that nothing is left
// mounted however the run ends. Only root may mount one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qkads::test {

struct ScratchDisk {
    enum class Kind { Tmpfs, Ext4 };
    Kind kind = Kind::Tmpfs;
    std::string options;            ///< of a tmpfs, such as "size=3m"
    std::int64_t bytes = 8 << 20;   ///< of an ext4 image
    std::int64_t blockSize = 4096;  ///< of an ext4 image
};

/// What the child handed back.
struct ChildReport {
    std::optional<std::string> unmountable;  ///< why the disk could not be mounted, if it could not
    std::vector<std::int64_t> numbers;
    bool ended = false;  ///< whether the body returned and the child ended by itself
};

/// Gives the calling process mounts of its own, so that what it mounts at `folder` or below reaches no other
/// process and goes when the process ends, however it ends. Nothing when it could, otherwise why not. Only
/// root may.
std::optional<std::string> ownMounts(const std::string& folder);

/// Forks a child that mounts the disk over `folder`, in a mount namespace of its own, runs `body` there and
/// hands back the numbers that it answers. The child leaves with `_Exit`, so the objects of the test stay the
/// parent's; it dies with the parent, and its mount with it.
ChildReport onScratchDisk(const ScratchDisk& disk, const std::string& folder,
                          const std::function<std::vector<std::int64_t>()>& body);

/// Free bytes and inodes, as the disk of the path tells them to a user without special rights.
struct FreeRoom {
    std::int64_t bytes = 0;
    std::int64_t inodes = 0;
};
FreeRoom freeRoomOf(const std::string& path);

/// Takes all but `bytes` of what is free with a file at `path`.
void leaveFree(const std::string& path, std::int64_t bytes);

}  // namespace qkads::test
