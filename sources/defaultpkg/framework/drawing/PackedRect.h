// A screen rectangle in one 64-bit value, which also serves as the identity of whatever is drawn there.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace defaultpkg {

/// From the top: x, y, width and height, each an unsigned 16-bit field. 0 is no rectangle.
using PackedRect = std::int64_t;

constexpr PackedRect packRect(int x, int y, int width, int height) {
    std::uint64_t packed = 0;
    for (const int field : {x, y, width, height}) packed = packed << 16 | static_cast<std::uint16_t>(field);
    return static_cast<PackedRect>(packed);
}

// The four fields in order: x, y, width, height.
constexpr int itemD1(PackedRect item) {
    return static_cast<std::uint16_t>(item >> 48);
}
constexpr int itemD2(PackedRect item) {
    return static_cast<std::uint16_t>(item >> 32);
}
constexpr int itemD3(PackedRect item) {
    return static_cast<std::uint16_t>(item >> 16);
}
constexpr int itemD4(PackedRect item) {
    return static_cast<std::uint16_t>(item);
}

/// The left and top edges are inside, the right and bottom edges are not.
constexpr bool containsPoint(PackedRect item, int x, int y) {
    return x >= itemD1(item) && x < itemD1(item) + itemD3(item) &&  //
           y >= itemD2(item) && y < itemD2(item) + itemD4(item);
}

}  // namespace defaultpkg
