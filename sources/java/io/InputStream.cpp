#include "java/io/InputStream.h"

#include <algorithm>
#include <array>

namespace java::io {

std::int64_t InputStream::skip(std::int64_t count) {
    std::array<char, 1024> discarded{};
    std::int64_t skipped = 0;
    while (skipped < count) {
        const int stored =
            readInto(std::span(discarded).first(std::min(count - skipped, std::ssize(discarded))));
        if (stored == 0) break;
        skipped += stored;
    }
    return skipped;
}

int InputStream::read() {
    char byte = 0;
    return readInto({&byte, 1}) == 1 ? static_cast<unsigned char>(byte) : -1;
}

int InputStream::read(const ArrayReference<char>& buffer, int offset, int length) {
    if (!com::halvora::memory::isRangeInside(offset, length, buffer.length())) return -1;
    if (length == 0) return 0;

    const int stored = readInto(buffer.span(offset, length));
    return stored > 0 ? stored : -1;
}

}  // namespace java::io
