#include "java/io/DataInputStream.h"

#include <array>
#include <string>

namespace java::io {

std::uint32_t DataInputStream::readBigEndian(int size) {
    std::array<char, 4> storage{};
    const std::span bytes = std::span(storage).first(size);
    if (!readFully(bytes)) return 0;

    std::uint32_t value = 0;
    for (const char byte : bytes) value = value << 8 | static_cast<unsigned char>(byte);
    return value;
}

Reference<lang::String> DataInputStream::readUTF() {
    std::string bytes(readUnsignedShort(), '\0');
    readFully(bytes);
    return _failed ? nullptr : decodeUTF(bytes);
}

bool DataInputStream::readFully(const ArrayReference<char>& buffer, int offset, int length) {
    if (com::halvora::memory::isRangeInside(offset, length, buffer.length())) {
        return readFully(buffer.span(offset, length));
    }
    _failed = true;
    return false;
}

bool DataInputStream::readFully(std::span<char> bytes) {
    const bool complete = readInto(bytes) == std::ssize(bytes);
    _failed |= !complete;
    return complete;
}

int DataInputStream::skipBytes(int count) {
    const int skipped = static_cast<int>(skip(count));
    _failed |= skipped < count;
    return skipped;
}

void DataInputStream::close() {
    if (_source) _source->close();
}

Reference<lang::String> DataInputStream::decodeUTF(std::span<const char> bytes) {
    constexpr int LEAD_MASKS[] = {0, 0x7F, 0x1F, 0x0F};

    std::u16string units;
    while (!bytes.empty()) {
        const int lead = static_cast<unsigned char>(bytes.front());
        const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : 3;
        if (length > bytes.size()) break;

        int unit = lead & LEAD_MASKS[length];
        for (const char byte : bytes.subspan(1, length - 1)) unit = unit << 6 | (byte & 0x3F);
        units += static_cast<char16_t>(unit);
        bytes = bytes.subspan(length);
    }
    return lang::makeReference<lang::String>(units);
}

}  // namespace java::io
