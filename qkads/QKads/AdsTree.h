// The catalogue's folder, walked and written as a tree that anything may have been put in: no link is
// followed, no mount is entered, and each walk is bounded in depth and memory.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "com/halvora/platform/host/TreeFiles.h"
#include "qkads/QKads/AdsFile.h"

namespace qkads {

/// Folders below this many levels are left by a removal, as no package makes them. Its memory is the names on
/// the way down and a thousand names ahead, and it holds four descriptors at most.
constexpr int MAX_REMOVAL_DEPTH = 1 << 14;

/// Removes a folder with all that it holds, as far as it can: a link goes, never what it points to, and a
/// mount stays with all that is in it, as does the folder that holds it.
void removeFolderTree(const std::string& path);

/// What a tree takes of the disk, as the disk tells it, leaving out links' targets and mounts; nothing when
/// it has folders more than `folderDepth` levels below its top.
std::optional<DiskUse> boundedTreeUse(const std::string& folder, int folderDepth);

/// Writes files below a folder that it makes, or finds as a folder, from its parent's handle. It makes each
/// folder and file of a path itself and goes through no link, no mount and no folder that it did not make.
/// The top may be one that a removal left, as when a mount in it stays, so that the install goes on around
/// what is left.
class TreeWriter {
public:
    explicit TreeWriter(const std::string& folder);

    /// The path's parts, its file's name last. A file of that name that is there goes first, so that an
    /// entry replaces one before it; a link goes, and what it points to is never written.
    bool write(const std::vector<std::string>& parts, std::istream& in, std::int64_t size);

private:
    bool openTop();
    /// The folder `name` in `folder`, made by this writer, now or for an entry before.
    com::halvora::platform::host::Descriptor madeFolder(int folder, const std::string& name);

    com::halvora::platform::host::Descriptor _parent;
    std::string _name;
    com::halvora::platform::host::Descriptor _top;
    std::set<std::pair<dev_t, ino_t>>
        _made;  ///< the folders below the top; a package makes a thousand at most
};

}  // namespace qkads
