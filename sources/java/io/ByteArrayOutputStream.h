// A stream that gathers its bytes in memory.
#pragma once

#include <vector>

#include "java/io/OutputStream.h"

namespace java::io {

class ByteArrayOutputStream : public OutputStream {
public:
    void write(std::span<const char> bytes) override {
        _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
    }

    std::span<const char> bytes() const { return _bytes; }
    lang::ArrayReference<char> toByteArray() const { return com::halvora::memory::arrayFrom<char>(_bytes); }

private:
    std::vector<char> _bytes;
};

}  // namespace java::io
