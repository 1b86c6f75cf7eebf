#include "java/io/ByteArrayInputStream.h"

#include <algorithm>

namespace java::io {

int ByteArrayInputStream::readInto(std::span<char> bytes) {
    const std::size_t count = std::min(bytes.size(), _rest.size());
    std::copy_n(_rest.begin(), count, bytes.begin());
    _rest = _rest.subspan(count);
    return static_cast<int>(count);
}

std::int64_t ByteArrayInputStream::skip(std::int64_t count) {
    const std::int64_t skipped = std::clamp<std::int64_t>(count, 0, available());
    _rest = _rest.subspan(skipped);
    return skipped;
}

}  // namespace java::io
