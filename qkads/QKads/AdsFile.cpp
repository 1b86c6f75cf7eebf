#include "qkads/QKads/AdsFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "com/halvora/platform/host/Host.h"
#include "qkads/QKads/AdsData.h"
#include "qkads/QKads/AdsTree.h"
#include "qkads/QKads/Downloader.h"
#include "qkads/QKads/Storage.h"

namespace qkads {

namespace host = com::halvora::platform::host;
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t MAGIC = 'D' | 'Q' << 8 | 'K' << 16 | 'A' << 24;
constexpr int WORD_SIZE = 4;
constexpr int HEADER_SIZE = 3 * WORD_SIZE;
constexpr char VERSION_SEPARATOR = ',';

/// A package whose install was cut short this often is refused: it may be what stops the program.
constexpr int MOST_INSTALL_TRIES = 2;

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

/// What is wrong with an entry's name, if anything, whatever the entries before it; otherwise its parts, its
/// file's name last. The survey and the unpacking both judge names here. Empty parts and "." parts on the way
/// name the folder that they are in, as they always did.
std::optional<std::string> nameFault(std::string_view name, std::vector<std::string>& parts) {
    parts.clear();
    if (name.empty()) return "an empty path";
    if (name.find('\0') != std::string_view::npos) return "a path with a NUL byte";
    if (name.starts_with('/')) return "an absolute path";
    if (name.ends_with('/')) return "a path that ends in a slash";
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") return "a path that climbs out of its folder";
        if (end == name.size() && part == ".") return "a path that names no file";
        if (!part.empty() && part != ".") parts.emplace_back(part);
        start = end + 1;
    }
    return std::nullopt;
}

std::string joinedPath(std::span<const std::string> parts) {
    std::string path;
    for (const std::string& part : parts) path += (path.empty() ? "" : "/") + part;
    return path;
}

