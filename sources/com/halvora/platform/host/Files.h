// The application's folders, and whole-file reading and writing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace com::halvora::platform::host {

/// What the file system of a folder has free. A file takes whole blocks of it, and a folder takes a block.
struct DiskSpace {
    std::int64_t freeBytes = 0;
    std::int64_t blockSize = 1;
    /// The files and folders that can still be made; nothing where the file system does not count them.
    std::optional<std::int64_t> freeInodes;
};

/// Any thread may use it.
class Files {
public:
    Files(std::string bundleFolder, std::string saveFolder)
        : _bundleFolder(std::move(bundleFolder)), _saveFolder(std::move(saveFolder)) {}
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;
    virtual ~Files();

    /// The bundle beside the executable, or else that of an installed copy.
    static std::string defaultBundleFolder();

    /// "rida" in the user's data folder.
    static std::string defaultSaveFolder();

    const std::string& bundleFolder() const { return _bundleFolder; }
    const std::string& saveFolder() const { return _saveFolder; }

    /// Keeps the save folder to this game while this object lives, making the folder first when it is not
    /// there. False, with nothing made or changed, when another game holds it, in this process or in
    /// another. The kernel lets go of the hold when this process ends, however it ends, so a crash locks
    /// nobody out. A forked child shares it until it ends; no program that it starts does. A folder of the
    /// player's own that they may not list gets its owner's read bit back, which the hold needs. A folder
    /// that cannot be made or read all the same, such as one inside a file or another user's, goes unheld:
    /// the log says so of one that is there, and the game goes on as it does there without the hold.
    bool holdSaveFolder();

    /// Two private folders in the save folder, made on demand.
    std::string documentsFolder() const { return privateFolder("Documents"); }
    std::string libraryFolder() const { return privateFolder("Library"); }

    /// The path of a resource, named with or without a leading "/"; nothing for a name that leaves the
    /// bundle.
    std::optional<std::string> bundlePath(std::string_view name) const;

    /// Whether `name`, taken from inside some folder, names something below that folder.
    static bool staysInside(std::string_view name);

    static bool exists(const std::string& path);
    static bool isWritableFolder(const std::string& path);

    /// Nothing unless the path names a regular file that can be read to its end.
    static std::optional<std::vector<char>> read(const std::string& path);

    /// Writes a temporary file, flushes it to the disk and renames it. Whatever fails, and wherever the
    /// program is killed, the path holds either all of its old bytes or all of the new ones.
    bool replace(const std::string& path, std::span<const char> bytes);

    /// Removes the temporary files that `replace` of this path left when its program was killed. Only the
    /// rename finishes a save, so a temporary never holds the only copy of one. Those of a program that
    /// still runs are left alone.
    static void removeLeftovers(const std::string& path);

    /// Bytes free for the documents folder; 0 when that cannot be told.
    std::int64_t freeSpace() const { return diskSpace().freeBytes; }

    /// The same with its blocks and inodes; nothing free when that cannot be told.
    virtual DiskSpace diskSpace() const;

    virtual bool rename(const std::string& from, const std::string& to);
    static bool remove(const std::string& path);

    // The other steps of `replace`, apart so that each can be made to fail. The download writes its file
    // piece by piece with these three. Each answers its failure in errno.

    /// A file to write, private to the user, emptied when it is there; never through a link, and never a
    /// pipe that nothing reads. -1 when it cannot be opened.
    virtual int createFile(const std::string& path);
    /// All of the bytes, or false.
    virtual bool writeFile(int file, std::span<const char> bytes);
    virtual bool closeFile(int file);

protected:
    /// Only `replace` waits for the disk; a download would wait at each of thousands of pieces.
    virtual bool flushFile(int file);

private:
    std::string privateFolder(const char* name) const;

    std::string _bundleFolder;
    std::string _saveFolder;
    int _saveFolderHold = -1;
};

/// A fresh private folder in the temporary folder. It is removed, with all that it holds, when this object
/// goes, or when the process that made it stops with `exitWith`.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::string& path() const { return _path; }

private:
    std::string _path;
};

}  // namespace com::halvora::platform::host
