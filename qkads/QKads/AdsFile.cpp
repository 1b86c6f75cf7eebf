#include "qkads/QKads/AdsFile.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "com/halvora/platform/host/Host.h"
#include "qkads/QKads/AdsData.h"
#include "qkads/QKads/Storage.h"

namespace qkads {

namespace host = com::halvora::platform::host;
namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t MAGIC = 'D' | 'Q' << 8 | 'K' << 16 | 'A' << 24;
constexpr int WORD_SIZE = 4;
constexpr int HEADER_SIZE = 3 * WORD_SIZE;
constexpr std::size_t RM_STACK_SIZE = 1000;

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

bool replaceTree(const std::string& package, const std::string& dataDir, const char* complaint) {
    if (unpackUpdate(package, dataDir)) return true;
    host::log("%s", complaint);
    rmDashR(dataDir);
    return false;
}

/// What became of a waiting package.
struct Attempt {
    bool sound = false;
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
    if (attempt.sound) {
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
    if (!attempt.version) return;
    if (!attempt.installed) {
        host::log("Version %s did not install\n", attempt.version->c_str());
    } else if (leadingNumber(recorded) < leadingNumber(*attempt.version)) {
        // Otherwise such a package, whole and sound, would be fetched again at every start.
        host::log("Version %s installed version %s\n", attempt.version->c_str(),
                  recorded.empty() ? "(none)" : recorded.c_str());
    } else {
        return;
    }
    QKstorageWrite(REFUSED_VERSION, *attempt.version);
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
    const std::string dataDir = documentPath("QKads");
    const std::optional<Attempt> attempt = installWaitingPackage(dataDir);
    const bool missing = !isFolder(dataDir);
    if (missing) installDefaultPackage(dataDir);

    const std::string version = recordVersion();
    if (attempt) refuseUnlessInstalled(*attempt, version);
    return (attempt && attempt->sound) || missing;
}

}  // namespace qkads
