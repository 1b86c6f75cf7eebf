// Reads the little-endian fields of an M3G file, and keeps the first thing found wrong with it.
#pragma once

#include <string>

#include "java/io/InputStream.h"
#include "java/lang/String.h"
#include "javax/microedition/m3g/Transform.h"

namespace com::halvora::m3g {

/// Once the data is refused the stream is at its end, so a record can be read through and judged afterwards.
class M3GInputStream final : public java::io::InputStream {
public:
    explicit M3GInputStream(const memory::ArrayReference<char>& bytes) : data(bytes), limit(bytes.length()) {}

    int readInto(std::span<char> bytes) override;
    int available() override { return hasFailed() ? 0 : limit - position; }

    /// Skipped bytes do not enter the checksum.
    std::int64_t skip(std::int64_t count) override;

    int getPosition() const { return position; }
    int getLimit() const { return limit; }

    /// Nothing is read from this index on.
    void setLimit(int end);

    void resetAdler32() { adler = 1; }
    int getAdler32Value() const { return static_cast<int>(adler); }

    void refuse(std::string_view reason);

    /// Refuses the data unless the condition holds, and answers whether all is still well.
    bool require(bool condition, std::string_view reasonOtherwise);

    bool hasFailed() const { return !failure.empty(); }
    const std::string& getFailure() const { return failure; }

    // A field that reaches beyond the limit refuses the data, and its missing bytes have all bits set.
    int readByte() { return readUnsigned(1); }
    bool readBoolean() { return readByte() != 0; }
    int readInt16() { return static_cast<std::int16_t>(readUnsigned(2)); }
    int readUInt16() { return readUnsigned(2); }
    int readInt32() { return readUnsigned(4); }
    int readUInt32() { return readUnsigned(4); }  ///< negative from 2^31 on
    int readObjectIndex() { return readUnsigned(4); }
    int readUnsigned(int size);
    float readFloat32();
    std::array<float, 3> readVector3D();
    int readColorRGB();   ///< 0xFFRRGGBB
    int readColorRGBA();  ///< 0xAARRGGBB
    memory::Reference<javax::microedition::m3g::Transform> readMatrix();

    /// UTF-8 up to a zero byte or the limit.
    memory::Reference<java::lang::String> readString();

    /// Whether that many elements can still follow; refuses the data if not. Ask before allocating.
    bool holds(int count, std::int64_t bytesEach);

    /// The number of elements that follow, checked by `holds`; 0 when it cannot be right.
    int readCount(int bytesEach);

    /// Empty when there are not that many.
    memory::ArrayReference<char> readBytes(int count);

private:
    memory::ArrayReference<char> data;
    int position = 0;
    int limit;
    std::uint32_t adler = 1;
    std::string failure;
};

}  // namespace com::halvora::m3g
