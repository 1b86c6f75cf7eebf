#include "qkads/QKads/AdsFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "com/halvora/platform/host/Host.h"
#include "qkads/QKads/AdsData.h"
#include "qkads/QKads/Downloader.h"
#include "qkads/QKads/Storage.h"

namespace qkads {

namespace host = com::halvora::platform::host;
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t MAGIC = 'D' | 'Q' << 8 | 'K' << 16 | 'A' << 24;
constexpr int WORD_SIZE = 4;
constexpr int HEADER_SIZE = 3 * WORD_SIZE;
constexpr std::size_t RM_STACK_SIZE = 1000;
constexpr char VERSION_SEPARATOR = ',';

/// A package whose install was cut short this often is refused: it may be what stops the program.
constexpr int MOST_INSTALL_TRIES = 2;

std::function<void(const std::string&)> installWatcher;

void watch(const std::string& path) {
    if (installWatcher) installWatcher(path);
}

/// Bytes of the units that `st_blocks` counts.
constexpr std::int64_t STAT_BLOCK_BYTES = 512;

std::uint32_t wordAt(std::span<const char> bytes, std::ptrdiff_t at) {
    std::uint32_t word = 0;
    for (int byte = 0; byte < WORD_SIZE; ++byte)
        word |= static_cast<std::uint32_t>(bytes[at + byte] & 0xFF) << 8 * byte;
    return word;
}

/// A word that runs past the end fails the stream, and its value is not to be used.
std::uint32_t readWord(std::istream& in) {
    std::array<char, WORD_SIZE> bytes{};
    in.read(bytes.data(), WORD_SIZE);
    return wordAt(bytes, 0);
}

bool isFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(fs::symlink_status(path, error));
}

/// The bytes of a package's entries, as its length gives them; leaves `in` at the first entry.
std::int64_t entryBytes(std::istream& in) {
    in.seekg(WORD_SIZE);
    const std::int64_t length = readWord(in);
    in.seekg(HEADER_SIZE);
    return length - HEADER_SIZE;
}

struct EntryHead {
    std::string name;
    std::int64_t size = 0;
};

/// The path and length of the next entry, whose data follow; nothing when it runs past the package.
std::optional<EntryHead> readEntryHead(std::istream& in, std::int64_t& remaining) {
    EntryHead head{.name = std::string(in.get() & 0xFF, '\0')};
    in.read(head.name.data(), std::ssize(head.name));
    head.size = readWord(in);
    remaining -= 1 + std::ssize(head.name) + WORD_SIZE + head.size;
    if (!in || remaining < 0) return std::nullopt;
    return head;
}

bool copyToFile(std::istream& in, std::int64_t size, const fs::path& path) {
    fs::path folder;
    for (const fs::path& name : path.parent_path()) ::mkdir((folder /= name).c_str(), 0755);

    watch(path);
    std::ofstream out(path, std::ios::binary);
    std::array<char, 4096> piece{};
    for (; size > 0 && in && out; size -= in.gcount()) {
        in.read(piece.data(), std::min(size, std::ssize(piece)));
        out.write(piece.data(), in.gcount());
    }
    out.close();
    return in && out;
}

// A folder's entries, as ext4 lays them out: each is a head of 8 bytes and its name, in whole words. While
// they fit in the folder's first block, that block is all; beyond it, the first block holds "." and ".." and
// an index, and the entries go into blocks that split in two when they fill. A block that split keeps about
// half of what it held, so each entry is counted for two of the places that a block has for entries of its
// size, which covers the layouts that the disk makes. Other disks take less: tmpfs takes no blocks for
// folders.
constexpr std::int64_t ENTRY_HEAD_BYTES = 8;
constexpr std::int64_t LONGEST_NAME = 255;
constexpr std::int64_t DOT_ENTRIES_BYTES = 2 * 12;  ///< "." and ".."
constexpr std::int64_t BLOCK_TAIL_BYTES = 12;       ///< the checksum at the end of each of a folder's blocks
/// A block's share, in these units, that an entry takes.
constexpr std::int64_t SHARE_UNIT = 1 << 20;
/// The index, and the map of the folder's blocks, take a block beyond these many blocks of entries.
constexpr std::int64_t ENTRY_BLOCKS_PER_INDEX_BLOCK = 16;

