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

/// Sorts the vertices, and sets every attribute but those of the texture.
Corners makeCorners(const Vertex& a, const Vertex& b, const Vertex& c, const RasterState& state);

/// Cuts triangles into the halves that a span loop draws: `Loop::drawRows(target, shading, half)` draws each
/// row of a half from column `left >> 16` up to `right >> 16`. Only the attributes of `Loop::ATTRIBUTES`,
/// those that its pixels read, are set up.
template <typename Loop>
class ScanConverter {
public:
    /// Quirk: the target's last row is never drawn.
    static void scanTriangle(const RasterTarget& target, const Corners& corners, Shading shading) {
        const auto& [top, middle, bottom] = corners;
        if (top.row >= bottom.row) return;

        // The width of the widest row, which is negative when the long edge lies on the left.
        const Corner split = splitLongEdge(corners);
        const int width = ((split.x - middle.x) >> 16) + (split.x > middle.x) - (split.x < middle.x);
        if (width == 0) return;
        shading.gradient = slopes(middle.attributes, split.attributes, RECIPROCAL_ONE / width);

        const Corner& left = width < 0 ? split : middle;
        const Corner& right = width < 0 ? middle : split;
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

    /// The point of the edge from top to bottom that lies in the middle corner's row.
    static Corner splitLongEdge(const Corners& corners) {
        const auto& [top, middle, bottom] = corners;
        const std::int64_t upperRows = middle.row - top.row;
        const std::int64_t allRows = bottom.row - top.row;
        const std::int64_t run = bottom.vertex->screenX - top.vertex->screenX;

        Corner split = top;
        split.row = middle.row;
        split.x += static_cast<int>((run * upperRows << 12) / allRows);

        const int fraction = static_cast<int>((upperRows << 8) / allRows);
        forEachAttribute<USED>([&](int i) {
            split.attributes[i] += ((bottom.attributes[i] - top.attributes[i]) >> 8) * fraction;
        });
        return split;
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
using TriangleLoop = void (*)(const RasterTarget& target, const Corners& corners, Shading shading);

}  // namespace com::halvora::m3g
