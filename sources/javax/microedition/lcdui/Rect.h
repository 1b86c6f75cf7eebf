// A rectangle of whole pixels.
#pragma once

#include <algorithm>
#include <cstdint>

namespace javax::microedition::lcdui {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }

    /// The far edges lie just outside; they are wide enough for any position and size.
    constexpr std::int64_t right() const { return std::int64_t{x} + width; }
    constexpr std::int64_t bottom() const { return std::int64_t{y} + height; }

    /// Never has a negative size.
    constexpr Rect intersection(const Rect& other) const {
        const int left = std::max(x, other.x);
        const int top = std::max(y, other.y);
        return {left, top,
                static_cast<int>(std::max<std::int64_t>(0, std::min(right(), other.right()) - left)),
                static_cast<int>(std::max<std::int64_t>(0, std::min(bottom(), other.bottom()) - top))};
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace javax::microedition::lcdui