constexpr std::int64_t entryBytesOf(std::int64_t nameBytes) {
    return ENTRY_HEAD_BYTES + (nameBytes + WORD_SIZE - 1) / WORD_SIZE * WORD_SIZE;
}

constexpr std::int64_t SHORTEST_ENTRY = entryBytesOf(1);
constexpr std::int64_t LONGEST_ENTRY = entryBytesOf(LONGEST_NAME);

/// Of a block, in `SHARE_UNIT`s.
std::int64_t entryShare(std::int64_t entryBytes, std::int64_t blockSize) {
    const std::int64_t places = std::max<std::int64_t>((blockSize - BLOCK_TAIL_BYTES) / entryBytes, 1);
    return (2 * SHARE_UNIT + places - 1) / places;
}

/// The entries of a folder.
struct FolderEntries {
    std::int64_t bytes = 0;
    std::int64_t shares = 0;  ///< of blocks
};

/// What a folder takes of the disk for its entries, its first block among them.
std::int64_t folderBytes(const FolderEntries& entries, std::int64_t blockSize) {
    if (DOT_ENTRIES_BYTES + entries.bytes <= blockSize - BLOCK_TAIL_BYTES) return blockSize;
    const std::int64_t entryBlocks = (entries.shares + SHARE_UNIT - 1) / SHARE_UNIT;
    const std::int64_t indexBlocks =
        1 + (entryBlocks + ENTRY_BLOCKS_PER_INDEX_BLOCK - 1) / ENTRY_BLOCKS_PER_INDEX_BLOCK;
    return (indexBlocks + entryBlocks) * blockSize;
}

/// The entries of the folders that a package's paths make, by folder; "" is the data folder.
using FolderMap = std::map<std::string, FolderEntries>;

/// Adds the entry of a path to its folder, and those of the folders that it makes to theirs.
void addEntries(const fs::path& path, std::int64_t blockSize, FolderMap& folders) {
    fs::path folder;
    for (const fs::path& part : path) {
        const fs::path inside = folder / part;
        const bool isFile = inside == path;
        if (isFile || !folders.contains(inside.native())) {
            FolderEntries& entries = folders[folder.native()];
            const std::int64_t bytes = entryBytesOf(std::ssize(part.native()));
            entries.bytes += bytes;
            entries.shares += entryShare(bytes, blockSize);
            if (!isFile) folders[inside.native()];
        }
        folder = inside;
    }
}

/// What the tree of a package would be. It is read before the installed tree is touched, so that a package
/// beyond a bound leaves that tree as it is.
struct Survey {
    std::optional<std::string> excess;  ///< the bound that the tree passes, if any
    DiskUse use;
};

/// Adds the folders that a path makes, and answers the number of its parts.
int addFolders(const fs::path& path, std::set<std::string>& folders) {
    int parts = 0;
    fs::path folder;
    for (const fs::path& part : path) {
        if (parts++ > 0) folders.insert(folder.native());
        folder /= part;
    }
    return parts;
}

/// Which bound, if any, an entry passes, with the folders and files of the entries before it.
std::optional<std::string> excessOf(const EntryHead& entry, std::set<std::string>& folders,
                                    std::int64_t files) {
    const fs::path path(entry.name);
    if (addFolders(path, folders) > MAX_PACKAGE_DEPTH)
        return "a path deeper than " + std::to_string(MAX_PACKAGE_DEPTH) + " levels";
    if (path.filename() == "info.txt" && entry.size > MAX_INFO_BYTES)
        return "an info.txt longer than " + std::to_string(MAX_INFO_BYTES) + " bytes";
    if (files + std::ssize(folders) > MAX_PACKAGE_ENTRIES)
        return "more than " + std::to_string(MAX_PACKAGE_ENTRIES) + " files and folders";
    return std::nullopt;
}

