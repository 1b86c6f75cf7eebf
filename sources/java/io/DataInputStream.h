// Reads big-endian numbers and length-prefixed texts from a stream.
#pragma once

#include "java/io/InputStream.h"
#include "java/lang/String.h"

namespace java::io {

/// A read that finds too few bytes answers 0, null or false, and `hasFailed` is true from then on. So a
/// parser can read a whole record and ask once. A null source counts as an empty one.
class DataInputStream final : public InputStream {
public:
    explicit DataInputStream(Reference<InputStream> source) : _source(std::move(source)) {}

    bool hasFailed() const { return _failed; }

    int readByte() { return static_cast<std::int8_t>(readBigEndian(1)); }
    int readUnsignedByte() { return static_cast<int>(readBigEndian(1)); }
    int readShort() { return static_cast<std::int16_t>(readBigEndian(2)); }
    int readUnsignedShort() { return static_cast<int>(readBigEndian(2)); }
    int readInt() { return static_cast<int>(readBigEndian(4)); }
    bool readBoolean() { return readBigEndian(1) != 0; }

    /// A two-byte length, then that many bytes of modified UTF-8.
    Reference<lang::String> readUTF();

    /// Also fails for a range that is not inside the buffer.
    bool readFully(const ArrayReference<char>& buffer, int offset, int length);
    bool readFully(std::span<char> bytes);

    /// Answers how many bytes there were to skip; fewer than `count` is a failure.
    int skipBytes(int count);

    int readInto(std::span<char> bytes) override { return _source ? _source->readInto(bytes) : 0; }
    int available() override { return _source ? _source->available() : 0; }
    std::int64_t skip(std::int64_t count) override { return _source ? _source->skip(count) : 0; }
    void close() override;

    /// Sequences of one, two or three bytes, a UTF-16 unit each. A sequence that is cut short ends the text.
    static Reference<lang::String> decodeUTF(std::span<const char> bytes);

private:
    std::uint32_t readBigEndian(int size);

    Reference<InputStream> _source;
    bool _failed = false;
};

}  // namespace java::io
