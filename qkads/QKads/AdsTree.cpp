#include "qkads/QKads/AdsTree.h"

#include <array>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <span>
#include <tuple>
#include <utility>

#include "com/halvora/platform/host/Host.h"

namespace qkads {

namespace host = com::halvora::platform::host;
using host::Descriptor;
using host::TreeEntry;
using host::TreeFiles;

namespace {

/// Bytes of the units that `st_blocks` counts.
constexpr std::int64_t STAT_BLOCK_BYTES = 512;

/// A file of a package is copied in pieces of this many bytes, so that memory does not grow with it.
constexpr std::size_t PIECE_BYTES = 4096;

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> identityOf(int folder) {
    const std::optional<TreeEntry> entry = TreeFiles::entry(folder);
    if (!entry) return std::nullopt;
    return Identity{entry->device, entry->inode};
}

/// The handle of the folder that holds a path, and the path's last name.
std::pair<Descriptor, std::string> placeOf(const std::string& path) {
    const std::filesystem::path whole(path);
    const std::string parent = whole.parent_path().empty() ? "." : whole.parent_path().string();
    return {TreeFiles::openTop(parent), whole.filename()};
}

/// Subfolders that a removal lists ahead, all levels together: the removal holds their names, and lists a
/// folder again once those of its own are done.
constexpr std::ptrdiff_t MOST_PENDING = 1000;

/// A folder on the way down: the subfolder being emptied, those listed after it, and how many of its
/// subfolders proved unremovable. Those are the first that it lists, as a listing keeps its order while
/// entries go.
struct Level {
    explicit Level(std::optional<Identity> folder) : identity(folder) {}

    std::optional<Identity> identity;
    std::string below;
    std::deque<std::string> pending;
    int unremovable = 0;
};

/// Goes down one folder at a time and back up through "..", each folder's place checked on the way up, so
/// that it holds the names on the way down rather than paths, and only the descriptors of a folder and its
/// parent.
class Removal {
public:
    Removal(int top, std::string name) : _top(top), _name(std::move(name)) {}

    void run() {
        const std::optional<TreeEntry> entry = TreeFiles::entry(_top, _name);
        if (!entry || entry->mountRoot) return;
        if (!entry->folder || !enter()) {
            _files.remove(_top, _name, entry->folder);
            return;
        }
        for (;;) {
            Level& level = _levels.back();
            if (!level.below.empty() && !_files.remove(_current.get(), std::exchange(level.below, {}), true))
                ++level.unremovable;
            if (level.pending.empty()) listSubfolders(level);
            if (!level.pending.empty()) {
                goDown(level);
            } else if (_levels.size() == 1) {
                break;
            } else if (!goUp()) {
                return;  // the tree was moved meanwhile
            }
        }
        _current = {};
        _files.remove(_top, _name, true);
    }

private:
    bool enter() {
        _current = _files.openFolder(_top, _name);
        if (!_current.valid()) return false;
        _levels.emplace_back(identityOf(_current.get()));
        return true;
    }

    /// Deletes what is no folder, removes the subfolders that are empty, and keeps the names of the others
    /// that have not proved unremovable, as far as there is room: a folder's own take no more than half of
    /// it.
    void listSubfolders(Level& level) {
        const std::ptrdiff_t room = std::max<std::ptrdiff_t>(1, (MOST_PENDING - _pending) / 2);
        int skipped = level.unremovable;
        TreeFiles::list(_current.get(), [&](const std::string& name) {
            const std::optional<TreeEntry> entry = TreeFiles::entry(_current.get(), name);
            if (!entry) return true;
            if (!entry->folder) {
                if (!entry->mountRoot) _files.remove(_current.get(), name, false);
            } else if (skipped > 0) {
                --skipped;
            } else if (entry->mountRoot) {
                ++level.unremovable;
            } else if (!_files.remove(_current.get(), name, true)) {
                level.pending.push_back(name);
                ++_pending;
            }
            return std::ssize(level.pending) < room;
        });
    }

    void goDown(Level& level) {
        std::string name = std::move(level.pending.front());
        level.pending.pop_front();
        --_pending;
        Descriptor below =
            std::ssize(_levels) < MAX_REMOVAL_DEPTH ? _files.openFolder(_current.get(), name) : Descriptor();
        if (!below.valid()) {
            ++level.unremovable;
            return;
        }
        level.below = std::move(name);
        _levels.emplace_back(identityOf(below.get()));
        _parent = std::exchange(_current, std::move(below));
    }

