#include "com/halvora/platform/io/FileInputStream.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace com::halvora::platform::io {

memory::Reference<FileInputStream> FileInputStream::open(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > std::numeric_limits<int>::max()) return nullptr;

    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file) return nullptr;
    return memory::makeReference<FileInputStream>(file, static_cast<int>(size));
}

int FileInputStream::readInto(std::span<char> bytes) {
    const std::size_t wanted = std::min<std::size_t>(bytes.size(), _remaining);
    if (wanted == 0) return 0;

    const int stored = static_cast<int>(std::fread(bytes.data(), 1, wanted, _file.get()));
    _remaining -= stored;
    return stored;
}

std::int64_t FileInputStream::skip(std::int64_t count) {
    const int skipped = static_cast<int>(std::clamp<std::int64_t>(count, 0, _remaining));
    if (skipped == 0 || std::fseek(_file.get(), skipped, SEEK_CUR) != 0) return 0;

    _remaining -= skipped;
    return skipped;
}

void FileInputStream::close() {
    _file.reset();
    _remaining = 0;
}

}  // namespace com::halvora::platform::io
