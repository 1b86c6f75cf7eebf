// Checks and installs update packages.
#pragma once

#include <mutex>
#include <string>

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

bool isRefused(int version);

/// Keeps the latest refused numbers that fit in a value of the store, and writes the store at once.
void refuse(int version);

/// Held by whoever installs, replaces or deletes the waiting package.
std::mutex& updateFileMutex();

bool verifyUpdate(const std::string& path);

/// False for an entry that runs past the package or would leave the folder, and when anything cannot be
/// written.
bool unpackUpdate(const std::string& package, const std::string& dataDir);

/// Removes a folder with all that it holds, as far as it can. Links are removed, never followed.
void rmDashR(const std::string& path);

/// Removes the temporary package that a download ended by a kill left, unless a poll of this process is
/// still writing it. Then installs the waiting package, or the bundle's when there is no catalogue, and
/// records the version that is there afterwards. The number that the waiting package was offered under is
/// refused when the package did not install, or left an older version. A package whose tree would leave too
/// little room for the saves is dropped, and its number is not refused. Answers whether the catalogue was
/// changed.
bool QKadsExpandFile();

}  // namespace qkads
