#include "com/halvora/platform/host/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <vector>

#include "com/halvora/platform/host/Log.h"

namespace com::halvora::platform::host {
namespace {

namespace fs = std::filesystem;

constexpr mode_t PRIVATE_FOLDER = 0700;
constexpr mode_t PRIVATE_FILE = 0600;

/// Folders that exist keep their permissions.
void makePrivateFolders(const fs::path& folder) {
    fs::path prefix;
    for (const fs::path& name : folder) {
        prefix /= name;
        ::mkdir(prefix.c_str(), PRIVATE_FOLDER);
    }
}

/// Makes a rename in the file's folder outlast a power cut, where the file system allows that.
void flushFolderOf(const std::string& path) {
    const int folder = ::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    ::fsync(folder);
    ::close(folder);
}

constexpr std::string_view TEMPORARY_SUFFIX = ".new";

/// "NAME.PID.new": the process id keeps two running copies of the program out of each other's file.
std::string temporaryPathOf(const std::string& path, pid_t process) {
    return path + "." + std::to_string(process) + std::string(TEMPORARY_SUFFIX);
}

/// The process that wrote a temporary of `name`, or nothing when `fileName` is no such temporary.
std::optional<pid_t> writerOf(std::string_view fileName, std::string_view name) {
    if (!fileName.starts_with(name) || !fileName.ends_with(TEMPORARY_SUFFIX)) return std::nullopt;
    fileName.remove_prefix(name.size());
    fileName.remove_suffix(TEMPORARY_SUFFIX.size());
    if (!fileName.starts_with('.')) return std::nullopt;
    fileName.remove_prefix(1);

    pid_t process = 0;
    const auto [end, error] = std::from_chars(fileName.data(), fileName.data() + fileName.size(), process);
    if (error != std::errc() || end != fileName.data() + fileName.size() || process <= 0) return std::nullopt;
    return process;
}

/// This process counts as running: another of its threads may be writing. A process of another pid
/// namespace looks dead from here, but losing its temporary only makes its save fail.
bool isRunning(pid_t process) {
    return process == ::getpid() || ::kill(process, 0) == 0 || errno == EPERM;
}

/// The folder opened for reading, once its owner's read bit is back: one of the player's own that they may
/// enter and write but not list (of mode 0300, say). The path is looked up once, to a handle that only names
/// the folder, and the folder is judged, changed and opened through that handle, so that whatever is put in
/// the path's place meanwhile, such as a link to a file of the player's, is never changed instead. -1 where
/// that folder is someone else's, or cannot be changed.
int openWithReadBitBack(const std::string& folder) {
    const int named = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (named < 0) return -1;

    int handle = -1;
    struct stat status = {};
    // A handle that only names a file cannot change its mode itself; its entry in /proc/self/fd can.
    const std::string byHandle = "/proc/self/fd/" + std::to_string(named);
    if (::fstat(named, &status) == 0 && status.st_uid == ::geteuid() && (status.st_mode & S_IRUSR) == 0 &&
        ::chmod(byHandle.c_str(), (status.st_mode & 07777) | S_IRUSR) == 0) {
        handle = ::openat(named, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    ::close(named);
    return handle;
}

/// A handle on the folder, for its lock. Reading is the right that the lock needs, and a save folder is the
/// player's own, so where the player took that right off a folder of theirs, it is given back, as it is when
/// the game makes the folder; the other bits stay. -1 where the folder still cannot be opened.
int openToHold(const std::string& folder) {
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0 || errno != EACCES) return handle;
    return openWithReadBitBack(folder);
}

}  // namespace

std::string Files::defaultBundleFolder() {
    std::error_code error;
    const fs::path programFolder = fs::read_symlink("/proc/self/exe", error).parent_path();
    const fs::path installed = programFolder.parent_path() / "share/rida/bundle";
    const fs::path beside = programFolder / "bundle";
    return !exists(beside) && exists(installed) ? installed : beside;
}

std::string Files::defaultSaveFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return fs::path(dataHome) / "rida";

    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local/share/rida";
}

Files::~Files() {
    // Closing lets go of the hold. An unlock would let go of a forked child's share of it as well.
    if (_saveFolderHold >= 0) ::close(_saveFolderHold);
}

bool Files::holdSaveFolder() {
    if (_saveFolderHold >= 0) return true;
    if (!exists(_saveFolder)) makePrivateFolders(_saveFolder);

    // The lock is the folder's own, so there is no lock file to make or to leave behind. Programs that the
    // game starts, such as a browser for a link, do not inherit it.
    constexpr const char* UNHELD = "%s: cannot be held for this game alone, so another game could use it too";
    const int folder = openToHold(_saveFolder);
    if (folder < 0) {
        // A folder that is not there could not be made, and the game says that it cannot write there.
        if (exists(_saveFolder)) log(UNHELD, _saveFolder.c_str());
        return true;
    }

    int locked = 0;
    do {
        locked = ::flock(folder, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        _saveFolderHold = folder;
        return true;
    }

    const bool isHeldElsewhere = errno == EWOULDBLOCK;
    if (!isHeldElsewhere) log(UNHELD, _saveFolder.c_str());
    ::close(folder);
    return !isHeldElsewhere;
}

std::string Files::privateFolder(const char* name) const {
    const fs::path folder = fs::path(_saveFolder) / name;
    if (!exists(folder)) makePrivateFolders(folder);
    return folder;
}

std::optional<std::string> Files::bundlePath(std::string_view name) const {
    if (name.starts_with('/')) name.remove_prefix(1);
    if (!staysInside(name)) return std::nullopt;
    return _bundleFolder + "/" + std::string(name);
}

bool Files::staysInside(std::string_view name) {
    if (name.empty() || name.starts_with('/') || name.find('\0') != std::string_view::npos) return false;
    const fs::path path(name);
    return std::find(path.begin(), path.end(), "..") == path.end();
}

bool Files::exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool Files::isWritableFolder(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::optional<std::vector<char>> Files::read(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > std::numeric_limits<int>::max()) return std::nullopt;

    std::vector<char> bytes(size);
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

bool Files::replace(const std::string& path, std::span<const char> bytes) {
    removeLeftovers(path);
    const std::string temporary = temporaryPathOf(path, ::getpid());
    const int file = createFile(temporary);
    if (file < 0) return false;

    const bool written = writeFile(file, bytes) && flushFile(file);
    if (closeFile(file) && written && rename(temporary, path)) {
        flushFolderOf(path);
        return true;
    }
    remove(temporary);
    return false;
}

void Files::removeLeftovers(const std::string& path) {
    const fs::path file(path);
    const std::string name = file.filename();
    std::error_code error;
    for (fs::directory_iterator entry(file.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::optional<pid_t> writer = writerOf(entry->path().filename().native(), name);
        std::error_code typeError;
        if (writer && !isRunning(*writer) && entry->is_regular_file(typeError) && remove(entry->path()))
            log("%s: removed what an unfinished save left", entry->path().c_str());
    }
}

DiskSpace Files::diskSpace() const {
    struct statvfs disk {};
    if (::statvfs(documentsFolder().c_str(), &disk) != 0) return {.freeInodes = 0};

    const auto block = static_cast<std::int64_t>(disk.f_frsize != 0 ? disk.f_frsize : disk.f_bsize);
    return {.freeBytes = static_cast<std::int64_t>(disk.f_bavail) * block,
            .blockSize = std::max<std::int64_t>(block, 1),
            .freeInodes =
                disk.f_files != 0 ? std::optional(static_cast<std::int64_t>(disk.f_favail)) : std::nullopt};
}

bool Files::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool Files::remove(const std::string& path) {
    return std::remove(path.c_str()) == 0;
}

int Files::createFile(const std::string& path) {
    // A pipe put in the file's place would hold the open until something read it; without waiting, the open
    // is refused. A file's writes never wait in any case.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                  PRIVATE_FILE);
}

bool Files::writeFile(int file, std::span<const char> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(written);
    }
    return true;
}

bool Files::flushFile(int file) {
    return ::fsync(file) == 0;
}

bool Files::closeFile(int file) {
    return ::close(file) == 0;
}

namespace {

/// The temporary folders that are there now, each with the process that made it. A process that stops
/// with `exitWith` runs no destructors, so it removes its own folders on the way out; a forked child leaves
/// its parent's alone.
class LiveFolders {
public:
    static LiveFolders& instance() {
        static LiveFolders folders;
        return folders;
    }

    void add(const std::string& path) {
        const std::lock_guard lock(_mutex);
        _folders.push_back({path, ::getpid()});
    }

    void remove(const std::string& path) {
        const std::lock_guard lock(_mutex);
        std::erase_if(_folders, [&path](const Folder& folder) { return folder.path == path; });
    }

private:
    struct Folder {
        std::string path;
        pid_t maker;
    };

    LiveFolders() {
        std::at_quick_exit([] { instance().removeOwn(); });
    }

    void removeOwn() {
        const std::lock_guard lock(_mutex);
        for (const Folder& folder : _folders) {
            std::error_code error;
            if (folder.maker == ::getpid()) fs::remove_all(folder.path, error);
        }
    }

    std::mutex _mutex;
    std::vector<Folder> _folders;
};

}  // namespace

TemporaryFolder::TemporaryFolder() {
    std::error_code error;
    _path = fs::temp_directory_path(error) / "rida-XXXXXX";
    if (error || !::mkdtemp(_path.data())) exitWith("cannot make a temporary folder");
    LiveFolders::instance().add(_path);
}

TemporaryFolder::~TemporaryFolder() {
    LiveFolders::instance().remove(_path);
    std::error_code error;
    fs::remove_all(_path, error);
}

}  // namespace com::halvora::platform::host
