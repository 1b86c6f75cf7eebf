// The base of every source of bytes.
#pragma once

#include <cstdint>
#include <span>

#include "com/halvora/memory/Array.h"

namespace java::io {

using lang::ArrayReference;
using lang::Reference;

/// A kind of stream implements `readInto`; all other ways of reading go through it.
class InputStream : public lang::Object {
public:
    /// Fills as much of `bytes` as the stream still holds, and answers how many that were.
    virtual int readInto(std::span<char> bytes) = 0;

    /// How many bytes are known to remain.
    virtual int available() { return 0; }

    /// Answers how many bytes there were to skip.
    virtual std::int64_t skip(std::int64_t count);

    virtual void close() {}

    /// The next byte, 0 to 255, or -1 at the end.
    int read();

    /// The number of bytes stored; -1 at the end, and for a range that is not inside the buffer.
    int read(const ArrayReference<char>& buffer, int offset, int length);
    int read(const ArrayReference<char>& buffer) { return read(buffer, 0, buffer.length()); }
};

}  // namespace java::io
