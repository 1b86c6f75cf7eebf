#include "java/io/DataOutputStream.h"

#include <string>

namespace java::io {

void DataOutputStream::writeBigEndian(int value, int size) {
    for (int i = size - 1; i >= 0; --i) {
        const char byte = static_cast<char>(value >> 8 * i);
        write({&byte, 1});
    }
}

bool DataOutputStream::writeUTF(const lang::Reference<lang::String>& text) {
    std::string bytes;
    for (const char16_t unit : lang::viewOf(text)) {
        if (unit != 0 && unit < 0x80) {
            bytes += static_cast<char>(unit);
            continue;
        }
        if (unit < 0x800) {
            bytes += static_cast<char>(0xC0 | unit >> 6);
        } else {
            bytes += static_cast<char>(0xE0 | unit >> 12);
            bytes += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
        }
        bytes += static_cast<char>(0x80 | (unit & 0x3F));
    }
    if (bytes.size() > 0xFFFF) return false;

    writeShort(static_cast<int>(bytes.size()));
    write(bytes);
    return true;
}

}  // namespace java::io
