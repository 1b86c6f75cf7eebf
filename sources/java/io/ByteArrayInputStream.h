// A stream over the bytes of an array.
#pragma once

#include "java/io/InputStream.h"

namespace java::io {

class ByteArrayInputStream : public InputStream {
public:
    explicit ByteArrayInputStream(const ArrayReference<char>& data) : _data(data), _rest(data.span()) {}
    ByteArrayInputStream(const ArrayReference<char>& data, int offset, int length)
        : _data(data), _rest(data.span(offset, length)) {}

    int readInto(std::span<char> bytes) override;
    int available() override { return static_cast<int>(_rest.size()); }
    std::int64_t skip(std::int64_t count) override;

private:
    ArrayReference<char> _data;
    std::span<const char> _rest;
};

}  // namespace java::io
