// A stream that replaces a file, wholly or not at all.
#pragma once

#include <string>

#include "com/halvora/platform/host/Host.h"
#include "java/io/ByteArrayOutputStream.h"

namespace com::halvora::platform::io {

/// Nothing reaches the file before `close`.
class FileOutputStream final : public java::io::ByteArrayOutputStream {
public:
    explicit FileOutputStream(std::string path) : _path(std::move(path)) {}

    bool close() override { return host::files().replace(_path, bytes()); }

private:
    std::string _path;
};

}  // namespace com::halvora::platform::io
