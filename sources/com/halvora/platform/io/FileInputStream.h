// A stream over a file of the bundle or of the documents folder.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "java/io/InputStream.h"

namespace com::halvora::platform::io {

class FileInputStream final : public java::io::InputStream {
public:
    /// Null unless the path names a regular file that can be read.
    static memory::Reference<FileInputStream> open(const std::string& path);

    /// Takes over a file that holds `size` bytes.
    FileInputStream(std::FILE* file, int size) : _file(file, &std::fclose), _remaining(size) {}

    int readInto(std::span<char> bytes) override;
    int available() override { return _remaining; }
    std::int64_t skip(std::int64_t count) override;
    void close() override;

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> _file;
    int _remaining;
};

}  // namespace com::halvora::platform::io