/// An entry that runs past the package ends the survey, and is left for the unpacking to refuse.
Survey surveyUpdate(const std::string& package, std::int64_t blockSize) {
    std::ifstream in(package, std::ios::binary);
    std::int64_t remaining = entryBytes(in);
    std::set<std::string> folders;
    FolderMap entries{{"", {}}};  // the data folder's too
    std::int64_t files = 0;
    std::int64_t fileBytes = 0;
    Survey survey;
    while (in && remaining >= WORD_SIZE && !survey.excess) {
        const std::optional<EntryHead> entry = readEntryHead(in, remaining);
        if (!entry) break;
        in.seekg(entry->size, std::ios::cur);
        survey.excess = excessOf(*entry, folders, ++files);
        if (!survey.excess) addEntries(entry->name, blockSize, entries);
        fileBytes += roundedToBlocks(entry->size, blockSize);
    }
    std::int64_t folderBlockBytes = 0;
    for (const auto& [folder, inside] : entries) folderBlockBytes += folderBytes(inside, blockSize);
    survey.use = {.bytes = fileBytes + folderBlockBytes, .inodes = files + std::ssize(entries)};
    return survey;
}

/// What a tree takes of the disk, as the disk tells it. Links are not followed.
DiskUse diskUseOf(const std::string& folder) {
    DiskUse use;
    const auto add = [&use](const fs::path& path) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) return;
        use.bytes += static_cast<std::int64_t>(status.st_blocks) * STAT_BLOCK_BYTES;
        ++use.inodes;
    };
    add(folder);
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        add(entry->path());
    }
    return use;
}

/// Whether the tree of a package fits in place of the installed one, with the saves' margin to spare.
/// Otherwise the unpacking could fill the disk: it would fail, the default package would take the
/// catalogue's place, and the version would be refused for good.
bool treeFits(const Survey& survey, const std::string& dataDir, const host::DiskSpace& free) {
    const DiskUse installed = diskUseOf(dataDir);
    const DiskUse needed{.bytes = survey.use.bytes - installed.bytes,
                         .inodes = survey.use.inodes - installed.inodes};
    const std::optional<std::string> lack = lackOfRoom(needed, free);
    if (!lack) return true;
    host::log("%s: its tree would leave %s; not installed\n", UPDATE_FILE, lack->c_str());
    return false;
}

/// A folder on the removal's stack, below its subfolders, and how many of those proved unremovable. Those are
/// the first that it lists, as a listing keeps its order while entries go.
struct Pending {
    std::string folder;
    std::size_t parent = 0;  ///< its place on the stack; its siblings lie between
    int unremovable = 0;
};

/// Deletes what is no folder, and pushes the subfolders that have not proved unremovable, as far as there is
/// room. Siblings take no more than half of the stack: the rest is for the way down into them. Answers
/// whether it pushed any.
bool emptyFolder(std::vector<Pending>& stack) {
    const std::size_t place = stack.size() - 1;
    const std::string folder = stack.back().folder;
    int skipped = stack.back().unremovable;
    bool pushed = false;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        std::error_code typeError;
        if (entry->symlink_status(typeError).type() != fs::file_type::directory) {
            watch(entry->path());
            host::Files::remove(entry->path());
        } else if (skipped > 0) {
            --skipped;
        } else if (stack.size() < RM_STACK_SIZE) {
            stack.push_back({.folder = entry->path(), .parent = place});
            pushed = true;
            if (stack.size() >= RM_STACK_SIZE / 2) break;
        }
    }
    return pushed;
}

void removeLeftoverDownload() {
    // A poll of this process may be writing it; the flag is only raised on this thread.
    if (QKisDownloading()) return;
    const std::string temporary = documentPath(TEMPORARY_FILE);
    if (host::Files::remove(temporary))
        host::log("%s: removed what an unfinished download left", temporary.c_str());
}

std::vector<int> refusedVersions() {
    std::vector<int> versions;
    const std::string text = QKstorageRead(REFUSED_VERSION).value_or("");
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(VERSION_SEPARATOR, start), text.size());
        if (const int version = leadingNumber(std::string_view(text).substr(start, end - start)); version > 0)
            versions.push_back(version);
        start = end + 1;
    }
    return versions;
}

std::string joined(std::span<const int> versions) {
    std::string text;
    for (const int version : versions) {
        if (!text.empty()) text += VERSION_SEPARATOR;
        text += std::to_string(version);
    }
    return text;
}

/// Runs a step of an install. An exception out of it, such as running out of memory, fails the step like any
/// other fault: the catalogue never stops a start.
bool survives(const std::function<bool()>& step) {
    try {
        return step();
    } catch (const std::exception& error) {
        host::log("The catalogue's install stopped: %s\n", error.what());
        return false;
    }
}

