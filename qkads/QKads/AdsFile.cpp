#include "qkads/QKads/AdsFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

std::uint32_t readWord(std::istream& in) {
    std::uint32_t word = 0;
    for (int shift = 0; shift < 32; shift += 8) word |= static_cast<std::uint32_t>(in.get() & 0xFF) << shift;
    return word;
}

bool isFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(fs::symlink_status(path, error));
}

bool copyToFile(std::istream& in, std::int64_t size, const fs::path& path) {
    fs::path folder;
    for (const fs::path& name : path.parent_path()) ::mkdir((folder /= name).c_str(), 0755);

    std::ofstream out(path, std::ios::binary);
    std::array<char, 4096> piece{};
    for (; size > 0 && in && out; size -= in.gcount()) {
        in.read(piece.data(), std::min(size, std::ssize(piece)));
        out.write(piece.data(), in.gcount());
    }
    out.close();
    return in && out;
}

/// Deletes what is no folder, and pushes the folders that have not had their turn, as far as there is room.
/// Siblings take no more than half of the stack: the rest is for the way down into them.
void emptyFolder(const fs::path& folder, std::vector<fs::path>& stack, std::set<fs::path>& tried) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        if (!isFolder(entry->path())) {
            host::Files::remove(entry->path());
        } else if (stack.size() < RM_STACK_SIZE && tried.insert(entry->path()).second) {
            stack.push_back(entry->path());
            if (stack.size() >= RM_STACK_SIZE / 2) return;
        }
    }
}

/// The bytes of the files below a folder, links not followed.
std::int64_t bytesBelow(const std::string& folder) {
    std::int64_t bytes = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code sizeError;
        const std::uintmax_t size = entry->is_symlink(sizeError) ? 0 : entry->file_size(sizeError);
        if (!sizeError) bytes += static_cast<std::int64_t>(size);
    }
    return bytes;
}

/// Whether the tree of a package fits beside it, in place of the installed one, with the saves' margin to
/// spare. The tree is never larger than the package. Otherwise the unpacking could fill the disk: it would
/// fail, the default package would take the catalogue's place, and the version would be refused for good.
bool treeFits(const std::string& package, const std::string& dataDir) {
    std::error_code error;
    const auto size = static_cast<std::int64_t>(fs::file_size(package, error));
    if (error) {
        host::log("%s: its size cannot be read (%s); not installed\n", UPDATE_FILE, error.message().c_str());
        return false;
    }
    const std::int64_t needed = size - bytesBelow(dataDir) + SAVE_MARGIN_BYTES;
    const std::int64_t free = host::files().freeSpace();
    if (free >= needed) return true;
    host::log("%s: its tree would leave too little room for the saves in %lld free; not installed\n",
              UPDATE_FILE, static_cast<long long>(free));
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

bool replaceTree(const std::string& package, const std::string& dataDir, const char* complaint) {
    if (unpackUpdate(package, dataDir)) return true;
    host::log("%s", complaint);
    rmDashR(dataDir);
    return false;
}

/// What became of a waiting package.
struct Attempt {
    bool sound = false;
    bool fits = false;
    bool installed = false;
    std::optional<std::string> version;  ///< that it was offered under
};

/// Nothing when no package is waiting.
std::optional<Attempt> installWaitingPackage(const std::string& dataDir) {
    const std::lock_guard guard(updateFileMutex());
    const std::string package = documentPath(UPDATE_FILE);
    std::error_code error;
    if (!fs::is_regular_file(package, error)) return std::nullopt;

    host::log("Update file exists\n");
    // Read with the package, as a poll still running may offer the next one as soon as this one is gone.
    Attempt attempt{.sound = verifyUpdate(package), .version = QKstorageRead(UPDATE_VERSION)};
    attempt.fits = attempt.sound && treeFits(package, dataDir);
    if (attempt.fits) {
        host::log("Update file is OK\n");
        rmDashR(dataDir);
        attempt.installed = replaceTree(package, dataDir, "unpack failed\n");
    }
    host::Files::remove(package);
    return attempt;
}

/// Remembers the number that a package was offered under when it did not install, or left a catalogue of an
/// older version, so that it is not fetched again.
void refuseUnlessInstalled(const Attempt& attempt, const std::string& recorded) {
    // A package that did not fit says nothing of itself: once there is room, it may be fetched again.
    if (!attempt.version || (attempt.sound && !attempt.fits)) return;
    if (!attempt.installed) {
        host::log("Version %s did not install\n", attempt.version->c_str());
    } else if (leadingNumber(recorded) < leadingNumber(*attempt.version)) {
        // Otherwise such a package, whole and sound, would be fetched again at every start.
        host::log("Version %s installed version %s\n", attempt.version->c_str(),
                  recorded.empty() ? "(none)" : recorded.c_str());
    } else {
        return;
    }
    refuse(leadingNumber(*attempt.version));
}

void installDefaultPackage(const std::string& dataDir) {
    host::log("!dataDir\n");
    const std::string package = *host::files().bundlePath("QKadsdefault.upd");
    if (!verifyUpdate(package)) {
        if (!host::Files::exists(package)) host::exitWith("%s: missing from the bundle", package.c_str());
        host::exitWith("%s: cut short, or not an update package", package.c_str());
    }

    host::Files::remove(dataDir);  // whatever has the folder's name
    replaceTree(package, dataDir, "unpack default failed\n");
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

}  // namespace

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

    in.seekg(0);
    std::uint32_t sum = 0;
    for (std::uintmax_t word = 0; word < size / WORD_SIZE && in; ++word) sum += readWord(in);
    return in && sum == 0;
}

bool unpackUpdate(const std::string& package, const std::string& dataDir) {
    std::ifstream in(package, std::ios::binary);
    in.seekg(WORD_SIZE);
    std::int64_t remaining = std::int64_t{readWord(in)} - HEADER_SIZE;
    in.seekg(HEADER_SIZE);

    while (in && remaining >= WORD_SIZE) {
        std::string name(in.get() & 0xFF, '\0');
        in.read(name.data(), std::ssize(name));
        const std::int64_t size = readWord(in);

        remaining -= 1 + std::ssize(name) + WORD_SIZE + size;
        if (!in || remaining < 0 || !host::Files::staysInside(name) || name.ends_with('/')) return false;
        if (!copyToFile(in, size, fs::path(dataDir) / name)) return false;
    }
    return !in.fail();
}

void rmDashR(const std::string& path) {
    host::log("rmDashR %s\n", path.c_str());

    // A folder stays on the stack below its subfolders, and is listed again once they have had their turn.
    std::vector<fs::path> stack{path};
    std::set<fs::path> tried;
    while (!stack.empty()) {
        const fs::path folder = stack.back();
        if (isFolder(folder)) emptyFolder(folder, stack, tried);
        if (stack.back() != folder) continue;

        host::Files::remove(folder);
        stack.pop_back();
    }
}

bool QKadsExpandFile() {
    removeLeftoverDownload();
    const std::string dataDir = documentPath("QKads");
    const std::optional<Attempt> attempt = installWaitingPackage(dataDir);
    const bool missing = !isFolder(dataDir);
    if (missing) installDefaultPackage(dataDir);

    const std::string version = recordVersion();
    if (attempt) refuseUnlessInstalled(*attempt, version);
    return (attempt && attempt->fits) || missing;
}

}  // namespace qkads