    bool goUp() {
        _levels.pop_back();
        _current = std::move(_parent);
        if (_levels.size() < 2) return true;
        _parent = TreeFiles::openParent(_current.get());
        return _parent.valid() && identityOf(_parent.get()) == _levels[_levels.size() - 2].identity;
    }

    TreeFiles& _files = host::treeFiles();
    int _top;
    std::string _name;
    Descriptor _parent;
    Descriptor _current;
    std::vector<Level> _levels;
    std::ptrdiff_t _pending = 0;
};

/// Adds what the folder holds, `depth` levels below the top; false once a folder lies deeper than the bound.
bool addBelow(int folder, int depth, int folderDepth, DiskUse& use) {
    bool within = true;
    TreeFiles::list(folder, [&](const std::string& name) {
        const std::optional<TreeEntry> entry = TreeFiles::entry(folder, name);
        if (!entry || entry->mountRoot) return true;
        use.bytes += entry->blocks * STAT_BLOCK_BYTES;
        ++use.inodes;
        if (!entry->folder) return true;
        if (depth + 1 > folderDepth) return within = false;
        const Descriptor below = host::treeFiles().openFolder(folder, name);
        if (below.valid()) within = addBelow(below.get(), depth + 1, folderDepth, use);
        return within;
    });
    return within;
}

}  // namespace

void removeFolderTree(const std::string& path) {
    const auto [top, name] = placeOf(path);
    if (top.valid()) Removal(top.get(), name).run();
}

std::optional<DiskUse> boundedTreeUse(const std::string& folder, int folderDepth) {
    const auto [top, name] = placeOf(folder);
    const std::optional<TreeEntry> entry = top.valid() ? TreeFiles::entry(top.get(), name) : std::nullopt;
    if (!entry || entry->mountRoot) return DiskUse{};
    DiskUse use{.bytes = entry->blocks * STAT_BLOCK_BYTES, .inodes = 1};
    const Descriptor opened = entry->folder ? host::treeFiles().openFolder(top.get(), name) : Descriptor();
    if (opened.valid() && !addBelow(opened.get(), 0, folderDepth, use)) return std::nullopt;
    return use;
}

TreeWriter::TreeWriter(const std::string& folder) {
    std::tie(_parent, _name) = placeOf(folder);
}

bool TreeWriter::openTop() {
    // Made with its first file, so that a package without files leaves no folder.
    if (_top.valid() || !_parent.valid()) return _top.valid();
    host::treeFiles().makeFolder(_parent.get(), _name);
    _top = host::treeFiles().openFolder(_parent.get(), _name);
    return _top.valid();
}

Descriptor TreeWriter::madeFolder(int folder, const std::string& name) {
    // A folder that was there already was left by a removal that could not finish, or put there since, and
    // may hold anything: the package's files do not go into it.
    const bool made = host::treeFiles().makeFolder(folder, name);
    Descriptor opened = host::treeFiles().openFolder(folder, name);
    const std::optional<TreeEntry> entry = opened.valid() ? TreeFiles::entry(opened.get()) : std::nullopt;
    if (!entry) return {};
    const std::pair identity{entry->device, entry->inode};
    if (made) _made.insert(identity);
    if (!_made.contains(identity)) return {};
    return opened;
}

bool TreeWriter::write(const std::vector<std::string>& parts, std::istream& in, std::int64_t size) {
    if (!openTop()) return false;
    TreeFiles& files = host::treeFiles();
    Descriptor folder;
    int at = _top.get();
    for (std::size_t part = 0; part + 1 < parts.size(); ++part) {
        folder = madeFolder(at, parts[part]);
        if (!folder.valid()) return false;
        at = folder.get();
    }
    const std::string& name = parts.back();
    Descriptor file = files.makeFile(at, name);
    if (!file.valid() && errno == EEXIST && files.remove(at, name, false)) file = files.makeFile(at, name);
    if (!file.valid()) return false;

    std::array<char, PIECE_BYTES> piece{};
    for (; size > 0 && in; size -= in.gcount()) {
        in.read(piece.data(), std::min(size, std::ssize(piece)));
        if (!TreeFiles::write(file.get(), std::span(piece).first(static_cast<std::size_t>(in.gcount()))))
            return false;
    }
    return in && TreeFiles::close(std::move(file));
}

}  // namespace qkads