void removeTree(const std::string& dataDir) {
    survives([&] {
        rmDashR(dataDir);
        return true;
    });
}

/// Unpacks a package into the data folder once `clear` has made way for it. On failure, removes what it left.
bool replaceTree(const std::string& package, const std::string& dataDir, const char* complaint,
                 void (*clear)(const std::string& dataDir)) {
    const auto unpack = [&] {
        clear(dataDir);
        return unpackUpdate(package, dataDir);
    };
    if (survives(unpack)) return true;
    host::log("%s", complaint);
    removeTree(dataDir);
    return false;
}

/// What became of a waiting package.
struct Attempt {
    bool sound = false;  ///< and within the bounds
    bool fits = false;
    bool installed = false;
    std::optional<std::string> version;  ///< that it was offered under
};

int numberOf(const std::optional<std::string>& version) {
    return version ? leadingNumber(*version) : 0;
}

/// How many installs of the waiting package began and were cut short, by the mark that they left.
int triesCutShort(const Attempt& attempt) {
    const std::string mark = QKstorageRead(INSTALLING).value_or("");
    const std::size_t colon = mark.find(':');
    if (colon == std::string::npos || mark.substr(colon + 1) != std::to_string(numberOf(attempt.version)))
        return 0;
    return std::max(leadingNumber(mark), 0);
}

/// Whether a waiting package is sound and within the bounds, and whether its tree fits.
void judge(const std::string& package, const std::string& dataDir, Attempt& attempt) {
    if (!verifyUpdate(package)) return;
    const host::DiskSpace free = host::files().diskSpace();
    const Survey survey = surveyUpdate(package, free.blockSize);
    if (survey.excess) {
        host::log("%s: %s; not installed\n", UPDATE_FILE, survey.excess->c_str());
        return;
    }
    attempt.sound = true;
    attempt.fits = treeFits(survey, dataDir, free);
}

/// Whether a waiting package is sound, within the bounds, and fits. One that cannot be judged, as when the
/// memory runs out, is taken for one that is not sound, so that it is refused rather than fetched again.
bool judgedFit(const std::string& package, const std::string& dataDir, Attempt& attempt) {
    const auto judged = [&] {
        judge(package, dataDir, attempt);
        return true;
    };
    if (survives(judged)) return attempt.fits;
    attempt.sound = attempt.fits = false;
    return false;
}

void clearMark() {
    if (!QKstorageRead(INSTALLING).value_or("").empty()) QKstorageWriteNow(INSTALLING, "");
}

/// The mark goes first, for a start after a kill to find. Without it, such a start could not tell, so the
/// package is not installed.
bool install(const std::string& package, const std::string& dataDir, int tries, const Attempt& attempt) {
    if (tries > 0) host::log("%s: its install was cut short; it is tried once more\n", UPDATE_FILE);
    const std::string mark = std::to_string(tries + 1) + ":" + std::to_string(numberOf(attempt.version));
    if (!QKstorageWriteNow(INSTALLING, mark)) return false;
    return replaceTree(package, dataDir, "unpack failed\n", rmDashR);
}

/// Nothing when no package is waiting. Whatever comes of it, the package is consumed, once.
std::optional<Attempt> installWaitingPackage(const std::string& dataDir) {
    const std::lock_guard guard(updateFileMutex());
    const std::string package = documentPath(UPDATE_FILE);
    std::error_code error;
    if (!fs::is_regular_file(package, error)) return std::nullopt;

    host::log("Update file exists\n");
    // Read with the package, as a poll still running may offer the next one as soon as this one is gone.
    Attempt attempt{.version = QKstorageRead(UPDATE_VERSION)};
    const int tries = triesCutShort(attempt);
    if (tries >= MOST_INSTALL_TRIES) {
        host::log("%s: its install was cut short %d times; not installed\n", UPDATE_FILE, tries);
    } else if (judgedFit(package, dataDir, attempt)) {
        host::log("Update file is OK\n");
        attempt.installed = install(package, dataDir, tries, attempt);
    }
    // The install that was cut short left half of a tree, which goes unless this one took its place.
    if (tries > 0 && !attempt.installed) removeTree(dataDir);
    host::Files::remove(package);
    clearMark();
    return attempt;
}

