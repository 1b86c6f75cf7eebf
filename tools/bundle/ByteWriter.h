// Builds a big-endian file.
#pragma once

#include <iterator>

#include "tools/bundle/Files.h"

namespace bundle {

/// A number may be signed or unsigned. One that does not fit its width throws std::out_of_range.
class ByteWriter {
public:
    ByteWriter& number(std::int64_t value, int width) {
        const std::int64_t limit = std::int64_t{1} << (8 * width);
        if (value >= limit || value < -limit / 2) {
            throw std::out_of_range(std::to_string(value) + " does not fit " + std::to_string(width) +
                                    " bytes");
        }
        for (int byte = width - 1; byte >= 0; --byte) _bytes.push_back(std::uint8_t(value >> (8 * byte)));
        return *this;
    }

    ByteWriter& u8(std::int64_t value) { return number(value, 1); }
    ByteWriter& u16(std::int64_t value) { return number(value, 2); }
    ByteWriter& u32(std::int64_t value) { return number(value, 4); }
    ByteWriter& zeros(int count) { return append(Bytes(count)); }

    ByteWriter& append(const auto& bytes) {
        for (const auto byte : bytes) _bytes.push_back(std::uint8_t(byte));
        return *this;
    }

    /// The bytes, after their 16-bit length.
    ByteWriter& block(const auto& bytes) { return u16(std::ssize(bytes)).append(bytes); }

    const Bytes& bytes() const { return _bytes; }

private:
    Bytes _bytes;
};

}  // namespace bundle
