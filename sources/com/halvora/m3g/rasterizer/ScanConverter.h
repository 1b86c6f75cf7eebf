// Cuts a triangle into spans, and interpolates its attributes along them. All sums wrap round.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "com/halvora/m3g/rasterizer/PixelOps.h"
#include "javax/microedition/m3g/Texture2D.h"
#include "javax/microedition/m3g/VertexBuffer.h"

namespace com::halvora::m3g {

using Vertex = javax::microedition::m3g::VertexBuffer::Vertex;

enum Attribute {
    DEPTH,  ///< the reciprocal of the view depth; its upper half is stored
    FOG,    ///< 2^24 is no fog
    S,
    T,
    LEVEL,        ///< of the mipmap, 8.24
    RED_CHANNEL,  ///< 8.16, like the next three
    GREEN_CHANNEL,
    BLUE_CHANNEL,
    ALPHA_CHANNEL,
    ATTRIBUTE_COUNT
};

using Attributes = std::array<int, ATTRIBUTE_COUNT>;

struct Corner {
    const Vertex* vertex;
    int x;    ///< 16.16
    int row;  ///< the fraction of y is dropped
    Attributes attributes;
};

/// Top, middle, bottom.
using Corners = std::array<Corner, 3>;

/// What all spans of a triangle share.
struct Shading {
    FragmentWriter writer;
    Colour flatColour;
    const javax::microedition::m3g::Texture2D* texture = nullptr;
    const javax::microedition::m3g::Texture2D::Texture* level = nullptr;  ///< unless each pixel picks its own
    javax::microedition::m3g::Texture2D::PixelSampler fetch = nullptr;
    Attributes gradient{};  ///< from one pixel to the next
};

/// The rows between two corners' rows, from the first to be drawn, walked down both edges.
struct HalfTriangle {
    int firstRow;
    int endRow;
    int left;  ///< 16.16, like the next three
    int leftStep;
    int right;
    int rightStep;
    Attributes attributes;  ///< on the left edge, in the first row
    Attributes steps;       ///< from one row to the next
};

/// A set of attributes, one bit for each.
using AttributeSet = unsigned;

/// Calls `apply(attribute)` for each attribute of the set, unrolled.
template <AttributeSet Set>
[[gnu::always_inline]] inline void forEachAttribute(auto apply) {
    [&]<int... Which>(std::integer_sequence<int, Which...>) {
        ((Set >> Which & 1 ? apply(Which) : void()), ...);
    }
    (std::make_integer_sequence<int, ATTRIBUTE_COUNT>());
}

/// Steps the attributes of the set `count` times.
template <AttributeSet Set>
[[gnu::always_inline]] inline void advance(Attributes& values, const Attributes& steps, int count) {
    forEachAttribute<Set>([&](int attribute) { values[attribute] += steps[attribute] * count; });
}

/// Sorts the vertices, and places the corners: everything but their attributes.
Corners placeCorners(const Vertex& a, const Vertex& b, const Vertex& c);

/// Sets every attribute of the corners but those of the texture.
void setAttributes(Corners& corners, const RasterState& state);

/// Where the long edge, from the top corner to the bottom one, crosses the middle corner's row. It decides
/// whether any row of a triangle is wide enough for a pixel before its attributes are set up.
struct LongEdgeSplit {
    explicit LongEdgeSplit(const Corners& corners);

    int x = 0;         ///< 16.16
    int fraction = 0;  ///< of the way down, in 256ths
    int width = 0;     ///< of the widest row: negative when the long edge lies on the left, and 0 for none
};

template <typename Loop>
class ScanConverter {
public:
    /// Quirk: the target's last row is never drawn. The split has a width.
    static void scanTriangle(const RasterTarget& target, const Corners& corners, const LongEdgeSplit& split,
                             Shading shading) {
        // Named references, since older compilers let no lambda capture a structured binding.
        const Corner& top = corners[0];
        const Corner& middle = corners[1];
        const Corner& bottom = corners[2];
        Corner splitCorner = top;
        splitCorner.row = middle.row;
        splitCorner.x = split.x;
        forEachAttribute<USED>([&](int i) {
            splitCorner.attributes[i] += ((bottom.attributes[i] - top.attributes[i]) >> 8) * split.fraction;
        });
        shading.gradient = slopes(middle.attributes, splitCorner.attributes, RECIPROCAL_ONE / split.width);

        const Corner& left = split.width < 0 ? splitCorner : middle;
        const Corner& right = split.width < 0 ? middle : splitCorner;
        scanHalf(target, shading, top, top.x, left, right.x);
        scanHalf(target, shading, left, right.x, bottom, bottom.x);
    }

private:
    static constexpr AttributeSet USED = Loop::ATTRIBUTES;

    /// Gradients are products with a reciprocal of this scale.
    static constexpr int RECIPROCAL_ONE = 0x40000000;

    static constexpr int highWord(int a, int b) { return static_cast<int>(std::int64_t{a} * b >> 32); }

    static constexpr int slope(int from, int to, int reciprocal) {
        return highWord((to - from) << 2, reciprocal);
    }

    static Attributes slopes(const Attributes& from, const Attributes& to, int reciprocal) {
        Attributes steps{};
        forEachAttribute<USED>([&](int i) {
            // The depth is too large to be shifted first.
            steps[i] =
                i == DEPTH ? highWord(to[i] - from[i], reciprocal) << 2 : slope(from[i], to[i], reciprocal);
        });
        return steps;
    }

    /// The half between two level edges. The attributes run down the left side.
    static void scanHalf(const RasterTarget& target, const Shading& shading, const Corner& topLeft,
                         int topRight, const Corner& bottomLeft, int bottomRight) {
        HalfTriangle half;
        half.firstRow = std::max(topLeft.row, 0);
        half.endRow = std::min(bottomLeft.row, target.height - 1);
        if (half.firstRow >= half.endRow) return;

        const int reciprocal = RECIPROCAL_ONE / (bottomLeft.row - topLeft.row);
        half.leftStep = slope(topLeft.x, bottomLeft.x, reciprocal);
        half.rightStep = slope(topRight, bottomRight, reciprocal);
        half.steps = slopes(topLeft.attributes, bottomLeft.attributes, reciprocal);

        const int skipped = half.firstRow - topLeft.row;
        half.left = topLeft.x + skipped * half.leftStep;
        half.right = topRight + skipped * half.rightStep;
        half.attributes = topLeft.attributes;
        advance<USED>(half.attributes, half.steps, skipped);
        Loop::drawRows(target, shading, half);
    }
};

/// Draws a triangle from its corners.
using TriangleLoop = void (*)(const RasterTarget& target, const Corners& corners, const LongEdgeSplit& split,
                              Shading shading);

}  // namespace com::halvora::m3g