/// Remembers the number that a package was offered under when it did not install, or left a catalogue of an
/// older version, so that it is not fetched again; and fetches no other package in this run.
void refuseUnlessInstalled(const Attempt& attempt, const std::string& recorded) {
    // A package that did not fit says nothing of itself: once there is room, it may be fetched again.
    if (attempt.sound && !attempt.fits) return;
    if (!attempt.installed) {
        if (attempt.version) host::log("Version %s did not install\n", attempt.version->c_str());
    } else if (attempt.version && leadingNumber(recorded) < numberOf(attempt.version)) {
        // Otherwise such a package, whole and sound, would be fetched again at every start.
        host::log("Version %s installed version %s\n", attempt.version->c_str(),
                  recorded.empty() ? "(none)" : recorded.c_str());
    } else {
        return;
    }
    QKnoteFailedInstall();
    refuse(numberOf(attempt.version));
}

/// Whatever has the data folder's name, where there is no folder.
void removeWhatIsThere(const std::string& path) {
    host::Files::remove(path);
}

/// A kill while the bundle's package was being unpacked leaves half a tree, which would stay.
void removeCutShortDefault(const std::string& dataDir) {
    if (QKstorageRead(INSTALLING) != DEFAULT_INSTALL) return;
    host::log("The install of the bundle's catalogue was cut short\n");
    removeTree(dataDir);
}

void installDefaultPackage(const std::string& dataDir) {
    host::log("!dataDir\n");
    const std::string package = *host::files().bundlePath("QKadsdefault.upd");
    if (!verifyUpdate(package)) {
        if (!host::Files::exists(package)) host::exitWith("%s: missing from the bundle", package.c_str());
        host::exitWith("%s: cut short, or not an update package", package.c_str());
    }

    QKstorageWriteNow(INSTALLING, DEFAULT_INSTALL);
    replaceTree(package, dataDir, "unpack default failed\n", removeWhatIsThere);
    clearMark();
}

/// Answers it; empty when there is none.
std::string recordVersion() {
    std::string version;
    QKparsePropFile("QKads/info.txt", std::bind_front(infoCb, std::ref(version)));
    if (version.empty()) {
        host::log("No version!\n");
        return version;
    }
    host::log("Version now %s\n", version.c_str());
    QKstorageWrite("adsVersion", version);
    return version;
}

/// The most that the entries of a package's folders can take beyond each folder's first block. Every name
/// is a part of a path that the package holds, so the names come out of its bytes.
std::int64_t mostEntryBlockBytes(std::int64_t packageBytes, std::int64_t blockSize) {
    const std::int64_t entries = MAX_PACKAGE_ENTRIES + 1;
    const std::int64_t names = std::min(packageBytes, MAX_PACKAGE_ENTRIES * LONGEST_NAME);
    const std::int64_t entryBytes = names + entries * (entryBytesOf(1) - 1);
    // Bounded by the entries' bytes, and by their number, at the size that takes the largest share.
    std::int64_t byBytes = 0;
    std::int64_t byCount = 0;
    for (std::int64_t size = SHORTEST_ENTRY; size <= LONGEST_ENTRY; size += WORD_SIZE) {
        byBytes = std::max(byBytes, (entryBytes / size + 1) * entryShare(size, blockSize));
        byCount = std::max(byCount, entries * entryShare(size, blockSize));
    }
    const std::int64_t entryBlocks = (std::min(byBytes, byCount) + SHARE_UNIT - 1) / SHARE_UNIT;
    // Each folder beyond its first block rounds its entries' blocks and its index up to whole blocks.
    const std::int64_t firstBlockRoom =
        std::max<std::int64_t>(blockSize - BLOCK_TAIL_BYTES - DOT_ENTRIES_BYTES, 1);
    const std::int64_t largeFolders =
        std::min(entries / (firstBlockRoom / LONGEST_ENTRY + 1), entryBytes / firstBlockRoom + 1);
    const std::int64_t indexBlocks = entryBlocks / ENTRY_BLOCKS_PER_INDEX_BLOCK + 2 * largeFolders;
    return (entryBlocks + indexBlocks) * blockSize;
}

}  // namespace

DiskUse mostTreeUse(std::int64_t packageBytes, std::int64_t blockSize) {
    // Its files hold no more than the package's bytes, and each file or folder, the data folder among them,
    // takes less than a block beyond its own bytes: a file's last block, or a folder's first.
    const std::int64_t entries = MAX_PACKAGE_ENTRIES + 1;
    return {.bytes = packageBytes + entries * blockSize + mostEntryBlockBytes(packageBytes, blockSize),
            .inodes = entries};
}

