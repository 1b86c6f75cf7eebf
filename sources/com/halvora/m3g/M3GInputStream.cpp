#include "com/halvora/m3g/M3GInputStream.h"

#include <zlib.h>

#include <algorithm>
#include <bit>

#include "java/io/DataInputStream.h"

namespace com::halvora::m3g {

using javax::microedition::m3g::Transform;

int M3GInputStream::readInto(std::span<char> bytes) {
    const int count = static_cast<int>(std::min<std::int64_t>(std::ssize(bytes), available()));
    if (count <= 0) return 0;

    std::ranges::copy(data.span(position, count), bytes.begin());
    position += count;
    adler = static_cast<std::uint32_t>(adler32(adler, reinterpret_cast<const Bytef*>(bytes.data()), count));
    return count;
}

std::int64_t M3GInputStream::skip(std::int64_t count) {
    const int skipped = static_cast<int>(std::clamp<std::int64_t>(count, 0, std::max(available(), 0)));
    position += skipped;
    return skipped;
}

void M3GInputStream::setLimit(int end) {
    limit = std::clamp(end, 0, data.length());
}

void M3GInputStream::refuse(std::string_view reason) {
    if (!hasFailed()) failure = reason;
}

bool M3GInputStream::require(bool condition, std::string_view reasonOtherwise) {
    if (!condition) refuse(reasonOtherwise);
    return !hasFailed();
}

int M3GInputStream::readUnsigned(int size) {
    std::array<char, 4> bytes{-1, -1, -1, -1};
    require(readInto(std::span(bytes).first(size)) == size, "the data ends within a field");

    std::uint32_t value = 0;
    for (int index = size - 1; index >= 0; --index)
        value = value << 8 | static_cast<std::uint8_t>(bytes[index]);
    return static_cast<int>(value);
}

float M3GInputStream::readFloat32() {
    return std::bit_cast<float>(readInt32());
}

std::array<float, 3> M3GInputStream::readVector3D() {
    return {readFloat32(), readFloat32(), readFloat32()};
}

int M3GInputStream::readColorRGB() {
    int argb = 0xFF;
    for (int channel = 0; channel < 3; ++channel) argb = argb << 8 | readByte();
    return argb;
}

int M3GInputStream::readColorRGBA() {
    const int rgb = readColorRGB() & 0xFFFFFF;
    return readByte() << 24 | rgb;
}

memory::Reference<Transform> M3GInputStream::readMatrix() {
    Transform::Elements rows{};
    for (float& element : rows) element = readFloat32();
    return memory::makeReference<Transform>(Transform::fromRows(rows));
}

memory::Reference<java::lang::String> M3GInputStream::readString() {
    std::string bytes;
    for (int byte = read(); byte > 0; byte = read()) bytes += static_cast<char>(byte);
    return java::io::DataInputStream::decodeUTF(bytes);
}

bool M3GInputStream::holds(int count, std::int64_t bytesEach) {
    const bool fits = count == 0 || (count > 0 && bytesEach <= available() / count);
    return require(fits, "a count or a length exceeds the data");
}

int M3GInputStream::readCount(int bytesEach) {
    const int count = readUInt32();
    return holds(count, bytesEach) ? count : 0;
}

memory::ArrayReference<char> M3GInputStream::readBytes(int count) {
    const auto bytes = memory::makeArray<char>(holds(count, 1) ? count : 0);
    readInto(bytes.span());
    return bytes;
}

}  // namespace com::halvora::m3g