/// The path that a sound name makes, without its empty and "." parts.
std::string normalPath(std::string_view name) {
    std::vector<std::string> parts;
    nameFault(name, parts);
    return joinedPath(parts);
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

/// What, if anything, a file's path clashes with in the entries before it: a file where they made a folder,
/// or a folder where they made a file.
std::optional<std::string> clashOf(std::span<const std::string> parts, const std::set<std::string>& folders,
                                   const std::set<std::string>& fileNames) {
    if (folders.contains(joinedPath(parts))) return "a file in place of a folder";
    for (std::size_t folder = 1; folder < parts.size(); ++folder) {
        if (fileNames.contains(joinedPath(parts.first(folder)))) return "a folder in place of a file";
    }
    return std::nullopt;
}

/// Adds the folders that a path makes.
void addFolders(std::span<const std::string> parts, std::set<std::string>& folders) {
    for (std::size_t folder = 1; folder < parts.size(); ++folder)
        folders.insert(joinedPath(parts.first(folder)));
}

/// Which bound or rule of names, if any, an entry passes, with the folders and files of the entries before
/// it.
std::optional<std::string> excessOf(const EntryHead& entry, std::set<std::string>& folders,
                                    std::set<std::string>& fileNames, std::int64_t files) {
    std::vector<std::string> parts;
    if (std::optional<std::string> fault = nameFault(entry.name, parts)) return fault;
    if (std::optional<std::string> clash = clashOf(parts, folders, fileNames)) return clash;
    addFolders(parts, folders);
    fileNames.insert(joinedPath(parts));
    if (std::ssize(parts) > MAX_PACKAGE_DEPTH)
        return "a path deeper than " + std::to_string(MAX_PACKAGE_DEPTH) + " levels";
    if (parts.back() == "info.txt" && entry.size > MAX_INFO_BYTES)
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
    std::set<std::string> fileNames;
    FolderMap entries{{"", {}}};  // the data folder's too
    std::int64_t files = 0;
    std::int64_t fileBytes = 0;
    Survey survey;
    while (in && remaining >= WORD_SIZE && !survey.excess) {
        const std::optional<EntryHead> entry = readEntryHead(in, remaining);
        if (!entry) break;
        in.seekg(entry->size, std::ios::cur);
        survey.excess = excessOf(*entry, folders, fileNames, ++files);
        if (!survey.excess) addEntries(normalPath(entry->name), blockSize, entries);
        fileBytes += roundedToBlocks(entry->size, blockSize);
    }
    std::int64_t folderBlockBytes = 0;
    for (const auto& [folder, inside] : entries) folderBlockBytes += folderBytes(inside, blockSize);
    survey.use = {.bytes = fileBytes + folderBlockBytes, .inodes = files + std::ssize(entries)};
    return survey;
}

/// What a tree takes of the disk, as the disk tells it. Links are not followed and mounts are not entered:
/// neither goes with the tree. A tree with folders deeper than a package makes them was not left by one, and
/// counts as freeing nothing, so that the check asks for the whole room.
DiskUse diskUseOf(const std::string& folder) {
    return boundedTreeUse(folder, MAX_PACKAGE_DEPTH - 1).value_or(DiskUse{});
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

/// Remembers the number that a package was offered under, so that it is not fetched again; and fetches no
/// other package in this run.
void refuseFailedInstall(const Attempt& attempt) {
    QKnoteFailedInstall();
    refuse(numberOf(attempt.version));
}

void refuseIfNotInstalled(const Attempt& attempt) {
    // A package that did not fit says nothing of itself: once there is room, it may be fetched again.
    if (attempt.installed || (attempt.sound && !attempt.fits)) return;
    if (attempt.version) host::log("Version %s did not install\n", attempt.version->c_str());
    refuseFailedInstall(attempt);
}

/// Otherwise such a package, whole and sound, would be fetched again at every start.
void refuseIfOlder(const Attempt& attempt, const std::string& recorded) {
    if (!attempt.installed || !attempt.version || leadingNumber(recorded) >= numberOf(attempt.version))
        return;
    host::log("Version %s installed version %s\n", attempt.version->c_str(),
              recorded.empty() ? "(none)" : recorded.c_str());
    refuseFailedInstall(attempt);
}

/// The version that the installed tree names; empty when it names none.
std::string treeVersion() {
    std::string version;
    QKparsePropFile("QKads/info.txt", std::bind_front(infoCb, std::ref(version)));
    return version;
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
    // While the package is still there: a kill after its removal would otherwise lose the refusal, and the
    // number would be fetched again.
    refuseIfNotInstalled(attempt);
    if (attempt.installed) refuseIfOlder(attempt, treeVersion());
    host::Files::remove(package);
    clearMark();
    return attempt;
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

void recordVersion() {
    const std::string version = treeVersion();
    if (version.empty()) {
        host::log("No version!\n");
        return;
    }
    host::log("Version now %s\n", version.c_str());
    QKstorageWrite("adsVersion", version);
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
    TreeWriter tree(dataDir);
    std::vector<std::string> parts;
    while (in && remaining >= WORD_SIZE) {
        // The survey refuses these names first; the bundle's package has none.
        const std::optional<EntryHead> entry = readEntryHead(in, remaining);
        if (!entry || nameFault(entry->name, parts)) return false;
        if (!tree.write(parts, in, entry->size)) return false;
    }
    return !in.fail();
}

void rmDashR(const std::string& path) {
    host::log("rmDashR %s\n", path.c_str());
    removeFolderTree(path);
}

bool QKadsExpandFile() {
    removeLeftoverDownload();
    const std::string dataDir = documentPath("QKads");
    removeCutShortDefault(dataDir);
    const std::optional<Attempt> attempt = installWaitingPackage(dataDir);
    const bool missing = !isFolder(dataDir);
    if (missing) installDefaultPackage(dataDir);

    recordVersion();
    return (attempt && attempt->fits) || missing;
}

}  // namespace qkads