std::int64_t roundedToBlocks(std::int64_t bytes, std::int64_t blockSize) {
    return (bytes + blockSize - 1) / blockSize * blockSize;
}

std::optional<std::string> lackOfRoom(const DiskUse& needed, const host::DiskSpace& free) {
    if (free.freeBytes < needed.bytes + SAVE_MARGIN_BYTES)
        return "too little room for the saves in " + std::to_string(free.freeBytes) + " bytes free";
    if (free.freeInodes && *free.freeInodes < needed.inodes + SAVE_MARGIN_INODES)
        return "too few inodes for the saves in " + std::to_string(*free.freeInodes) + " free";
    return std::nullopt;
}

bool isRefused(int version) {
    const std::vector<int> versions = refusedVersions();
    return std::ranges::find(versions, version) != versions.end();
}

void refuse(int version) {
    if (version < 1) return;
    // Both the install and the poll refuse numbers.
    static std::mutex mutex;
    const std::lock_guard guard(mutex);
    std::vector<int> versions = refusedVersions();
    std::erase(versions, version);
    versions.push_back(version);

    std::span<const int> kept = versions;
    while (joined(kept).size() > MAX_STORE_TEXT) kept = kept.subspan(1);
    QKstorageWriteNow(REFUSED_VERSION, joined(kept));
}

std::mutex& updateFileMutex() {
    static std::mutex mutex;
    return mutex;
}

bool verifyUpdate(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || size < HEADER_SIZE || size % WORD_SIZE != 0 || readWord(in) != MAGIC || readWord(in) != size)
        return false;

    // In blocks, as a package of 16 MiB read a byte at a time would hold the main menu's entry for 0.1 s.
    in.seekg(0);
    std::uint32_t sum = 0;
    std::array<char, 1024> block{};
    for (std::uintmax_t left = size; left > 0 && in; left -= static_cast<std::uintmax_t>(in.gcount())) {
        in.read(block.data(), static_cast<std::streamsize>(std::min<std::uintmax_t>(left, block.size())));
        for (std::streamsize at = 0; at + WORD_SIZE <= in.gcount(); at += WORD_SIZE) sum += wordAt(block, at);
    }
    return in && sum == 0;
}

bool unpackUpdate(const std::string& package, const std::string& dataDir) {
    std::ifstream in(package, std::ios::binary);
    std::int64_t remaining = entryBytes(in);
    while (in && remaining >= WORD_SIZE) {
        const std::optional<EntryHead> entry = readEntryHead(in, remaining);
        if (!entry || !host::Files::staysInside(entry->name) || entry->name.ends_with('/')) return false;
        if (!copyToFile(in, entry->size, fs::path(dataDir) / entry->name)) return false;
    }
    return !in.fail();
}

void rmDashR(const std::string& path) {
    host::log("rmDashR %s\n", path.c_str());

    // A folder stays on the stack below its subfolders, and is listed again once they have had their turn.
    // One that cannot be removed counts against its parent, which then lists past it, and is not listed again
    // once nothing else is left: so the removal ends.
    std::vector<Pending> stack{{.folder = path}};
    while (!stack.empty()) {
        if (isFolder(stack.back().folder) && emptyFolder(stack)) continue;

        std::error_code error;
        fs::remove(stack.back().folder, error);
        const std::size_t parent = stack.back().parent;
        stack.pop_back();
        if (error && !stack.empty()) ++stack[parent].unremovable;
    }
}

void QKsetInstallWatcher(std::function<void(const std::string& path)> watcher) {
    installWatcher = std::move(watcher);
}

bool QKadsExpandFile() {
    removeLeftoverDownload();
    const std::string dataDir = documentPath("QKads");
    removeCutShortDefault(dataDir);
    const std::optional<Attempt> attempt = installWaitingPackage(dataDir);
    const bool missing = !isFolder(dataDir);
    if (missing) installDefaultPackage(dataDir);

    const std::string version = recordVersion();
    if (attempt) refuseUnlessInstalled(*attempt, version);
    return (attempt && attempt->fits) || missing;
}

}  // namespace qkads
