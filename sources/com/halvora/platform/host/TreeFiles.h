// Files and folders below a folder's own handle, made, opened and removed without following a link or
// crossing into another mount.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace com::halvora::platform::host {

/// Owns a file descriptor, and closes it.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) : _descriptor(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : _descriptor(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    int get() const { return _descriptor; }
    bool valid() const { return _descriptor >= 0; }
    int release() { return std::exchange(_descriptor, -1); }

private:
    int _descriptor = -1;
};

/// What a name below a folder is, as the disk tells it; a link is not followed.
struct TreeEntry {
    bool folder = false;
    bool mountRoot = false;  ///< another mount starts here, or a bind mount of this one
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t blocks = 0;  ///< of 512 bytes, as `st_blocks` counts them
};

/// Any thread may use it. The operations that name what they touch are apart, so that tests can make each
/// fail.
class TreeFiles {
public:
    TreeFiles() = default;
    TreeFiles(const TreeFiles&) = delete;
    TreeFiles& operator=(const TreeFiles&) = delete;
    virtual ~TreeFiles();

    /// A folder that the user chose, such as the documents folder: its path may go through links.
    static Descriptor openTop(const std::string& path);

    /// The folder `name` in `folder`, for reading and as a handle for the names below it; invalid, with
    /// `errno` set, for a link, a mount, or anything but a folder.
    virtual Descriptor openFolder(int folder, const std::string& name);

    /// The folder that holds `folder`, as it was when `folder` was opened through it.
    static Descriptor openParent(int folder);

    /// Mode 0755; false with `errno` set, EEXIST when the name is taken.
    virtual bool makeFolder(int folder, const std::string& name);

    /// A new file for writing, never one that was there; invalid, with `errno` set, when the name is taken.
    virtual Descriptor makeFile(int folder, const std::string& name);

    /// Removes the name: a link goes, never what it points to.
    virtual bool remove(int folder, const std::string& name, bool isFolder);

    static bool write(int file, std::span<const char> bytes);

    /// Closes a file that was written, and answers whether the close found nothing wrong.
    static bool close(Descriptor file);

    static std::optional<TreeEntry> entry(int folder, const std::string& name);
    static std::optional<TreeEntry> entry(int folder);

    /// Hands on the names in a folder, without "." and "..", while `each` answers true. False when the folder
    /// cannot be read.
    static bool list(int folder, const std::function<bool(const std::string& name)>& each);
};

}  // namespace com::halvora::platform::host
