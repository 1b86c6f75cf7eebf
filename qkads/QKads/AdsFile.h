// Checks and installs update packages.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "com/halvora/platform/host/Files.h"

namespace qkads {

// A package is "DQKA", its length, a word that makes all its words sum to 0, and entries of a path (after its
// 8-bit length) and data (after its 32-bit length), padded to whole words. Numbers are little-endian.

constexpr const char* UPDATE_FILE = "QKads.upd";

/// A package while it is being downloaded; it becomes the waiting package once it is whole.
constexpr const char* TEMPORARY_FILE = "QKads.tmp";

// Keys of the store: the number under which the waiting package was offered, and the numbers that are not
// fetched again, the latest last and separated by commas. A number is refused when its package failed to
// install or left an older version, or was larger than any package may be. Older stores hold one number.
constexpr const char* UPDATE_VERSION = "updateVersion";
constexpr const char* REFUSED_VERSION = "refusedVersion";

/// A key of the store, set while the catalogue's tree is being written, so that a start can tell an install
/// that was cut short: how many installs of the waiting package began and the number it was offered under
/// ("1:17"), or `DEFAULT_INSTALL` for the bundle's package.
constexpr const char* INSTALLING = "installing";
constexpr const char* DEFAULT_INSTALL = "default";

// A package's tree is bounded, at many times what the catalogue reads of it (14 games of three files, two
// levels deep), so that its files, its folders and the time that they take stay small. A package beyond a
// bound is refused as unsound.
constexpr int MAX_PACKAGE_ENTRIES = 1000;           ///< its files, and the folders that their paths make
constexpr int MAX_PACKAGE_DEPTH = 8;                ///< the parts of a path, its file's name among them
constexpr std::int64_t MAX_INFO_BYTES = 64 * 1024;  ///< of each "info.txt"

/// What a tree takes of a disk, as the disk counts it: its files in whole blocks, each folder in the blocks
/// that its entries need as ext4 lays them out and at least one, and an inode for each of both.
struct DiskUse {
    std::int64_t bytes = 0;
    std::int64_t inodes = 0;
};

/// The most that the tree of a package of this many bytes can take, within the bounds.
DiskUse mostTreeUse(std::int64_t packageBytes, std::int64_t blockSize);

std::int64_t roundedToBlocks(std::int64_t bytes, std::int64_t blockSize);

/// Nothing when the disk has this much free and the saves' margin beyond it; otherwise what it lacks.
std::optional<std::string> lackOfRoom(const DiskUse& needed,
                                      const com::halvora::platform::host::DiskSpace& free);

bool isRefused(int version);

/// Keeps the latest refused numbers that fit in a value of the store, and writes the store at once.
void refuse(int version);

/// Held by whoever installs, replaces or deletes the waiting package.
std::mutex& updateFileMutex();

bool verifyUpdate(const std::string& path);

/// False for an entry that runs past the package or whose name the survey refuses, for a path that would go
/// through a link, into a mount or into a folder below the data folder that it did not make, and when
/// anything cannot be written.
bool unpackUpdate(const std::string& package, const std::string& dataDir);

/// Removes a folder with all that it holds, as far as it can. Links are removed, never followed; mounts are
/// left with what is in them. Its memory and descriptors do not grow with the tree.
void rmDashR(const std::string& path);

/// Removes the temporary package that a download ended by a kill left, unless a poll of this process is
/// still writing it. Then installs the waiting package, or the bundle's when there is no catalogue, and
/// records the version that is there afterwards. The number that the waiting package was offered under is
/// refused when the package did not install, passed a bound, or left an older version; so it is when its
/// install was cut short twice. A package whose tree would leave too little room for the saves is dropped,
/// and its number is not refused. Nothing that goes wrong here stops the program, unless the bundle's
/// package is missing or damaged. Answers whether the catalogue was changed.
bool QKadsExpandFile();

}  // namespace qkads
